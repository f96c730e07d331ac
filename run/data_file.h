// The data file of plotted points: replaced by every run, one "a b" line per point, CR LF.
#pragma once

#include <string>
#include <vector>

namespace cgene {

class DataFile {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() { Close(); }

  // Deletes a file that exists at exactly this path (never a folder), then opens the path for
  // appending, creating it. Returns false when the path cannot be opened.
  bool Replace(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends "a b" and CR LF, both numbers in the general number format.
  void AppendPoint(double a, double b);
  void Close();

 private:
  void Flush();

  int fd_ = -1;
  std::vector<char> buffer_;
};

}  // namespace cgene
