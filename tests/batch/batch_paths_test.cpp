// cgene-batch and the paths it is given: no output lost to another, no picture cut or written
// through a link, no wait on a pipe or a device, and every path shown on one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run/one_line_text.h"
#include "tests/support/figure_harness.h"
#include "workbench/figure_table.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"

namespace cgene {
namespace {

using testing::ReadFile;
using testing::TempDir;

// A guard against a program that waits for ever, not a measure of its speed: every run here
// ends in well under a second when it does not wait.
constexpr unsigned kDeadlineSeconds = 60;

struct Outcome {
  int status;  // -1 when the program did not end by itself
  std::string out;
  std::string err;
};

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string Shown(const std::vector<std::string>& args) {
  std::string shown;
  for (const std::string& arg : args) shown += " '" + OneLine(arg) + "'";
  return shown;
}

class BatchPathsTest : public ::testing::Test {
 protected:
  // Runs cgene-batch in the temporary folder, its streams into files there, under a file size
  // limit when one is given. The program's own alarm ends it after the deadline, which the
  // test reports as a failure.
  Outcome Batch(const std::vector<std::string>& args, rlim_t file_size_limit = RLIM_INFINITY) {
    std::vector<char*> argv{const_cast<char*>(CGENE_BATCH_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string out = dir_.Path(".out");
    const std::string err = dir_.Path(".err");
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit limit{file_size_limit, file_size_limit};
      const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (::chdir(dir_.Dir().c_str()) != 0 || out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 ||
          ::dup2(err_fd, 2) < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(126);
      }
      ::signal(SIGALRM, SIG_DFL);
      ::alarm(kDeadlineSeconds);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int raw = 0;
    while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
    }
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
    if (WIFSIGNALED(raw) && WTERMSIG(raw) == SIGALRM) {
      ADD_FAILURE() << "cgene-batch" << Shown(args) << " did not end within " << kDeadlineSeconds
                    << " s";
    }
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
  }

  void Write(const std::string& name, const std::string& bytes) {
    const int fd = ::open(dir_.Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }

  // The names in the folder, its hidden ones too.
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  bool Exists(const std::string& name) {
    struct stat info {};
    return ::lstat(dir_.Path(name).c_str(), &info) == 0;
  }

  TempDir dir_;
};

// An SVG with a run record that stops before the close of its root, as a full disk leaves it.
const std::string kCutSvg =
    "<svg>\n<metadata id=\"cgene-run-record\">{}</metadata>\n<g>\n<path d=\"M0";

// Any two of the outputs and the pictures read that are one file: by the same text, another
// spelling, or a link. Nothing runs, nothing is written, the picture read stays as it was.
TEST_F(BatchPathsTest, OneFileNamedByTwoOptionsIsAUsageError) {
  Write("picture.svg", kCutSvg);
  std::filesystem::create_symlink("picture.svg", dir_.Path("link.svg"));
  std::filesystem::create_directory(dir_.Path("sub"));
  struct Case {
    std::vector<std::string> args;
    std::string first;
    std::string second;
  };
  const std::vector<Case> cases = {
      {{"--data", "out", "--png", "out", "0"}, "--data", "--png"},
      {{"--png", "out", "--svg", "./out", "0"}, "--png", "--svg"},
      {{"--data", "out", "--svg", "sub/../out", "0"}, "--data", "--svg"},
      {{"--data", dir_.Path("out"), "--png", "out", "0"}, "--data", "--png"},
      {{"--replay", "picture.svg", "--data", "out", "--kept-data", "out"}, "--data", "--kept-data"},
      {{"--replay", "picture.svg", "--svg", "./picture.svg"}, "--svg", "--replay"},
      {{"--keep", "picture.svg", "--kept-data", "picture.svg", "0"}, "--kept-data", "--keep"},
      {{"--keep", "link.svg", "--png", "picture.svg", "0"}, "--png", "--keep"},
      {{"--keep", "picture.svg", "--data", "link.svg", "0"}, "--data", "--keep"},
      {{"--data", "out", "--csv", "./out", "0"}, "--data", "--csv"},
      {{"--csv", "out", "--svg", "sub/../out", "--sweep", "5=0,1", "0"}, "--csv", "--svg"},
      {{"--replay", "picture.svg", "--csv", "link.svg"}, "--csv", "--replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const Outcome outcome = Batch(c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(LineCount(outcome.err), 1u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.first + " \""), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(c.second + " \""), std::string::npos) << outcome.err;
    EXPECT_FALSE(Exists("out"));
    EXPECT_EQ(ReadFile(dir_.Path("picture.svg")), kCutSvg);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.Path("link.svg")));
  }
}

// A picture or a table to write where a folder stands, a picture to read that is a pipe, a
// folder, longer than any picture or cut short: one line, status 2, before anything runs (no
// data file is written, no figure of --all). A pipe read as a picture would wait for its
// other end for ever.
TEST_F(BatchPathsTest, FoldersInTheWayAndPicturesThatArePipesOrCutAreRefusedBeforeAnythingRuns) {
  ASSERT_EQ(::mkfifo(dir_.Path("pipe").c_str(), 0644), 0);
  std::filesystem::create_directories(dir_.Path("folder"));
  std::filesystem::create_directory_symlink("folder", dir_.Path("folder link"));
  std::filesystem::create_directories(dir_.Path("catalogue/30-V_4-1.svg"));
  Write("cut.svg", kCutSvg);
  Write("long.svg", "");
  std::filesystem::resize_file(dir_.Path("long.svg"), (std::uintmax_t{1} << 30) + 1);  // sparse
  struct Case {
    std::vector<std::string> args;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"--png", "folder", "0"}, "cannot write the picture folder: it is a folder"},
      {{"--svg", "folder link", "0"}, "cannot write the picture folder link: it is a folder"},
      {{"--csv", "folder", "0"}, "cannot write the table folder: it is a folder"},
      {{"--replay", "pipe"}, "cannot read pipe: it is a named pipe"},
      {{"--keep", "pipe", "0"}, "cannot read pipe: it is a named pipe"},
      {{"--replay", "folder"}, "cannot read folder: it is a folder"},
      {{"--replay", "long.svg"}, "cannot read long.svg: it is longer than 1 GiB"},
      {{"--replay", "cut.svg"}, "cut.svg: the SVG file is cut short"},
      {{"--all", "catalogue"}, "cannot write the picture catalogue/30-V_4-1.svg: it is a folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (args[0] != "--all") args.insert(args.begin(), {"--data", "points.txt"});
    SCOPED_TRACE(Shown(args));
    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(LineCount(outcome.err), 1u) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("cgene-batch: " + c.shown)) << outcome.err;
    EXPECT_FALSE(Exists("points.txt"));
  }
  EXPECT_EQ(Names(dir_.Path("catalogue")), std::vector<std::string>{"30-V_4-1.svg"});
  EXPECT_EQ(Names(dir_.Path("folder")), std::vector<std::string>{});
}

// A device that never ends (a zero device) is never read as a picture; written, it is written
// as it stands, never replaced, by a picture or a data file of --all alike.
TEST_F(BatchPathsTest, DevicesAreNeverReadAsPicturesAndAreWrittenAsTheyStand) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node (mknod) takes root";
  if (::mknod(dir_.Path("zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
    GTEST_SKIP() << "this system lets no one make a device node: " << std::strerror(errno);
  }
  if (const int fd = ::open(dir_.Path("zero").c_str(), O_RDONLY); fd >= 0) {
    ::close(fd);
  } else {
    GTEST_SKIP() << "the temporary folder's file system opens no device (nodev)";
  }
  std::filesystem::create_directories(dir_.Path("catalogue"));
  ASSERT_EQ(::mknod(dir_.Path("catalogue/00-I_2-1.txt").c_str(), S_IFCHR | 0666, ::makedev(1, 5)),
            0);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--replay", "zero"}, {"--keep", "zero", "0"}}) {
    SCOPED_TRACE(Shown(args));
    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "cgene-batch: cannot read zero: it is a character device, not a regular file\n");
  }
#ifdef CGENE_WITH_VIEW
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--png", "zero", "0"}, {"--svg", "zero", "0"}, {"--all", "catalogue"}}) {
    SCOPED_TRACE(Shown(args));
    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
  }
#endif
  for (const std::string name : {"zero", "catalogue/00-I_2-1.txt"}) {
    struct stat info {};
    ASSERT_EQ(::lstat(dir_.Path(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << name;
  }
}

// Reads a named pipe of the test's own while a program writes it. The test holds a writer of
// its own too, so the read ends only once that one is let go, after the program has ended,
// however late the program opens the pipe.
class PipeReader {
 public:
  explicit PipeReader(const std::string& path)
      : read_end_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)),
        write_end_(::open(path.c_str(), O_WRONLY | O_NONBLOCK)) {
    ::fcntl(read_end_, F_SETFL, ::fcntl(read_end_, F_GETFL) & ~O_NONBLOCK);
    reader_ = std::thread([this] {
      char buffer[65536];
      for (ssize_t got; (got = ::read(read_end_, buffer, sizeof buffer)) != 0;) {
        if (got > 0) read_.append(buffer, static_cast<std::size_t>(got));
        if (got < 0 && errno != EINTR) break;
      }
    });
  }
  ~PipeReader() {
    if (reader_.joinable()) Finish();
  }
  // What came through the pipe, once the writers are gone.
  std::string Finish() {
    ::close(write_end_);
    reader_.join();
    ::close(read_end_);
    return read_;
  }

 private:
  int read_end_;
  int write_end_;
  std::string read_;
  std::thread reader_;
};

// One rule for every output, the data file, the table and the pictures alike: a pipe reached
// through a link is written as it stands, and the link and the pipe stay; a link to a regular
// file or to nothing is replaced by a regular file, and the file it pointed to is left as it
// was. What each output holds is the same as in a regular file of its own.
TEST_F(BatchPathsTest, EveryOutputWritesALinkToAPipeThroughAndReplacesOtherLinks) {
  std::vector<std::string> options = {"--data", "--csv"};
#ifdef CGENE_WITH_VIEW
  options.insert(options.end(), {"--png", "--svg"});
#endif
  ASSERT_EQ(::mkfifo(dir_.Path("pipe").c_str(), 0644), 0);
  std::filesystem::create_symlink("pipe", dir_.Path("to pipe"));
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    ASSERT_EQ(Batch({option, "alone", "I 2-1"}).status, 0);
    const std::string alone = ReadFile(dir_.Path("alone"));

    PipeReader pipe(dir_.Path("pipe"));
    const Outcome through = Batch({option, "to pipe", "I 2-1"});
    EXPECT_EQ(through.status, 0) << through.err;
    EXPECT_EQ(pipe.Finish(), alone);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.Path("to pipe")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir_.Path("pipe")));

    Write("target", "kept as it is");
    std::filesystem::create_symlink("target", dir_.Path("to file"));
    std::filesystem::create_symlink("nothing", dir_.Path("to nothing"));
    for (const std::string link : {"to file", "to nothing"}) {
      const Outcome replaced = Batch({option, link, "I 2-1"});
      EXPECT_EQ(replaced.status, 0) << link << ": " << replaced.err;
      EXPECT_TRUE(
          std::filesystem::is_regular_file(std::filesystem::symlink_status(dir_.Path(link))))
          << link;
      EXPECT_EQ(ReadFile(dir_.Path(link)), alone) << link;
      std::filesystem::remove(dir_.Path(link));
    }
    EXPECT_EQ(ReadFile(dir_.Path("target")), "kept as it is");
    EXPECT_FALSE(Exists("nothing"));
    EXPECT_EQ(Names(dir_.Dir()), (std::vector<std::string>{"alone", "pipe", "target", "to pipe"}));
    std::filesystem::remove(dir_.Path("alone"));
  }
}

// "-" names standard output for any one output: what goes there is what the output's own
// file would hold, and no file named "-" is made.
TEST_F(BatchPathsTest, ADashNamesStandardOutputForEveryOutput) {
  std::vector<std::vector<std::string>> commands = {
      {"--data", "I 2-1"}, {"--csv", "I 2-1"}, {"--csv", "--sweep", "5=0.01,0.02", "I 2-1"}};
#ifdef CGENE_WITH_VIEW
  commands.push_back({"--png", "I 2-1"});
  commands.push_back({"--svg", "I 2-1"});
#endif
  for (std::vector<std::string> command : commands) {
    SCOPED_TRACE(Shown(command));
    command.insert(command.begin() + 1, "file");
    ASSERT_EQ(Batch(command).status, 0);
    command[1] = "-";
    const Outcome outcome = Batch(command);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, ReadFile(dir_.Path("file")));
    EXPECT_FALSE(Exists("-"));
  }
}

// A table that cannot be written whole (here over a file size limit, as on a full disk)
// leaves the old one as it was and no temporary file beside it; the data file is written.
TEST_F(BatchPathsTest, ATableThatCannotBeWrittenLeavesTheOldOneWhole) {
  ASSERT_EQ(Batch({"--csv", "old.csv", "0"}).status, 0);
  const std::string table = ReadFile(dir_.Path("old.csv"));
  const Outcome outcome = Batch({"--data", "points.txt", "--csv", "old.csv", "I 2-2"}, 8192);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "cgene-batch: cannot write the table old.csv: File too large\n");
  EXPECT_EQ(ReadFile(dir_.Path("old.csv")), table);
  EXPECT_EQ(Names(dir_.Dir()), (std::vector<std::string>{"old.csv", "points.txt"}));
}

// Every message that shows a path or an argument is one line on stderr, whatever it holds:
// a line feed in it is shown written out, as "\n".
TEST_F(BatchPathsTest, PathsAndArgumentsWithALineFeedShowOnOneLine) {
  ASSERT_EQ(::mkfifo(dir_.Path("pi\npe").c_str(), 0644), 0);
  Write("cut\n.svg", kCutSvg);
  Write("note\n.txt", "0 0.05\r\n");
  Write("file\n", "");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string shown;  // how the one line goes on after "cgene-batch: "
  };
  std::vector<Case> cases = {
      {{"I 2-1\nx"}, 2, "unknown figure \"I 2-1\\nx\""},
      {{"0", "5\n=1"}, 2, "\"5\\n=1\" does not start with a row number"},
      {{"0", "5\n"}, 2, "\"5\\n\" is not ROW=TEXT"},
      {{"--bo\ngus", "0"}, 2, "unknown option --bo\\ngus"},
      {{"--png", "a\nb", "--svg", "a\nb", "0"},
       2,
       "--png \"a\\nb\" and --svg \"a\\nb\" name one file"},
      {{"--replay", "no\nne"}, 2, "cannot read no\\nne: No such file or directory"},
      {{"--keep", "no\nne", "0"}, 2, "cannot read no\\nne: No such file or directory"},
      {{"--replay", "cut\n.svg"}, 2, "cut\\n.svg: the SVG file is cut short"},
      {{"--replay", "note\n.txt"}, 2, "note\\n.txt: it is neither a PNG nor an SVG picture"},
      {{"--csv", "pi\npe", "0"}, 1, "cannot write the table pi\\npe: it is a named pipe that"},
      {{"--all", "file\n/sub"}, 1, "cannot make the folder file\\n/sub: Not a directory"},
  };
#ifdef CGENE_WITH_VIEW
  // A build without the picture export refuses the picture before it looks for its folder.
  cases.push_back({{"--png", "missing\n/x.png", "0"},
                   1,
                   "cannot write the picture missing\\n/x.png: No such file or directory"});
  ASSERT_EQ(Batch({"--svg", "pic\nture.svg", "0"}).status, 0);
  cases.push_back({{"--replay", "pic\nture.svg", "--kept-data", "kept.txt"},
                   2,
                   "pic\\nture.svg: the picture holds no kept run for --kept-data"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const Outcome outcome = Batch(c.args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(LineCount(outcome.err), 1u) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("cgene-batch: " + c.shown)) << outcome.err;
  }
#ifdef CGENE_WITH_VIEW
  // Each figure's line names its files in the folder, its line feed written out.
  const Outcome all = Batch({"--all", "cata\nlogue"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(LineCount(all.err), static_cast<std::size_t>(kFigureCount)) << all.err;
  std::size_t at = 0;
  for (const FigureButton& button : FigureTable()) {
    const std::size_t end = all.err.find('\n', at);
    const std::string line = all.err.substr(at, end - at);
    EXPECT_TRUE(line.starts_with("cgene-batch: ") &&
                line.find(std::string(button.caption) + ": cata\\nlogue/") != std::string::npos)
        << line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
#endif
}

#ifdef CGENE_WITH_VIEW
// A picture that cannot be written whole (here over a file size limit, as on a full disk)
// leaves the old one as it was and no temporary file beside it.
TEST_F(BatchPathsTest, APictureThatCannotBeWrittenLeavesTheOldOneWhole) {
  ASSERT_EQ(Batch({"--png", "old.png", "--svg", "old.svg", "0"}).status, 0);
  const std::string png = ReadFile(dir_.Path("old.png"));
  const std::string svg = ReadFile(dir_.Path("old.svg"));
  const Outcome outcome = Batch({"--png", "old.png", "--svg", "old.svg", "I 2-2"}, 4096);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "cgene-batch: cannot write the picture old.png: File too large\n"
            "cgene-batch: cannot write the picture old.svg: File too large\n");
  EXPECT_EQ(ReadFile(dir_.Path("old.png")), png);
  EXPECT_EQ(ReadFile(dir_.Path("old.svg")), svg);
  EXPECT_EQ(Names(dir_.Dir()), (std::vector<std::string>{"old.png", "old.svg"}));
}

// A symbolic link at a picture's name is replaced by the picture, a file of the mode any new
// file gets; the file it pointed to is left as it was.
TEST_F(BatchPathsTest, ALinkAtAPicturesNameIsReplacedNotItsTarget) {
  Write("png target", "kept as it is");
  Write("svg target", "kept as it is too");
  std::filesystem::create_directories(dir_.Path("catalogue"));
  std::filesystem::create_symlink("png target", dir_.Path("window.png"));
  std::filesystem::create_symlink("svg target", dir_.Path("window.svg"));
  std::filesystem::create_symlink("../png target", dir_.Path("catalogue/00-I_2-1.png"));
  std::filesystem::create_symlink("../svg target", dir_.Path("catalogue/00-I_2-1.svg"));
  ASSERT_EQ(Batch({"--png", "window.png", "--svg", "window.svg", "0"}).status, 0);
  ASSERT_EQ(Batch({"--all", "catalogue"}).status, 0);
  const mode_t umask = ::umask(0);
  ::umask(umask);
  for (const std::string name :
       {"window.png", "window.svg", "catalogue/00-I_2-1.png", "catalogue/00-I_2-1.svg"}) {
    struct stat info {};
    ASSERT_EQ(::lstat(dir_.Path(name).c_str(), &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~umask) << name;
    // The picture of the run of figure I 2-1, with its record.
    const std::string picture = ReadFile(dir_.Path(name));
    EXPECT_TRUE(picture.starts_with("\x89PNG") || picture.ends_with("</svg>\n")) << name;
    const auto carried = RecordInPicture(picture);
    ASSERT_TRUE(std::holds_alternative<std::string>(carried))
        << name << ": " << std::get<NoRecord>(carried).reason;
    const auto record = ParseRecord(std::get<std::string>(carried));
    ASSERT_TRUE(std::holds_alternative<RunRecord>(record)) << name;
    EXPECT_EQ(std::get<RunRecord>(record).figure, 0) << name;
  }
  EXPECT_EQ(ReadFile(dir_.Path("png target")), "kept as it is");
  EXPECT_EQ(ReadFile(dir_.Path("svg target")), "kept as it is too");
}

// An empty --data or --kept-data is no file: it names nothing that another could be, and
// nothing is written for it.
TEST_F(BatchPathsTest, EmptyDataPathsNameNoFile) {
  ASSERT_EQ(Batch({"--svg", "kept.svg", "0"}).status, 0);
  const Outcome outcome = Batch({"--data", "", "--kept-data", "", "--keep", "kept.svg", "0"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Names(dir_.Dir()), std::vector<std::string>{"kept.svg"});
}
#endif

}  // namespace
}  // namespace cgene
