// The data file of plotted points: replaced by every run, one "a b" line per point, CR LF.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/number_text.h"

namespace cgene {

// The longest "a b" of a data-file line, its line end left out.
inline constexpr std::size_t kMaxPointText = 2 * kMaxGeneralLength + 1;

// Writes a point as its data-file line shows it, "a b" in the general number format without
// the line end, and returns the end of the text.
inline char* WritePointText(char* out, double a, double b, char decimal_mark = '.') {
  out = WriteGeneral(out, a, decimal_mark);
  *out++ = ' ';
  return WriteGeneral(out, b, decimal_mark);
}

// No descriptor is given.
inline constexpr int kNoDescriptor = -1;

// What became of a run's claim on the data file its path names.
enum class DataFileOpen {
  kOpen,
  kCannotOpen,         // the system's reason is in OpenError()
  kInUseByAnotherRun,  // another run is writing the file: it is left to that run
};

class DataFile {
 public:
  // The numbers of the file are written with decimal_mark.
  explicit DataFile(char decimal_mark = '.') : decimal_mark_(decimal_mark) {}
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() { Close(); }

  // Opens the data file of a run, holding none of an earlier run's lines, by what stands at
  // the path:
  // - nothing, a regular file, or a symbolic link to a regular file or to nothing: what stands
  //   there is deleted (a link, never what it points to) and a new file is made with an
  //   exclusive create, so that it is this run's own; a regular file that cannot be deleted (in
  //   a folder that keeps its files) is emptied instead. Either way the run holds the file's
  //   lock until it is closed: a run that finds the lock taken leaves the file to the run that
  //   holds it, and returns kInUseByAnotherRun.
  // - a device or a pipe, a link to one, or a descriptor of this process (/dev/stdout leads to
  //   one): written as it stands, never created, emptied, deleted or locked.
  // - a folder, or a link to one: never touched; the open fails.
  DataFileOpen Replace(const std::string& path);
  // Writes the run's lines to a descriptor that is open already, as it stands: a copy of it is
  // closed when the run ends, the descriptor itself stays open.
  DataFileOpen WriteTo(int fd);
  // Keeps the run's lines in `lines` instead of a file.
  void KeepInMemory(std::string& lines);
  bool IsOpen() const { return fd_ >= 0 || memory_ != nullptr; }

  // Appends "a b" and CR LF, both numbers in the general number format. After the first write
  // that fails, nothing more is written.
  void AppendPoint(double a, double b);
  // Writes what is buffered and closes the file; a failure is kept for WriteError().
  void Close();

  const std::string& OpenError() const { return open_error_; }
  // The system's reason why a write or the close failed, empty while every one succeeded.
  const std::string& WriteError() const { return write_error_; }
  // Whether the failed write went to a pipe or a device whose reader had left: what it was
  // given is gone with the reader, so LinesWritten() is what was sent, not what was read.
  bool ReaderLeft() const { return reader_left_; }
  // The whole lines that reached the file.
  std::size_t LinesWritten() const { return lines_written_; }

 private:
  void Reset();
  // One claim on the path by what stands there; nullopt when another run changed the path
  // meanwhile, and the claim starts again from what stands there now.
  std::optional<DataFileOpen> ClaimOnce(const std::string& path);
  std::optional<DataFileOpen> ReplaceRegular(const std::string& path);
  std::optional<DataFileOpen> MakeNew(const std::string& path);
  std::optional<DataFileOpen> OpenAsItStands(const std::string& path);
  DataFileOpen CannotOpen(int error);
  void Flush();
  void Fail(int error);

  char decimal_mark_;
  int fd_ = -1;
  bool regular_ = false;
  std::string* memory_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the lines not yet written, buffered_ bytes of them
  std::size_t buffered_ = 0;
  std::size_t lines_buffered_ = 0;
  std::size_t lines_written_ = 0;
  std::size_t bytes_written_ = 0;
  std::string open_error_;
  std::string write_error_;
  bool reader_left_ = false;
};

// A pipe whose reader left or a file size limit makes a write fail, which the run reports,
// instead of ending the program before it can say what was lost. Called once at start.
void LetFailedWritesBeReported();

// Writes all the bytes to the descriptor, again after an interrupted or a short write. Returns
// how many went out and, when not all did, the system's error (EIO for a write of nothing).
struct Written {
  std::size_t bytes;
  int error;
};
Written WriteAll(int fd, std::string_view bytes);

// The system's words for an error, from any thread: strerror may hand every thread the one
// buffer, so its reentrant form is used.
std::string ReasonOf(int error);

}  // namespace cgene
