// The data file of plotted points: replaced by every run, one "a b" line per point, CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/number_text.h"

namespace cgene {

// The longest "a b" of a data-file line, its line end left out.
inline constexpr std::size_t kMaxPointText = 2 * kMaxGeneralLength + 1;

// Writes a point as its data-file line shows it, "a b" in the general number format without
// the line end, and returns the end of the text.
inline char* WritePointText(char* out, double a, double b) {
  out = WriteGeneral(out, a);
  *out++ = ' ';
  return WriteGeneral(out, b);
}

class DataFile {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() { Close(); }

  // Opens the data file of a run, holding none of an earlier run's lines. A regular file or a
  // symbolic link at the path is deleted (a link, never what it points to) and a new file is
  // made in its place; a regular file that cannot be deleted is emptied instead. Anything else
  // (a device, a pipe) is written as it stands, and a folder is never touched. Returns false,
  // with the system's reason in OpenError(), when the path cannot be opened.
  bool Replace(const std::string& path);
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
  // The whole lines that reached the file.
  std::size_t LinesWritten() const { return lines_written_; }

 private:
  void Reset();
  bool OpenAsItStands(const std::string& path);
  // A regular file holding none of its old lines: made anew with O_CREAT, else emptied.
  bool OpenRegular(const std::string& path, int flags);
  void Flush();
  void Fail(int error);

  int fd_ = -1;
  bool regular_ = false;
  std::string* memory_ = nullptr;
  std::vector<char> buffer_;
  std::size_t lines_buffered_ = 0;
  std::size_t lines_written_ = 0;
  std::size_t bytes_written_ = 0;
  std::string open_error_;
  std::string write_error_;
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

}  // namespace cgene
