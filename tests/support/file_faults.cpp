#include "tests/support/file_faults.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "run/run_driver.h"
#include "tests/support/figure_harness.h"

namespace cgene::testing {
namespace {

namespace fs = std::filesystem;
using Shown = FileFault::Shown;
using Lines = FileFault::Lines;

constexpr uid_t kNobody = 65534;

void Write(const std::string& path, const std::string& content, fs::perms perms) {
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, perms);
}

std::string Node(const std::string& path, unsigned minor) {
  ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor));
  return path;
}

bool IsDevice(const std::string& path, unsigned minor) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
         info.st_rdev == ::makedev(1, minor);
}

std::string Socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  ::close(fd);
  return path;
}

// A folder that keeps its files: an old data file in it cannot be deleted.
std::string ReadOnlyFolderWith(const std::string& dir, fs::perms file_perms) {
  const std::string folder = dir + "/kept";
  fs::create_directory(folder);
  Write(folder + "/old.txt", std::string(64, 'o'), file_perms);
  fs::permissions(folder, fs::perms(0555));
  return folder + "/old.txt";
}

bool OldFileKept(const std::string& dir) {
  return ReadFile(dir + "/kept/old.txt") == std::string(64, 'o');
}

}  // namespace

const std::vector<FileFault>& FileFaults() {
  static const std::vector<FileFault> faults = {
      {.name = "a folder",
       .make =
           [](const std::string& dir) {
             fs::create_directory(dir + "/f");
             return dir + "/f";
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_directory(dir + "/f"); }},
      {.name = "a missing folder",
       .make = [](const std::string& dir) { return dir + "/missing/points.txt"; },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return !fs::exists(dir + "/missing"); }},
      {.name = "a parent that is a file",
       .make =
           [](const std::string& dir) {
             Write(dir + "/plain", "keep", fs::perms(0644));
             return dir + "/plain/points.txt";
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return ReadFile(dir + "/plain") == "keep"; }},
      {.name = "a 5,000-character name",
       .make = [](const std::string& dir) { return dir + "/" + std::string(5000, 'n'); },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile},
      {.name = "a full device",
       .make = [](const std::string& dir) { return Node(dir + "/full", 7); },
       .shown = Shown::kWriteFailed,
       .lines = Lines::kNowhere,
       .intact = [](const std::string& dir) { return IsDevice(dir + "/full", 7); },
       .reason = "No space left on device"},
      {.name = "a device that discards what it is given",
       .make = [](const std::string& dir) { return Node(dir + "/null", 3); },
       .shown = Shown::kNothing,
       .lines = Lines::kNowhere,
       .intact = [](const std::string& dir) { return IsDevice(dir + "/null", 3); }},
      {.name = "a pipe that nobody reads",
       .make =
           [](const std::string& dir) {
             ::mkfifo((dir + "/pipe").c_str(), 0666);
             return dir + "/pipe";
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_fifo(dir + "/pipe"); }},
      {.name = "a socket",
       .make = [](const std::string& dir) { return Socket(dir + "/socket"); },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_socket(dir + "/socket"); }},
      {.name = "a symbolic link",
       .make =
           [](const std::string& dir) {
             Write(dir + "/target.txt", "keep", fs::perms(0644));
             fs::create_symlink("target.txt", dir + "/link");
             return dir + "/link";
           },
       .shown = Shown::kNothing,
       .lines = Lines::kAtPath,
       .intact =
           [](const std::string& dir) {
             return ReadFile(dir + "/target.txt") == "keep" && !fs::is_symlink(dir + "/link");
           }},
      {.name = "an old file that cannot be deleted but can be written",
       .make = [](const std::string& dir) { return ReadOnlyFolderWith(dir, fs::perms(0666)); },
       .shown = Shown::kNothing,
       .lines = Lines::kAtPath,
       .unprivileged = true},
      {.name = "an old file that can be neither deleted nor written",
       .make = [](const std::string& dir) { return ReadOnlyFolderWith(dir, fs::perms(0444)); },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = OldFileKept,
       .unprivileged = true},
      {.name = "a read-only folder",
       .make =
           [](const std::string& dir) {
             fs::create_directory(dir + "/closed");
             fs::permissions(dir + "/closed", fs::perms(0555));
             return dir + "/closed/points.txt";
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_empty(dir + "/closed"); },
       .unprivileged = true},
      {.name = "a file that may not grow past 1,000 bytes",
       .make = [](const std::string& dir) { return dir + "/points.txt"; },
       .shown = Shown::kWriteFailed,
       .lines = Lines::kAtPath,
       .reason = "File too large",
       .file_size_limit = 1000},
  };
  return faults;
}

int RunIsolated(bool unprivileged, std::size_t file_size_limit, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(255);
      }
    }
    if (file_size_limit > 0) {
      const rlimit limit{file_size_limit, file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(255);
    }
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

std::string WholeLinesWithin(const std::string& content, std::size_t limit) {
  if (limit == 0 || content.size() <= limit) return content;
  const std::size_t end = content.rfind('\n', limit - 1);
  return end == std::string::npos ? std::string() : content.substr(0, end + 1);
}

std::vector<std::string> ExpectedMessages(const FileFault& fault, const std::string& path,
                                          const std::string& reference) {
  switch (fault.shown) {
    case Shown::kNothing:
      return {};
    case Shown::kWrongName:
      return {kWrongOutputFileMessage};
    case Shown::kWriteFailed:
      break;
  }
  const std::string kept =
      fault.lines == Lines::kAtPath ? WholeLinesWithin(reference, fault.file_size_limit) : "";
  const auto lines = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
  return {DataFileWriteMessage(path, fault.reason, lines)};
}

void ExpectLinesKept(const FileFault& fault, const std::string& dir, const std::string& path,
                     const std::string& reference) {
  const std::string default_file = dir + "/" + std::string(kDefaultOutputFile);
  if (fault.lines == Lines::kInDefaultFile) {
    EXPECT_EQ(ReadFile(default_file), reference) << fault.name;
  } else {
    EXPECT_FALSE(fs::exists(default_file)) << fault.name;
  }
  if (fault.lines == Lines::kAtPath) {
    EXPECT_EQ(ReadFile(path), WholeLinesWithin(reference, fault.file_size_limit)) << fault.name;
  }
  if (fault.intact) {
    EXPECT_TRUE(fault.intact(dir)) << fault.name << ": not as it was";
  }
}

}  // namespace cgene::testing
