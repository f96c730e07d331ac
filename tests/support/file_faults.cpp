/*
 * Provides a table of awkward output paths and the means to test a run against each. FaultSite
 * builds one row in its own temporary folder, starting a pipe reader or taking a lock where the
 * row asks for it, and later compares messages and files with what the row expects. RunIsolated
 * runs code in a child process, where root rights and the file size limit can be given up without
 * touching the test process. The expected lines come from a reference text supplied by the caller.
 */
#include "tests/support/file_faults.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "run/data_file.h"
#include "run/run_driver.h"
#include "tests/support/figure_harness.h"

namespace cgene::testing {
namespace {

namespace fs = std::filesystem;
using Shown = FileFault::Shown;
using Lines = FileFault::Lines;

// Serves as both user and group id when the child process gives up root.
constexpr uid_t kNobody = 65534;

// The temporary stream is closed at the end of its statement, before the permissions change, so
// even a read-only file gets its content first. Setting the mode explicitly also makes it
// independent of the umask.
void Write(const std::string& path, const std::string& content, fs::perms perms) {
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, perms);
}

constexpr const char* kDeviceNodesNeedRoot = "only root may make a device node";

// Makes a character device with major number 1, under which Linux keeps null as minor 3 and full
// as minor 7. A failed call is recorded as a test failure, but the path is still returned.
std::string Node(const std::string& path, unsigned minor) {
  EXPECT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)), 0)
      << path << ": " << std::strerror(errno);
  return path;
}

std::string Fifo(const std::string& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0) << path << ": " << std::strerror(errno);
  return path;
}

// The target is stored as written. A relative one is resolved from the link's own folder, not from
// the working directory.
std::string Link(const std::string& target, const std::string& path) {
  fs::create_symlink(target, path);
  return path;
}

// Compares the stored target text without following it, so a link replaced by a file, or pointed
// elsewhere, is noticed.
bool IsLinkTo(const std::string& path, const std::string& target) {
  return fs::is_symlink(path) && fs::read_symlink(path) == target;
}

// lstat does not follow links, so a link to the right device does not pass. Comparing the device
// number also catches a different device put in its place.
bool IsDevice(const std::string& path, unsigned minor) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
         info.st_rdev == ::makedev(1, minor);
}

// Binding creates the entry in the file system, and it stays there after the descriptor is closed,
// leaving a socket that nobody listens on.
std::string Socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and its last byte is never copied to, so the path stays terminated
  // even when it is cut.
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
  // The folder is closed last, since the file could not be created in it afterwards. Deleting a
  // file needs write permission on its folder, whatever the file's own mode is.
  fs::permissions(folder, fs::perms(0555));
  return folder + "/old.txt";
}

// Matches the 64 letters that ReadOnlyFolderWith wrote, so truncated, extended or replaced content
// counts as changed.
bool OldFileKept(const std::string& dir) {
  return ReadFile(dir + "/kept/old.txt") == std::string(64, 'o');
}

// Another run's data file, with its lines so far.
constexpr const char* kOtherRunsLines = "0 0.5\r\n";

std::string OtherRunsFile(const std::string& dir) {
  Write(dir + "/points.txt", kOtherRunsLines, fs::perms(0666));
  return dir + "/points.txt";
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. In a row, make sets up the folder and returns the path to write to, while intact,
// where given, looks at the same folder after the run. Both rely on the same fixed names inside
// it.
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
      {.name = "a link to a folder",
       .make =
           [](const std::string& dir) {
             fs::create_directory(dir + "/f");
             return Link("f", dir + "/link");
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact =
           [](const std::string& dir) {
             // The folder must also be empty, which shows that nothing was written through the
             // link.
             return fs::is_directory(dir + "/f") && fs::is_empty(dir + "/f") &&
                    IsLinkTo(dir + "/link", "f");
           }},
      {.name = "a missing folder",
       .make = [](const std::string& dir) { return dir + "/missing/points.txt"; },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return !fs::exists(dir + "/missing"); }},
      {.name = "a parent that is a file",
       .make =
           [](const std::string& dir) {
             // A regular file stands where the path needs a folder, so opening anything below it
             // fails.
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
       .reason = "No space left on device",
       .needs_root = kDeviceNodesNeedRoot},
      {.name = "a device that discards what it is given",
       .make = [](const std::string& dir) { return Node(dir + "/null", 3); },
       .shown = Shown::kNothing,
       .lines = Lines::kNowhere,
       .intact = [](const std::string& dir) { return IsDevice(dir + "/null", 3); },
       .needs_root = kDeviceNodesNeedRoot},
      {.name = "a link to a device",
       .make =
           [](const std::string& dir) {
             Node(dir + "/null", 3);
             // The target is relative, so it names the device created beside the link.
             return Link("null", dir + "/link");
           },
       .shown = Shown::kNothing,
       .lines = Lines::kNowhere,
       .intact =
           [](const std::string& dir) {
             return IsDevice(dir + "/null", 3) && IsLinkTo(dir + "/link", "null");
           },
       .needs_root = kDeviceNodesNeedRoot},
      {.name = "a pipe that nobody reads",
       .make = [](const std::string& dir) { return Fifo(dir + "/pipe"); },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_fifo(dir + "/pipe"); }},
      {.name = "a pipe that is read",
       .make = [](const std::string& dir) { return Fifo(dir + "/pipe"); },
       .shown = Shown::kNothing,
       .lines = Lines::kInReader,
       .intact = [](const std::string& dir) { return fs::is_fifo(dir + "/pipe"); }},
      {.name = "a link to a pipe that is read",
       .make =
           [](const std::string& dir) {
             Fifo(dir + "/pipe");
             return Link("pipe", dir + "/link");
           },
       .shown = Shown::kNothing,
       .lines = Lines::kInReader,
       .intact =
           [](const std::string& dir) {
             return fs::is_fifo(dir + "/pipe") && IsLinkTo(dir + "/link", "pipe");
           }},
      {.name = "a socket",
       .make = [](const std::string& dir) { return Socket(dir + "/socket"); },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact = [](const std::string& dir) { return fs::is_socket(dir + "/socket"); }},
      {.name = "a link to a regular file",
       .make =
           [](const std::string& dir) {
             Write(dir + "/target.txt", "keep", fs::perms(0644));
             return Link("target.txt", dir + "/link");
           },
       .shown = Shown::kNothing,
       .lines = Lines::kAtPath,
       .intact =
           [](const std::string& dir) {
             // The path must now be a file of its own: the link is gone and its target still holds
             // the old content, so the lines did not go through the link.
             return ReadFile(dir + "/target.txt") == "keep" && !fs::is_symlink(dir + "/link");
           }},
      {.name = "a link to nothing",
       .make = [](const std::string& dir) { return Link("gone.txt", dir + "/link"); },
       .shown = Shown::kNothing,
       .lines = Lines::kAtPath,
       .intact =
           [](const std::string& dir) {
             // Had the run written through the link, gone.txt would have been created.
             return !fs::exists(dir + "/gone.txt") && !fs::is_symlink(dir + "/link");
           }},
      {.name = "a link that cannot be deleted",
       .make =
           [](const std::string& dir) {
             // The target is writable by everyone, so a write through the link would succeed and
             // show up in intact. Only the closed folder keeps the link from being deleted.
             Write(dir + "/target.txt", "keep", fs::perms(0666));
             fs::create_directory(dir + "/kept");
             // The leading ".." is needed because the link lies one folder deeper than its target.
             Link("../target.txt", dir + "/kept/link");
             fs::permissions(dir + "/kept", fs::perms(0555));
             return dir + "/kept/link";
           },
       .shown = Shown::kWrongName,
       .lines = Lines::kInDefaultFile,
       .intact =
           [](const std::string& dir) {
             return ReadFile(dir + "/target.txt") == "keep" &&
                    IsLinkTo(dir + "/kept/link", "../target.txt");
           },
       .unprivileged = true},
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
             // Without write permission on the folder no new file can be created there. Root would
             // pass this check, hence the unprivileged run.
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
      {.name = "a name with a line feed and a tab, on a file that may not grow past 1,000 bytes",
       .make = [](const std::string& dir) { return dir + "/two\nlines\t.txt"; },
       .shown = Shown::kWriteFailed,
       .lines = Lines::kAtPath,
       .reason = "File too large",
       .file_size_limit = 1000},
      {.name = "a file that another run is writing",
       .make = OtherRunsFile,
       .shown = Shown::kInUse,
       .lines = Lines::kNowhere,
       .intact =
           [](const std::string& dir) { return ReadFile(dir + "/points.txt") == kOtherRunsLines; },
       .held_by_another_run = true},
      {.name = "an old file that cannot be deleted and that another run is writing",
       .make = [](const std::string& dir) { return ReadOnlyFolderWith(dir, fs::perms(0666)); },
       .shown = Shown::kInUse,
       .lines = Lines::kNowhere,
       .intact = OldFileKept,
       .unprivileged = true,
       .held_by_another_run = true},
  };
  return faults;
}

// Test names may hold only letters, digits and underscores, so other characters are dropped and
// the next kept one is capitalised: "a 5,000-character name" becomes "A5000CharacterName". Rows
// that differ only in punctuation or in the case of a word's first letter would collide.
std::string FaultTestName(const ::testing::TestParamInfo<FileFault>& row) {
  std::string name;
  bool word_starts = true;
  for (const char c : std::string(row.param.name)) {
    const bool letter_or_digit = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (letter_or_digit) {
      name += word_starts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    word_starts = !letter_or_digit;
  }
  return name;
}

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure reports instead of its raw bytes.
void PrintTo(const FileFault& fault, std::ostream* out) {
  *out << '"' << fault.name << '"';
}

// Rows that create device nodes are skipped, with their reason, when the effective user is not
// root.
void FileFaultTest::SetUp() {
  if (GetParam().needs_root != nullptr && ::geteuid() != 0) GTEST_SKIP() << GetParam().needs_root;
}

// Returns the strings that body produced in the child, or nothing if the pipe, the fork, the
// restrictions or the child's exit failed. An empty list is thus different from a failure. The
// strings travel separated by NUL bytes, so one that contains a NUL would arrive as two.
std::optional<std::vector<std::string>> RunIsolated(
    bool unprivileged, std::size_t file_size_limit,
    const std::function<std::vector<std::string>()>& body) {
  int told[2];
  if (::pipe2(told, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(told[0]);
    if (unprivileged && ::geteuid() == 0) {
      // Groups go first and the user id last, because once the user id has changed the process may
      // no longer change its groups. If a step fails the child exits with 1, so body never runs
      // with more rights than asked for.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(1);
      }
    }
    if (file_size_limit > 0) {
      // Soft and hard limit are set together, so a child without root rights cannot raise the
      // limit again.
      const rlimit limit{file_size_limit, file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
    }
    // The child works on a copy of memory, so test failures recorded in body do not reach the
    // parent. What is to be checked has to come back through these strings.
    std::string texts;
    for (const std::string& text : body()) texts += text + '\0';
    ::_exit(WriteAll(told[1], texts).error == 0 ? 0 : 1);
  }
  ::close(told[1]);
  std::string texts;
  char chunk[4096];
  // Reading ends when no write end is left open, which is why the parent has closed its own. It
  // also comes before waitpid: a child with more text than the pipe holds would otherwise block
  // while the parent waited for it.
  for (ssize_t got; (got = ::read(told[0], chunk, sizeof chunk)) != 0;) {
    if (got > 0) texts.append(chunk, static_cast<std::size_t>(got));
    if (got < 0 && errno != EINTR) break;
  }
  ::close(told[0]);
  int status = 0;
  // The test for a failed fork comes first, so waitpid is never called with -1, which would wait
  // for any child. A child ended by a signal counts as failed too.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  std::vector<std::string> returned;
  // Each text ends with its own NUL, so empty texts survive: "a\0\0" gives "a" and an empty
  // string.
  for (std::size_t start = 0, end; (end = texts.find('\0', start)) != std::string::npos;
       start = end + 1) {
    returned.push_back(texts.substr(start, end - start));
  }
  return returned;
}

// Both ends are opened here, the reading one first, because opening a pipe for writing without
// blocking fails while it has no reader.
PipeReader::PipeReader(const std::string& path) {
  // Opened without waiting for a writer; then reading waits for one, kept open by the test.
  read_end_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(read_end_, 0) << path << ": " << std::strerror(errno);
  kept_open_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(kept_open_, 0) << path << ": " << std::strerror(errno);
  // Without both ends no thread is started; Finish then closes whichever end did open.
  if (read_end_ < 0 || kept_open_ < 0) return;
  ::fcntl(read_end_, F_SETFL, ::fcntl(read_end_, F_GETFL) & ~O_NONBLOCK);
  // Only this thread touches the text while it runs. Finish reads it after joining, so no lock is
  // needed.
  thread_ = std::thread([this] {
    char chunk[4096];
    for (ssize_t got; (got = ::read(read_end_, chunk, sizeof chunk)) != 0;) {
      if (got > 0) text_.append(chunk, static_cast<std::size_t>(got));
      if (got < 0 && errno != EINTR) break;
    }
  });
}

PipeReader::~PipeReader() {
  Finish();
}

// The order matters: closing the kept write end lets the thread see the end of input once other
// writers are gone, then it is joined, and only then is its descriptor closed. A writer still open
// elsewhere would keep the join waiting. Descriptors are reset to -1, so a second call, such as
// the destructor's, just returns the text again.
std::string PipeReader::Finish() {
  if (kept_open_ >= 0) ::close(kept_open_);
  kept_open_ = -1;
  if (thread_.joinable()) thread_.join();
  if (read_end_ >= 0) ::close(read_end_);
  read_end_ = -1;
  return text_;
}

FaultSite::FaultSite(const FileFault& fault) : fault_(fault) {
  ::chmod(dir_.Dir().c_str(), 0777);  // open to the rows run as nobody
  path_ = fault.make(dir_.Dir());
  // The reader is in place before the constructor returns, so a run that opens the pipe afterwards
  // finds it being read.
  if (fault.lines == Lines::kInReader) reader_ = std::make_unique<PipeReader>(path_);
  if (fault.held_by_another_run) {
    // An flock lock belongs to this opening of the file, so another opening conflicts with it,
    // even in the same process. Read access is enough to take it.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(lock_, LOCK_EX | LOCK_NB), 0) << path_ << ": " << std::strerror(errno);
  }
}

FaultSite::~FaultSite() {
  // Closing the descriptor gives up this object's hold on the lock, which therefore lasts as long
  // as the site.
  if (lock_ >= 0) ::close(lock_);
}

// Cuts content to the whole lines that fit into limit bytes; a limit of 0 means no limit. With
// three lines of 7 bytes and a limit of 10, the last line feed at or before index 9 is at index 6,
// so the first 7 bytes remain.
std::string WholeLinesWithin(const std::string& content, std::size_t limit) {
  if (limit == 0 || content.size() <= limit) return content;
  const std::size_t end = content.rfind('\n', limit - 1);
  return end == std::string::npos ? std::string() : content.substr(0, end + 1);
}

std::vector<std::string> FaultSite::ExpectedMessages(const std::string& reference) const {
  switch (fault_.shown) {
    case Shown::kNothing:
      return {};
    case Shown::kWrongName:
      return {kWrongOutputFileMessage};
    case Shown::kInUse:
      return {DataFileInUseMessage(path_)};
    case Shown::kWriteFailed:
      break;
  }
  // Only rows that leave lines at the path count any; for the others, such as the full device, the
  // message must report 0 lines.
  const std::string kept =
      fault_.lines == Lines::kAtPath ? WholeLinesWithin(reference, fault_.file_size_limit) : "";
  const auto lines = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
  return {DataFileWriteMessage(path_, fault_.reason, lines)};
}

// To be called after the run. It finishes the pipe reader, so writers must have closed the pipe by
// then.
void FaultSite::ExpectLinesKept(const std::string& reference) {
  const std::string default_file = dir_.Path(std::string(kDefaultOutputFile));
  if (fault_.lines == Lines::kInDefaultFile) {
    EXPECT_EQ(ReadFile(default_file), reference);
  } else {
    // A default file appearing here would mean that the run fell back to it although the row
    // expects no fallback.
    EXPECT_FALSE(fs::exists(default_file));
  }
  if (fault_.lines == Lines::kAtPath) {
    // With a size limit the file must end at a line boundary, not at the byte where the limit
    // struck. Without one it must equal the whole reference.
    EXPECT_EQ(ReadFile(path_), WholeLinesWithin(reference, fault_.file_size_limit));
  }
  if (reader_ != nullptr) {
    EXPECT_EQ(reader_->Finish(), reference) << "the lines read from the pipe";
  }
  // Rows without an intact check, such as the overlong name, have nothing at the path to compare.
  if (fault_.intact) {
    EXPECT_TRUE(fault_.intact(dir_.Dir())) << "what stood at the path changed";
  }
}

}  // namespace cgene::testing
