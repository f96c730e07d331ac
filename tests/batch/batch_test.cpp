// cgene-batch end to end: the program run as a script runs it, its files and streams read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <termios.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run/run_progress.h"
#include "sheet/layout.h"
#include "tests/support/batch_runner.h"
#include "tests/support/data_lines.h"
#include "tests/support/figure_harness.h"
#include "tests/support/file_faults.h"
#include "workbench/figure_table.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using testing::ReadFile;
using testing::TempDir;

using Outcome = testing::BatchOutcome;

// The records of a tidy table, each split into its fields, the header first; a field between
// double quotes is read back without them.
std::vector<std::vector<std::string>> CsvRecords(const std::string& table) {
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char c = table[i];
    if (quoted) {
      if (c == '"' && i + 1 < table.size() && table[i + 1] == '"') {
        field += c;
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(std::exchange(field, {}));
    } else if (c == '\r' && i + 1 < table.size() && table[i + 1] == '\n') {
      records.back().push_back(std::exchange(field, {}));
      if (i + 2 < table.size()) records.emplace_back();
      ++i;
    } else {
      field += c;
    }
  }
  return records;
}

// A record without its run column and the `swept` columns after it: what a run of a sweep
// and the same run alone have in common.
std::vector<std::string> WithoutRunColumns(std::vector<std::string> record, std::size_t swept) {
  record.erase(record.begin() + 1, record.begin() + 2 + static_cast<std::ptrdiff_t>(swept));
  return record;
}

// The data-file lines that a table's records show, "x y" from its last two fields.
std::vector<std::string> TableLines(const std::vector<std::vector<std::string>>& records) {
  std::vector<std::string> lines;
  for (std::size_t r = 1; r < records.size(); ++r) {
    lines.push_back(records[r][records[r].size() - 2] + " " + records[r].back());
  }
  return lines;
}

class BatchTest : public ::testing::Test {
 protected:
  Outcome Batch(const std::vector<std::string>& args) {
    return testing::RunBatchIn(CGENE_BATCH_PROGRAM, dir_, args);
  }

  // The lines of a data file in the temporary folder, without their CR LF.
  std::vector<std::string> DataLinesOf(const std::string& name) {
    return testing::DataLines(ReadFile(dir_.Path(name)));
  }

  // The data-file lines of a figure as its button writes them, and after the edits as the
  // repeat writes them.
  static std::vector<std::string> LinesOfFigure(int code,
                                                const std::vector<testing::Edit>& edits = {}) {
    const FigureButton& button = FigureTable().at(static_cast<std::size_t>(code));
    return testing::RunFigure(button.caption.substr(5), button.entry, edits).lines;  // no "Fig. "
  }

  TempDir dir_;
};

// A command line that cannot run is told in one line that says what is wrong with it, and
// nothing runs.
TEST_F(BatchTest, UsageErrorsExplainInOneLineAndRunNothing) {
  struct Case {
    std::vector<std::string> args;  // after "--data points.txt"
    std::string why;                // how the line goes on after "cgene-batch: "
  };
  const std::vector<Case> cases = {
      {{}, "no FIGURE given"},
      {{"I 9-9"}, "unknown figure \"I 9-9\""},
      {{"31"}, "unknown figure \"31\""},
      {{"I 2-1", "0=5"}, "row 0 is outside 1 to 30"},
      {{"I 2-1", "31=5"}, "row 31 is outside 1 to 30"},
      {{"I 2-1", "10=0.5"}, "row 10 is locked in this figure"},
      {{"I 2-1", "three=5"}, "\"three=5\" does not start with a row number"},
      {{"I 2-1", "5"}, "\"5\" is not ROW=TEXT"},
      {{"--data"}, "--data needs a value"},
      {{"--bogus", "I 2-1"}, "unknown option --bogus"},
      {{"--seed", "-1", "I 2-1"}, "--seed takes a whole number from 0 to 4294967295"},
      {{"--replay", "missing.png"}, "cannot read missing.png: No such file or directory"},
      {{"--replay", "points.txt", "I 2-1"},
       "--replay takes the figure, its rows, its seed, its sweep and its kept run from the "
       "picture"},
      {{"--all", "folder", "--state"}, "--all takes only --seed: it names every file itself"},
      {{"--all", "folder", "--replay", "picture.png"}, "--replay and --all go alone"},
      {{"--keep", "missing.png", "I 2-1"}, "cannot read missing.png: No such file or directory"},
      {{"--kept-data", "kept.txt", "I 2-1"}, "--kept-data is the data file of the run of --keep"},
      {{"--all", "folder", "--keep", "picture.png"},
       "--all takes only --seed: it names every file itself"},
      {{"--describe"}, "--describe needs a value"},
      {{"--describe", "II 5-2"}, "--describe FIGURE goes alone"},
      // An option of one value given again would silently take the first one's place.
      {{"--data", "again.txt", "I 2-1"}, "--data is given twice: it takes one value"},
      {{"--csv", "a.csv", "--csv", "b.csv", "I 2-1"}, "--csv is given twice"},
      {{"--png", "a.png", "--png", "b.png", "I 2-1"}, "--png is given twice"},
      {{"--svg", "a.svg", "--svg", "b.svg", "I 2-1"}, "--svg is given twice"},
      {{"--seed", "1", "--seed", "1", "II 3-4"}, "--seed is given twice"},
      {{"--jobs", "1", "--sweep", "5=0,1", "--jobs", "2", "I 2-1"}, "--jobs is given twice"},
      {{"--keep", "a.png", "--keep", "b.png", "I 2-1"}, "--keep is given twice"},
      {{"--kept-data", "a.txt", "--kept-data", "b.txt", "I 2-1"}, "--kept-data is given twice"},
      {{"--replay", "a.png", "--replay", "b.png"}, "--replay is given twice"},
      {{"--all", "one", "--all", "two"}, "--all is given twice"},
      // Standard output takes one output.
      {{"--csv", "-", "--png", "-", "I 2-1"},
       "--csv and --png both write to standard output (\"-\")"},
      {{"--state", "--csv", "-", "I 2-1"},
       "--state and --csv both write to standard output (\"-\")"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> with_data = {"--data", "points.txt"};
    with_data.insert(with_data.end(), c.args.begin(), c.args.end());
    std::string shown = "cgene-batch";
    for (const std::string& arg : with_data) shown += " '" + arg + "'";
    SCOPED_TRACE(shown);
    const Outcome outcome = Batch(with_data);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("cgene-batch: " + c.why)) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("points.txt")));
  }
}

TEST_F(BatchTest, HelpAndVersionPrintAndRunNothing) {
  const Outcome help = Batch({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--replay PICTURE"), std::string::npos);
  const Outcome version = Batch({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "cgene-batch " CGENE_VERSION "\n");
  EXPECT_TRUE(help.err.empty() && version.err.empty());
}

// The catalogue, one line a figure, in the order of the codes: code, caption and title.
TEST_F(BatchTest, ListPrintsTheCatalogueAndRunsNothing) {
  const Outcome listed = Batch({"--list"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_TRUE(listed.err.empty());
  std::istringstream lines(listed.out);
  std::string line;
  for (const FigureButton& button : FigureTable()) {
    SCOPED_TRACE(button.caption);
    ASSERT_TRUE(std::getline(lines, line));
    WindowState sheet;
    ApplyFigureSetup(sheet, button.code);
    EXPECT_EQ(line, std::to_string(button.code) + "\t" + std::string(button.caption) + "\t" +
                        sheet.title);
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a line after the catalogue: " << line;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("C:\\OutputFile.txt")));
}

// What a figure shows, as text: its title, every row its setup names, wrapped to the
// terminal's width ($COLUMNS when the output is no terminal, 80 without it).
TEST_F(BatchTest, DescribePrintsTheFigureWrappedToTheTerminalsWidth) {
  WindowState sheet;
  ApplyFigureSetup(sheet, FindFigure("II 5-2").value());
  for (const char* columns : {"", "44"}) {
    SCOPED_TRACE(*columns != '\0' ? std::string("COLUMNS=") + columns : "COLUMNS unset");
    if (*columns != '\0') {
      ::setenv("COLUMNS", columns, 1);
    } else {
      ::unsetenv("COLUMNS");  // whatever the shell that started the tests exported
    }
    const Outcome described = Batch({"--describe", "II 5-2"});
    ::unsetenv("COLUMNS");
    ASSERT_EQ(described.status, 0) << described.err;
    EXPECT_TRUE(described.out.starts_with(sheet.title + "\n")) << described.out.substr(0, 80);
    for (const ParameterRow& row : sheet.rows) {
      if (!row.name.empty()) {
        EXPECT_NE(described.out.find('"' + row.name + '"'), std::string::npos) << row.name;
      }
    }
    std::size_t longest = 0;
    std::istringstream lines(described.out);
    for (std::string line; std::getline(lines, line);) {
      // Columns, not bytes: a UTF-8 continuation byte takes none.
      const auto used =
          std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
      if (!line.starts_with("    ")) longest = std::max(longest, static_cast<std::size_t>(used));
    }
    EXPECT_LE(longest, *columns != '\0' ? 44u : 80u);
    EXPECT_GT(longest, *columns != '\0' ? 34u : 70u);
  }
  const Outcome unknown = Batch({"--describe", "II 9-9"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with("cgene-batch: unknown figure \"II 9-9\"")) << unknown.err;
}

// The code, the caption and the caption without "Fig. " all run figure I 2-1: its data file
// holds the lines that its button writes.
TEST_F(BatchTest, FigureByCodeOrCaptionWritesItsDataFile) {
  const std::vector<std::string> expected = LinesOfFigure(0);
  for (const std::string figure : {"0", "I 2-1", "Fig. I 2-1"}) {
    SCOPED_TRACE(figure);
    const Outcome outcome = Batch({"--data", "points.txt", figure});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(DataLinesOf("points.txt"), expected);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("C:\\OutputFile.txt")));
}

// The edits are typed and each box left, then the figure runs once more: the data file is the
// repeat's, one curve from Y(0) = 0.1.
TEST_F(BatchTest, EditsAreNormalisedAndRepeated) {
  const Outcome outcome = Batch({"--data", "points.txt", "--state", "I 2-1", "3= 1,4", "4=,1"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto state = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(state["rows"][2]["value"], "1");
  EXPECT_EQ(state["rows"][3]["value"], "0.1");
  const std::vector<std::string> lines = DataLinesOf("points.txt");
  EXPECT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines, LinesOfFigure(0, {{3, " 1,4"}, {4, ",1"}}));
  EXPECT_EQ(ReadFile(dir_.Path("points.txt")).substr(0, 7), "0 0.1\r\n");
}

TEST_F(BatchTest, StateIsTheWindowAsData) {
  const Outcome outcome = Batch({"--state", "Fig. I 2-2"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto state = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(state["title"],
            "Fig. I 2-2 - Curves of frequency for a gene with advantage S and decay U");
  EXPECT_EQ(state["figure"], "1");
  EXPECT_EQ(state["output_file"], "");
  ASSERT_EQ(state["rows"].size(), 30u);
  EXPECT_EQ(state["rows"][8]["row"], 9);
  EXPECT_EQ(state["rows"][8]["name"], "U for curve 2");
  EXPECT_EQ(state["rows"][8]["value"], "0.012");
  EXPECT_EQ(state["rows"][8]["max"], "0.001");
  EXPECT_EQ(state["rows"][10]["locked"], true);
  EXPECT_EQ(state["rows"][0]["integer"], true);
  EXPECT_EQ(state["rows"][3]["integer"], false);
  ASSERT_EQ(state["labels"].size(), 12u);
  EXPECT_EQ(state["labels"][0]["n"], 1);
  EXPECT_EQ(state["labels"][2]["text"], "0");
  EXPECT_EQ(state["labels"][4]["text"], "G e n e r a t i o n s");
  EXPECT_EQ(state["labels"][10]["text"], "a\r/\rb");
  EXPECT_EQ(state["labels"][10]["visible"], false);
  EXPECT_EQ(state["messages"], nlohmann::json::array());
}

TEST_F(BatchTest, MessagesGoToStderrAndSetTheStatus) {
  const Outcome outcome = Batch({"--data", "missing/points.txt", "--state", "I 2-1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Wrong Output file name. Default name restored\n");
  const auto state = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(state["output_file"], "C:\\OutputFile.txt");
  EXPECT_EQ(state["messages"][0], "Wrong Output file name. Default name restored");
  // The run goes on into the default file.
  EXPECT_EQ(DataLinesOf("C:\\OutputFile.txt"), LinesOfFigure(0));
}

// cgene-batch on every row of the data-file faults: each message one line on stderr, status 1.
class BatchDataFileFaultTest : public testing::FileFaultTest {
 protected:
  // The program the row runs: as nobody, a copy in a folder that nobody can reach, wherever
  // the build lies. cgene-batch links our libraries into itself, and a run that saves no
  // picture does not start its picture twin.
  std::string Program() {
    if (!GetParam().unprivileged || ::geteuid() != 0) return CGENE_BATCH_PROGRAM;
    ::chmod(program_dir_.Dir().c_str(), 0755);
    const std::string copy = program_dir_.Path("cgene-batch");
    std::filesystem::copy_file(CGENE_BATCH_PROGRAM, copy);
    return copy;
  }

  TempDir program_dir_;
};

TEST_P(BatchDataFileFaultTest, IsToldOnStderrAndSetsTheStatus) {
  TempDir reference_dir;
  const std::string reference_file = reference_dir.Path("reference.txt");
  ASSERT_EQ(
      std::system(("'" CGENE_BATCH_PROGRAM "' --data '" + reference_file + "' 'I 2-1'").c_str()),
      0);
  const std::string reference = ReadFile(reference_file);

  const testing::FileFault& fault = GetParam();
  testing::FaultSite site(fault);
  ASSERT_FALSE(HasFailure()) << "the fault could not be made";
  const std::string err = site.Dir() + "/err";
  const std::string command = "cd '" + site.Dir() + "' && '" + Program() + "' --data '" +
                              site.Path() + "' 'I 2-1' 2>'" + err + "'";
  const auto told = testing::RunIsolated(fault.unprivileged, fault.file_size_limit, [&] {
    const int raw = std::system(command.c_str());
    return std::vector<std::string>{std::to_string(WIFEXITED(raw) ? WEXITSTATUS(raw) : 128)};
  });
  ASSERT_TRUE(told.has_value()) << "the run could not take its privilege or file size limit";
  const auto messages = site.ExpectedMessages(reference);
  EXPECT_EQ(*told, std::vector<std::string>{messages.empty() ? "0" : "1"});
  std::string shown;
  for (const std::string& message : messages) shown += message + "\n";
  const std::string stderr_text = ReadFile(err);
  EXPECT_EQ(stderr_text, shown);
  EXPECT_EQ(static_cast<std::size_t>(std::count(stderr_text.begin(), stderr_text.end(), '\n')),
            messages.size())
      << "one line a message";
  std::filesystem::remove(err);
  site.ExpectLinesKept(reference);
}

INSTANTIATE_TEST_SUITE_P(EachFault, BatchDataFileFaultTest,
                         ::testing::ValuesIn(testing::FileFaults()), testing::FaultTestName);

// What cgene-batch writes besides the data file is checked too: one line, status 1.
TEST_F(BatchTest, OutputsThatCannotBeWrittenAreToldOnStderr) {
  int left_pipe[2];  // a pipe whose reader has left before anything is written to it
  ASSERT_EQ(::pipe(left_pipe), 0);
  ::close(left_pipe[0]);
  struct Case {
    std::string arguments;
    std::string expected;
    std::size_t file_size_limit = 0;  // the largest file the program may write, 0 for none
  };
  const std::vector<Case> cases = {
      {"--state 'I 2-1' >state.json",
       "cgene-batch: cannot write the state to standard output: File too large\n", 200},
      {"--state 'I 2-1' >&-",
       "cgene-batch: cannot write the state to standard output: Bad file descriptor\n"},
      {"--state 'I 2-1' >&" + std::to_string(left_pipe[1]),
       "cgene-batch: cannot write the state to standard output: Broken pipe\n"},
  };
  for (const Case& c : cases) {
    const std::string command = "cd '" + dir_.Dir() + "' && { '" CGENE_BATCH_PROGRAM "' " +
                                c.arguments + "; echo $? >status; } 2>err";
    const auto shell = testing::RunIsolated(false, c.file_size_limit, [&] {
      return std::vector<std::string>{std::to_string(std::system(command.c_str()))};
    });
    ASSERT_EQ(shell, std::vector<std::string>{"0"}) << c.arguments << ": the shell did not run";
    EXPECT_EQ(ReadFile(dir_.Path("status")), "1\n") << c.arguments;
    EXPECT_EQ(ReadFile(dir_.Path("err")), c.expected) << c.arguments;
  }
  ::close(left_pipe[1]);
}

// Ctrl-C cancels a long run as Cancel does in the window: the lines so far are kept, whole,
// and the table holds them too.
TEST_F(BatchTest, InterruptCancelsTheRunAndKeepsItsLines) {
  // The figure's button runs its defaults first; the long run of the edits then replaces the
  // file. The interrupt is sent once the file holds more than the first run wrote: the long
  // run is under way, whatever the machine's load.
  Batch({"--data", "defaults.txt", "II 6-1"});
  const std::uintmax_t first_run = std::filesystem::file_size(dir_.Path("defaults.txt"));
  const std::string data = dir_.Path("long.txt");
  const pid_t child = ::fork();
  if (child == 0) {
    const int err = ::open(dir_.Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    // Some fifteen seconds of run and almost two gigabytes of lines, were it not cancelled.
    ::execl(CGENE_BATCH_PROGRAM, CGENE_BATCH_PROGRAM, "--data", data.c_str(), "--csv",
            dir_.Path("long.csv").c_str(), "II 6-1", "1=99999", "2=0.001",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  bool ended = false;       // before the long run's lines: the program did not get that far
  std::error_code missing;  // between the two runs the file is deleted and made anew
  while (std::filesystem::file_size(data, missing) <= first_run || missing) {
    if ((ended = ::waitpid(child, &status, WNOHANG) == child)) break;
    ::usleep(1000);
  }
  if (!ended) {
    ::kill(child, SIGINT);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(dir_.Path("err")), std::string(kCancelledMessage) + "\n");
  const std::string kept = ReadFile(data);
  EXPECT_TRUE(kept.ends_with("\r\n"));
  EXPECT_LT(kept.size(), 1'000'000'000u);
  EXPECT_EQ(TableLines(CsvRecords(ReadFile(dir_.Path("long.csv")))), testing::DataLines(kept));
}

// A bad sweep is a usage error found before anything runs: one line, status 2, no file.
TEST_F(BatchTest, BadSweepsAreUsageErrorsAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;  // after "--csv table.csv"
    std::string why;                // how the line goes on after "cgene-batch: "
  };
  const std::vector<Case> cases = {
      {{"--sweep", "10=0:1:3", "I 2-1"}, "row 10 is locked in Fig. I 2-1 and cannot be swept"},
      {{"--sweep", "20=0:1:3", "I 2-1"}, "row 20 is not used by Fig. I 2-1"},
      {{"--sweep", "31=0:1:3", "I 2-1"}, "row 31 is outside 1 to 30"},
      {{"--sweep", "5=0:1:0", "I 2-1"}, "a sweep's count must be from 1 to 10000, not 0"},
      {{"--sweep", "5=0:1:10001", "I 2-1"}, "a sweep's count must be from 1 to 10000, not 10001"},
      {{"--sweep", "5=0.1,abc", "I 2-1"}, "the sweep value \"abc\" is not a number"},
      {{"--sweep", "5=0.1:x:3", "I 2-1"}, "the sweep bound \"x\" is not a number"},
      {{"--sweep", "5=0:1:2.5", "I 2-1"}, "the sweep count \"2.5\" is not a whole number"},
      {{"--sweep", "5=0:1:3:cubic", "I 2-1"},
       "the sweep spacing \"cubic\" is neither log nor linear"},
      {{"--sweep", "5=0:1", "I 2-1"}, "the sweep \"5=0:1\" is not ROW=FROM:TO:COUNT[:log]"},
      {{"--sweep", "5=-0.1:0.5:3:log", "I 2-1"},
       "a logarithmic sweep from -0.1 to 0.5 passes through 0"},
      {{"--sweep", "5=0:0.5:3", "I 2-1", "5=0.2"}, "row 5 is both swept and edited"},
      {{"--sweep", "5=0:1:2", "--sweep", "5=0:1:2", "I 2-1"}, "row 5 is swept twice"},
      {{"--sweep", "5=0:1:2", "--sweep", "6=0:1:2", "--sweep", "7=0:1:2", "I 2-1"},
       "a sweep varies one row or two, not more"},
      // The third is refused before its text is read, and so before a fourth.
      {{"--sweep", "5=0:1:2", "--sweep", "6=0:1:2", "--sweep", "7=0:1:2", "--sweep", "x", "I 2-1"},
       "a sweep varies one row or two, not more"},
      {{"--sweep", "5=0:0.5:101", "--sweep", "6=0:0.5:100", "I 2-1"},
       "a sweep of 10100 runs is more than the 10000 a sweep may have"},
      {{"--sweep", "5=0,1", "--data", "points.txt", "I 2-1"}, "--sweep does not go with --data"},
      {{"--sweep", "5=0,1", "--state", "I 2-1"}, "--sweep does not go with --state"},
      {{"--sweep", "5=0,1", "--keep", "picture.png", "I 2-1"}, "--sweep does not go with --keep"},
      {{"--sweep", "5=0,1", "--replay", "picture.png"}, "--replay takes the figure, its rows"},
      {{"--sweep", "5=0,1", "--all", "folder"}, "--all takes only --seed"},
      {{"--jobs", "0", "--sweep", "5=0,1", "I 2-1"}, "--jobs takes a whole number from 1 to 256"},
      {{"--jobs", "257", "--sweep", "5=0,1", "I 2-1"}, "--jobs takes a whole number from 1 to 256"},
      {{"--jobs", "2", "I 2-1"}, "--jobs sets the threads of a sweep"},
      // Found from the first and the last run: 1000 runs of some 550000 points each.
      {{"--sweep", "6=0.1:0.9:1000", "IV 2-3", "1=99999", "2=2", "5=0"},
       "the sweep would keep about 550000000 points, more than the 20000000 a sweep may keep"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--csv", "table.csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown = "cgene-batch";
    for (const std::string& arg : args) shown += " '" + arg + "'";
    SCOPED_TRACE(shown);
    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("cgene-batch: " + c.why)) << outcome.err;
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Dir())) << "a file was written";
  }
}

// The table of a figure's runs is the workbench's own tidy table of them, and its x and y
// are the data file's lines, also for a run that a fault stopped.
TEST_F(BatchTest, TableOfAFigureIsItsTidyTableAndHoldsItsDataLines) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint32_t> seed;
    int status;
  };
  const std::vector<Case> cases = {
      {{"I 2-1"}, std::nullopt, 0},
      {{"I 2-1", "3=2", "5=0.05"}, std::nullopt, 0},
      {{"II 3-4", "1=300"}, 3, 0},
      // The integer range fault stops the run at the age 32768.
      {{"II 5-1 A", "1=40000", "7=0", "8=0"}, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    std::vector<std::string> args = {"--data", "points.txt", "--csv", "points.csv"};
    if (c.seed) args.insert(args.end(), {"--seed", std::to_string(*c.seed)});
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = Batch(args);
    ASSERT_EQ(outcome.status, c.status) << outcome.err;

    RecordingMessages messages;
    Workbench workbench(messages, Drawing::kLeftOut);
    workbench.TypeOutputFileName("");
    workbench.LogPoints();
    workbench.Seeds().fixed = c.seed;
    workbench.SelectFigure(static_cast<std::int16_t>(FindFigure(c.args[0]).value()));
    for (std::size_t e = 1; e < c.args.size(); ++e) {
      const std::size_t equals = c.args[e].find('=');
      const int row = std::stoi(c.args[e].substr(0, equals));
      workbench.TypeValue(row, c.args[e].substr(equals + 1));
      workbench.LeaveValueBox(row);
    }
    if (c.args.size() > 1) workbench.RunSimulation();
    const std::string table = ReadFile(dir_.Path("points.csv"));
    EXPECT_EQ(table, TidyTableOf(workbench));
    EXPECT_EQ(TableLines(CsvRecords(table)), DataLinesOf("points.txt"));
  }
}

// A sweep's table is the same bytes on one thread as on eight, and each of its runs is the
// table of that run made alone, its messages told after its name.
TEST_F(BatchTest, SweepTableIsItsRunsMadeOneByOneWhateverTheThreads) {
  struct Case {
    std::string figure;
    std::vector<std::string> edits;
    std::vector<std::string> sweeps;
    std::optional<std::string> seed;
  };
  const std::vector<Case> cases = {
      // A grid of the random figure, every run with the one seed.
      {"II 3-4", {"3=0.3"}, {"1=100,200", "5=0:0.01:3"}, "7"},
      {"I 2-1", {"3=2"}, {"5=0.01:0.3:4:log"}, std::nullopt},
      // Its second run is stopped by a fault: its points so far are kept, its message told.
      {"II 5-1 A", {"7=0", "8=0"}, {"1=30000,40000"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    SweepPlan plan{FindFigure(c.figure).value(), {}, {}};
    std::vector<std::string> args;
    if (c.seed) args.insert(args.end(), {"--seed", *c.seed});
    for (const std::string& sweep : c.sweeps) {
      args.insert(args.end(), {"--sweep", sweep});
      plan.rows.push_back(std::get<SweptRow>(ParseSweptRow(sweep)));
    }
    args.push_back(c.figure);
    args.insert(args.end(), c.edits.begin(), c.edits.end());

    std::vector<std::string> tables;
    std::string told;
    for (const char* jobs : {"1", "8"}) {
      std::vector<std::string> with_jobs = {"--jobs", jobs, "--csv", "sweep.csv"};
      with_jobs.insert(with_jobs.end(), args.begin(), args.end());
      const Outcome outcome = Batch(with_jobs);
      EXPECT_EQ(outcome.status, outcome.err.empty() ? 0 : 1) << outcome.err;
      tables.push_back(ReadFile(dir_.Path("sweep.csv")));
      told = outcome.err;
    }
    EXPECT_EQ(tables[0], tables[1]) << "one thread and eight";

    const auto records = CsvRecords(tables[0]);
    WindowState sheet;
    ApplyFigureSetup(sheet, plan.figure);
    std::vector<std::string> header = {"figure", "run"};
    for (const SweptRow& swept : plan.rows) header.push_back(sheet.Row(swept.row).name);
    header.insert(header.end(), {"series", "curve", "caption", "marker", "x", "y"});
    EXPECT_EQ(records[0], header);
    std::size_t next = 1;
    std::string expected_told;
    for (std::size_t k = 0; k < RunCount(plan); ++k) {
      const std::vector<std::string> values = TypedValues(plan, k);
      std::vector<std::string> alone = {"--csv", "alone.csv"};
      if (c.seed) alone.insert(alone.end(), {"--seed", *c.seed});
      alone.push_back(c.figure);
      alone.insert(alone.end(), c.edits.begin(), c.edits.end());
      std::string name = "run " + std::to_string(k + 1) + " (";
      for (std::size_t i = 0; i < values.size(); ++i) {
        alone.push_back(std::to_string(plan.rows[i].row) + "=" + values[i]);
        name += (i == 0 ? "" : ", ") + sheet.Row(plan.rows[i].row).name + " = " + values[i];
      }
      const Outcome run_alone = Batch(alone);
      std::istringstream messages(run_alone.err);
      for (std::string line; std::getline(messages, line);) {
        expected_told += name + "): " + line + "\n";
      }
      const auto alone_records = CsvRecords(ReadFile(dir_.Path("alone.csv")));
      ASSERT_GT(alone_records.size(), 1u);
      for (std::size_t r = 1; r < alone_records.size(); ++r, ++next) {
        ASSERT_LT(next, records.size()) << "run " << k + 1 << " is cut short";
        EXPECT_EQ(records[next][1], std::to_string(k + 1));
        EXPECT_EQ(WithoutRunColumns(records[next], plan.rows.size()),
                  WithoutRunColumns(alone_records[r], 0))
            << "run " << k + 1 << ", point " << r;
      }
    }
    EXPECT_EQ(next, records.size()) << "rows after the last run";
    EXPECT_EQ(told, expected_told);
  }
}

// A terminal for a program's error stream, in raw mode, so that its progress shows there as
// on a user's terminal and reaches the test byte for byte.
// The longest a program that ought to write goes silent before a test takes it to hang.
constexpr int kSilenceOfAHangMs = 60'000;

class Terminal {
 public:
  Terminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    if (slave_ < 0 || ::tcgetattr(slave_, &raw) != 0) return;
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
  }
  ~Terminal() {
    CloseSlave();
    if (master_ >= 0) ::close(master_);
  }
  bool Open() const { return slave_ >= 0; }
  int Slave() const { return slave_; }
  // Once the program has its own copy: the read ends when the program's copy goes.
  void CloseSlave() {
    if (slave_ >= 0) ::close(std::exchange(slave_, -1));
  }
  // Reads what the program writes until `until` holds for all of it, or the program's end; a
  // program silent for a minute is taken to hang, and the read ends with a failure.
  const std::string& ReadUntil(const std::function<bool(const std::string&)>& until) {
    char buffer[4096];
    while (!until(text_)) {
      pollfd readable{master_, POLLIN, 0};
      if (::poll(&readable, 1, kSilenceOfAHangMs) == 0) {
        ADD_FAILURE() << "the program wrote nothing for a minute: " << text_;
        break;
      }
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // EIO: the program's end of the terminal is closed
      text_.append(buffer, static_cast<std::size_t>(got));
    }
    return text_;
  }

 private:
  int master_;
  int slave_ = -1;
  std::string text_;
};

// Ctrl-C stops a sweep: the runs finished are in its table, in the order of the runs, and a
// line says how many there are.
TEST_F(BatchTest, InterruptStopsASweepAndKeepsTheRunsFinished) {
  Terminal terminal;
  if (!terminal.Open()) GTEST_SKIP() << "this system gives no terminal (pty) to a test";
  // Ten thousand runs of some 50 ms each on two threads: the interrupt comes once the
  // terminal shows that a run between the first and the last has finished, well before the
  // sweep's end. (By then the threads that run them stay till the end: under the thread
  // sanitizer a signal taken by a thread that ends before it runs the handler is lost.)
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(terminal.Slave(), 2);
    ::execl(CGENE_BATCH_PROGRAM, CGENE_BATCH_PROGRAM, "--jobs", "2", "--seed", "1", "--csv",
            dir_.Path("sweep.csv").c_str(), "--sweep", "3=0.1:0.9:10000", "II 3-4", "1=99999",
            "2=1000", "8=50", "9=100", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  terminal.CloseSlave();
  const std::regex a_run_between_done("sweep ([3-9]|[1-9][0-9]+)/10000 runs");
  terminal.ReadUntil(
      [&](const std::string& text) { return std::regex_search(text, a_run_between_done); });
  ::kill(child, SIGINT);
  const std::string start = "cgene-batch: the sweep was cancelled after ";
  const std::string shown = terminal.ReadUntil([](const std::string&) { return false; });
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::size_t told = shown.rfind(start);
  ASSERT_NE(told, std::string::npos) << shown;
  const std::string err = shown.substr(told);
  ASSERT_TRUE(err.ends_with(" of 10000 runs\n")) << err;
  const std::size_t finished = std::stoul(err.substr(start.size()));
  EXPECT_GE(finished, 3u);
  EXPECT_LT(finished, 10000u);

  const auto records = CsvRecords(ReadFile(dir_.Path("sweep.csv")));
  std::vector<int> runs;
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (runs.empty() || runs.back() != std::stoi(records[r][1])) {
      runs.push_back(std::stoi(records[r][1]));
    }
  }
  EXPECT_EQ(runs.size(), finished);
  EXPECT_TRUE(std::ranges::is_sorted(runs));
}

// A signal that ends cgene-batch while it writes a table ends it by that signal, the
// temporary file beside the table removed first and the old table left whole; a first Ctrl-C
// is a Cancel that the writing does not heed, a second one ends the program so.
TEST_F(BatchTest, EndingSignalsRemoveTheTemporaryFileOfATableBeingWritten) {
  // Ctrl-C is not among them: the table is written while the run goes on, and a first Ctrl-C
  // cancels the run, whose table then takes its name with the rows so far
  // (InterruptCancelsTheRunAndKeepsItsLines); a second one ends the program as these do.
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    {
      std::ofstream old(dir_.Path("table.csv"));
      old << "the old table";
    }
    // Some 150 MB of table, written in pieces while the run goes on.
    const pid_t child = ::fork();
    if (child == 0) {
      ::execl(CGENE_BATCH_PROGRAM, CGENE_BATCH_PROGRAM, "--csv", dir_.Path("table.csv").c_str(),
              "II 2-1", "1=99999", "2=2", "5=0.001", "6=0.1", "7=0.1", "8=0.1", "9=0.1", "10=0.1",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto writing = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(dir_.Dir())) {
        if (entry.path().filename().string().starts_with(".table.csv.")) return true;
      }
      return false;
    };
    int status = 0;
    bool ended = false;
    while (!writing()) {
      if ((ended = ::waitpid(child, &status, WNOHANG) == child)) break;
    }
    ASSERT_FALSE(ended) << "the table was written before the test saw its temporary file";
    // The signal again until the program has ended (the thread sanitizer holds a signal back
    // until its thread reaches a point where it may run the handler).
    while (!(ended = ::waitpid(child, &status, WNOHANG) == child)) {
      ::kill(child, signal);
      ::usleep(1000);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_FALSE(writing());
    EXPECT_EQ(ReadFile(dir_.Path("table.csv")), "the old table");
  }
}

#ifdef CGENE_WITH_VIEW
// For every figure: an edited sheet's pictures replay to its data file, byte for byte.
TEST_F(BatchTest, PicturesReplayToTheSameDataFile) {
  for (const FigureButton& button : FigureTable()) {
    WindowState sheet;
    ApplyFigureSetup(sheet, button.code);
    int row = 1;
    while (row <= kRowCount && (sheet.Row(row).locked || sheet.Row(row).name.empty())) ++row;
    ASSERT_LE(row, kRowCount) << button.caption;
    const std::string code = std::to_string(button.code);
    const std::string edit = std::to_string(row) + "=" + sheet.Row(row).min;
    Batch({"--seed", "77", "--data", "edited.txt", "--png", "edited.png", "--svg", "edited.svg",
           code, edit});
    const std::string edited = ReadFile(dir_.Path("edited.txt"));
    for (const char* picture : {"edited.png", "edited.svg"}) {
      const Outcome replay = Batch({"--replay", picture, "--data", "replayed.txt"});
      EXPECT_EQ(ReadFile(dir_.Path("replayed.txt")), edited)
          << button.caption << " " << edit << " from " << picture << ": " << replay.err;
    }
  }
}

// A comparison made without the window: the run of one picture kept beneath a new run on the
// same axes; its picture replays both, each to its own data file, byte for byte. Beneath a
// figure whose axes mean something else the kept run is not drawn, but its record holds it.
TEST_F(BatchTest, AKeptRunIsDrawnBeneathAndItsPictureReplaysBoth) {
  Batch({"--seed", "3", "--data", "kept.txt", "--svg", "kept.svg", "II 3-4", "1=300"});
  const Outcome both =
      Batch({"--keep", "kept.svg", "--kept-data", "kept again.txt", "--data", "last.txt", "--png",
             "both.png", "--svg", "both.svg", "--seed", "4", "II 3-4", "1=400"});
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(ReadFile(dir_.Path("kept again.txt")), ReadFile(dir_.Path("kept.txt")));
  const std::string svg = ReadFile(dir_.Path("both.svg"));
  EXPECT_NE(svg.find("Kept: Fig. II 3-4: Number of generations = 300"), std::string::npos);
  EXPECT_NE(svg.find("Now: Fig. II 3-4: Number of generations = 400"), std::string::npos);
  EXPECT_NE(svg.find("#a8a8a8"), std::string::npos);  // the kept run's grey

  const Outcome other_axes = Batch({"--keep", "kept.svg", "--svg", "other axes.svg", "I 2-1"});
  EXPECT_EQ(other_axes.status, 0) << other_axes.err;
  const std::string hidden = ReadFile(dir_.Path("other axes.svg"));
  EXPECT_EQ(hidden.find("Kept:"), std::string::npos);
  EXPECT_EQ(hidden.find("#a8a8a8"), std::string::npos);
  std::filesystem::remove(dir_.Path("kept again.txt"));
  EXPECT_EQ(Batch({"--replay", "other axes.svg", "--kept-data", "kept again.txt"}).status, 0);
  EXPECT_EQ(ReadFile(dir_.Path("kept again.txt")), ReadFile(dir_.Path("kept.txt")));

  for (const char* picture : {"both.png", "both.svg"}) {
    std::filesystem::remove(dir_.Path("kept again.txt"));
    const Outcome replay =
        Batch({"--replay", picture, "--kept-data", "kept again.txt", "--data", "last again.txt"});
    EXPECT_EQ(replay.status, 0) << picture << ": " << replay.err;
    EXPECT_EQ(ReadFile(dir_.Path("kept again.txt")), ReadFile(dir_.Path("kept.txt"))) << picture;
    EXPECT_EQ(ReadFile(dir_.Path("last again.txt")), ReadFile(dir_.Path("last.txt"))) << picture;
  }
  const Outcome no_kept_run = Batch({"--replay", "kept.svg", "--kept-data", "x.txt"});
  EXPECT_EQ(no_kept_run.status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("x.txt")));
}

// A comparison's table holds the kept run first, then the run drawn, each with the lines of
// its data file; the replay of its picture gives the same table.
TEST_F(BatchTest, TableOfAComparisonHoldsTheKeptRunFirstAndReplaysToTheSameBytes) {
  Batch({"--seed", "3", "--svg", "kept.svg", "II 3-4", "1=300"});
  const Outcome both =
      Batch({"--keep", "kept.svg", "--kept-data", "kept.txt", "--data", "last.txt", "--csv",
             "both.csv", "--png", "both.png", "--seed", "4", "II 3-4", "1=400"});
  ASSERT_EQ(both.status, 0) << both.err;
  const std::string table = ReadFile(dir_.Path("both.csv"));
  auto records = CsvRecords(table);
  const auto drawn = std::ranges::find_if(records, [](const auto& r) { return r[1] == "drawn"; });
  ASSERT_NE(drawn, records.end());
  EXPECT_TRUE(
      std::all_of(records.begin() + 1, drawn, [](const auto& r) { return r[1] == "kept"; }));
  std::vector<std::vector<std::string>> kept(records.begin(), drawn);
  std::vector<std::vector<std::string>> last = {records[0]};
  last.insert(last.end(), drawn, records.end());
  EXPECT_EQ(TableLines(kept), DataLinesOf("kept.txt"));
  EXPECT_EQ(TableLines(last), DataLinesOf("last.txt"));

  const Outcome replay = Batch({"--replay", "both.png", "--csv", "again.csv"});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(ReadFile(dir_.Path("again.csv")), table);
}

// A kept run of figure II 5-1 A lies in the picture and the table of its own group only: not
// beneath the other figures whose axes read "Generations" and "Frequency", nor beneath IV 2-2.
TEST_F(BatchTest, AKeptRunIsDrawnAndTabledBeneathItsGroupOnly) {
  Batch({"--svg", "survivors.svg", "II 5-1 A"});
  const struct {
    const char* figure;
    bool beneath;
  } cases[] = {{"II 5-1 A", true}, {"II 5-1 C", true}, {"I 2-1", false}, {"IV 2-2", false}};
  for (const auto& c : cases) {
    const Outcome both =
        Batch({"--keep", "survivors.svg", "--csv", "both.csv", "--svg", "both.svg", c.figure});
    ASSERT_EQ(both.status, 0) << c.figure << ": " << both.err;
    const auto records = CsvRecords(ReadFile(dir_.Path("both.csv")));
    const bool tabled = std::ranges::any_of(records, [](const auto& r) { return r[1] == "kept"; });
    const bool drawn = ReadFile(dir_.Path("both.svg")).find("Kept:") != std::string::npos;
    EXPECT_EQ(tabled, c.beneath) << c.figure;
    EXPECT_EQ(drawn, c.beneath) << c.figure;
  }
}

// A sweep's pictures show the sheet before the sweep and record the sweep, which their replay
// runs again to the same table, on any number of threads. Being many runs, it goes to no
// data file.
TEST_F(BatchTest, SweepPicturesReplayToTheSameTable) {
  const Outcome swept = Batch({"--sweep", "5=0.01:0.1:4", "--csv", "sweep.csv", "--png",
                               "sweep.png", "--svg", "sweep.svg", "I 2-1", "3=2"});
  ASSERT_EQ(swept.status, 0) << swept.err;
  const std::string table = ReadFile(dir_.Path("sweep.csv"));
  for (const char* picture : {"sweep.png", "sweep.svg"}) {
    SCOPED_TRACE(picture);
    const auto carried = RecordInPicture(ReadFile(dir_.Path(picture)));
    ASSERT_TRUE(std::holds_alternative<std::string>(carried));
    const auto parsed = ParseRecord(std::get<std::string>(carried));
    ASSERT_TRUE(std::holds_alternative<RunRecord>(parsed)) << std::get<std::string>(parsed);
    const RunRecord& record = std::get<RunRecord>(parsed);
    EXPECT_EQ(record.rows[2].value, "2");
    EXPECT_EQ(record.rows[4].value, "0.025") << "the sheet before the sweep";
    ASSERT_TRUE(record.sweep);
    EXPECT_EQ(record.sweep->plan,
              (SweepPlan{0, {{3, "2"}}, {{5, {"0.01", "0.04", "0.07", "0.1"}}}}));
    for (const char* jobs : {"1", "3"}) {
      std::filesystem::remove(dir_.Path("again.csv"));
      const Outcome replay = Batch({"--replay", picture, "--jobs", jobs, "--csv", "again.csv"});
      EXPECT_EQ(replay.status, 0) << replay.err;
      EXPECT_EQ(ReadFile(dir_.Path("again.csv")), table) << "--jobs " << jobs;
    }
    const Outcome to_data = Batch({"--replay", picture, "--data", "lines.txt"});
    EXPECT_EQ(to_data.status, 2);
    EXPECT_TRUE(
        to_data.err.ends_with("the picture shows a sweep, whose runs go to --csv, not to "
                              "--data, --kept-data or --state\n"))
        << to_data.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("lines.txt")));
  }
}

// The pictures of a sweep of the run length (1000, 625, 250 generations) show one x-axis to
// 1000, its end label no longer the sheet's 500, and replay to the same pictures, byte for byte.
TEST_F(BatchTest, ASweepOfTheRunLengthIsPicturedOnOneAxisAndReplaysToTheSamePictures) {
  ASSERT_EQ(Batch({"--svg", "alone.svg", "I 2-1", "3=1"}).status, 0);
  ASSERT_EQ(Batch({"--sweep", "1=1000:250:3", "--png", "family.png", "--svg", "family.svg", "I 2-1",
                   "3=1"})
                .status,
            0);
  const auto count = [](const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++found;
    }
    return found;
  };
  const std::string alone = ReadFile(dir_.Path("alone.svg"));
  const std::string family = ReadFile(dir_.Path("family.svg"));
  // The sheet's row and its x-axis's end show 500; over the family, only the row.
  EXPECT_EQ(count(alone, ">500</text>"), 2u);
  EXPECT_EQ(count(family, ">500</text>"), 1u);
  // Step's maximum shows 1000; over the family, the legend's line and the x-axis's end too.
  EXPECT_EQ(count(alone, ">1000</text>"), 1u);
  EXPECT_EQ(count(family, ">1000</text>"), 3u);

  ASSERT_EQ(Batch({"--replay", "family.png", "--png", "again.png", "--svg", "again.svg"}).status,
            0);
  EXPECT_EQ(ReadFile(dir_.Path("again.png")), ReadFile(dir_.Path("family.png")));
  EXPECT_EQ(ReadFile(dir_.Path("again.svg")), family);
}

// The picture of a cancelled sweep records the runs it finished: its replay makes those alone,
// to its table, and tells that the sweep was cancelled after them.
TEST_F(BatchTest, ACancelledSweepsPictureReplaysToTheRunsItFinished) {
  ASSERT_EQ(Batch({"--sweep", "5=0.01:0.05:5", "--csv", "whole.csv", "--svg", "whole.svg", "I 2-1",
                   "3=2"})
                .status,
            0);
  const auto carried = RecordInPicture(ReadFile(dir_.Path("whole.svg")));
  ASSERT_TRUE(std::holds_alternative<std::string>(carried));
  std::string record = std::get<std::string>(carried);
  const std::string seed = "\"seed\":null}";
  const std::size_t sweep_end = record.rfind(seed);
  ASSERT_NE(sweep_end, std::string::npos) << record;
  record.insert(sweep_end + seed.size() - 1, ",\"done\":[2,3,5]");
  const std::string empty_svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>";
  std::ofstream(dir_.Path("cancelled.svg"), std::ios::binary) << SvgWithRecord(empty_svg, record);

  const Outcome replay = Batch(
      {"--replay", "cancelled.svg", "--jobs", "2", "--csv", "again.csv", "--svg", "again.svg"});
  EXPECT_EQ(replay.status, 1);
  EXPECT_EQ(replay.err, "cgene-batch: the sweep was cancelled after 3 of 5 runs\n");
  // The whole sweep's header and the lines of its runs 2, 3 and 5.
  std::string expected;
  std::istringstream whole(ReadFile(dir_.Path("whole.csv")));
  for (std::string line; std::getline(whole, line);) {
    const std::string run = CsvRecords(line).at(0).at(1);
    if (run == "run" || run == "2" || run == "3" || run == "5") expected += line + '\n';
  }
  EXPECT_EQ(ReadFile(dir_.Path("again.csv")), expected);
  // The replay's own picture records the same runs done.
  const auto again = RecordInPicture(ReadFile(dir_.Path("again.svg")));
  ASSERT_TRUE(std::holds_alternative<std::string>(again));
  EXPECT_NE(std::get<std::string>(again).find("\"done\":[2,3,5]"), std::string::npos);
}

// A picture's sweep is read as --sweep reads one: a value that is no finite number written
// out, or a sweep of another figure than the picture's last run, makes its record a damaged
// one, told in one line (exit status 2), and nothing runs.
TEST_F(BatchTest, ARecordedSweepIsReadAsStrictlyAsTheCommandLine) {
  ASSERT_EQ(Batch({"--sweep", "5=0.01,0.04", "--svg", "sweep.svg", "I 2-1"}).status, 0);
  const auto carried = RecordInPicture(ReadFile(dir_.Path("sweep.svg")));
  ASSERT_TRUE(std::holds_alternative<std::string>(carried));
  const std::string record = std::get<std::string>(carried);
  const std::string empty_svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>";
  struct Case {
    std::string from, to, why;
  };
  const Case cases[] = {
      {"\"0.04\"", "\"nan\"", "the sweep value \"nan\" is not a number"},
      {"\"0.04\"", "\"inf\"", "the sweep value \"inf\" is not a number"},
      {"\"0.04\"", "\"1e999\"", "the sweep value \"1e999\" is not a number"},
      {"\"0.04\"", "\"0.04%0A%1B]0;x%07\"",
       "the sweep value \"0.04\\n\\x1B]0;x\\x07\" is not a number"},
      {"\"figure\":0,\"repeated\"", "\"figure\":12,\"repeated\"",
       "it sweeps Fig. I 2-1, not the Fig. II 5-1 A of the last run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string crafted = record;
    const std::size_t at = crafted.find(c.from);
    ASSERT_NE(at, std::string::npos) << record;
    crafted.replace(at, c.from.size(), c.to);
    std::ofstream(dir_.Path("crafted.svg"), std::ios::binary) << SvgWithRecord(empty_svg, crafted);
    const Outcome replay = Batch({"--replay", "crafted.svg", "--csv", "table.csv"});
    EXPECT_EQ(replay.status, 2);
    EXPECT_EQ(replay.err,
              "cgene-batch: crafted.svg: the run record is damaged: the sweep: " + c.why + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("table.csv")));
  }
}

// One line a figure on stderr, in the catalogue's order, naming the three files written for
// it; the data file is the figure's own and its picture's record replays it.
TEST_F(BatchTest, AllWritesTheCatalogueWithItsRecords) {
  const Outcome outcome = Batch({"--seed", "5", "--all", "catalogue"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream told(outcome.err);
  std::string line;
  const std::string files = ".txt, .png, .svg";
  for (const FigureButton& button : FigureTable()) {
    SCOPED_TRACE(button.caption);
    ASSERT_TRUE(std::getline(told, line));
    const std::string start = "cgene-batch: " + std::to_string(button.code + 1) + "/" +
                              std::to_string(kFigureCount) + " " + std::string(button.caption) +
                              ": ";
    ASSERT_TRUE(line.starts_with(start + "catalogue/") && line.ends_with(files)) << line;
    const std::string stem = line.substr(start.size(), line.size() - start.size() - files.size());
    for (const char* extension : {".txt", ".png", ".svg"}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path(stem + extension))) << stem;
    }
  }
  EXPECT_FALSE(std::getline(told, line)) << "a line after the catalogue: " << line;
  std::size_t files_written = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("catalogue"))) {
    (void)entry;
    ++files_written;
  }
  EXPECT_EQ(files_written, 3u * kFigureCount);
  EXPECT_EQ(DataLinesOf("catalogue/00-I_2-1.txt"), LinesOfFigure(0));
  Batch({"--seed", "5", "--data", "direct.txt", "II 3-4"});
  Batch({"--replay", "catalogue/11-II_3-4.svg", "--data", "replayed.txt"});
  EXPECT_EQ(ReadFile(dir_.Path("catalogue/11-II_3-4.txt")), ReadFile(dir_.Path("direct.txt")));
  EXPECT_EQ(ReadFile(dir_.Path("replayed.txt")), ReadFile(dir_.Path("direct.txt")));
}

// A picture of the whole window after the figure's button, at the window's size drawn at 96
// dots an inch (15 twips a pixel), carrying the record of the run it shows.
TEST_F(BatchTest, PngIsAPictureOfTheWindow) {
  const Outcome outcome = Batch({"--png", "window.png", "I 2-1"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string png = ReadFile(dir_.Path("window.png"));
  ASSERT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n")) << png.substr(0, 8);
  // The header chunk's width and height, four bytes each, most significant first.
  const auto field = [&png](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4 && i < png.size(); ++i) {
      value = value << 8 | static_cast<unsigned char>(png[i]);
    }
    return value;
  };
  constexpr int kTwipsPerPixel = 15;
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(field(16), static_cast<std::uint32_t>(layout::kClientWidth / kTwipsPerPixel));
  EXPECT_EQ(field(20), static_cast<std::uint32_t>(layout::kClientHeight / kTwipsPerPixel));
  const auto carried = RecordInPicture(png);
  ASSERT_TRUE(std::holds_alternative<std::string>(carried)) << std::get<NoRecord>(carried).reason;
  const auto parsed = ParseRecord(std::get<std::string>(carried));
  ASSERT_TRUE(std::holds_alternative<RunRecord>(parsed)) << std::get<std::string>(parsed);
  const RunRecord& record = std::get<RunRecord>(parsed);
  EXPECT_EQ(record.figure, 0);
  EXPECT_FALSE(record.repeated);  // the button's run, no edits
  EXPECT_FALSE(record.kept);
  EXPECT_EQ(Batch({"--png", "missing/window.png", "I 2-1"}).status, 1);
}

// The programs started within its scope may run on one processor only.
class OneProcessor {
 public:
  OneProcessor() {
    sched_getaffinity(0, sizeof all_, &all_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneProcessor() { sched_setaffinity(0, sizeof all_, &all_); }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;

 private:
  cpu_set_t all_;
};

// A PNG alone is painted as the run draws, keeping no shapes: on a thread beside the run's
// where there are processors for both, else in the run's thread; with an SVG beside it, from
// the shapes kept. All give the same file, also for a drawing handed on in many parts.
TEST_F(BatchTest, APngPaintedAsDrawnIsThePngOfTheKeptShapes) {
  const std::vector<std::vector<std::string>> runs = {
      {"I 2-1"}, {"II 3-4"}, {"IV 2-3", "1=99999", "2=2", "5=0"}};
  for (const auto& run : runs) {
    std::vector<std::string> alone = {"--seed", "9", "--data", "run.txt", "--png", "alone.png"};
    std::vector<std::string> kept = {"--seed", "9",        "--data", "run.txt",
                                     "--png",  "kept.png", "--svg",  "kept.svg"};
    alone.insert(alone.end(), run.begin(), run.end());
    kept.insert(kept.end(), run.begin(), run.end());
    ASSERT_EQ(Batch(kept).status, 0) << run[0];
    const std::string data = ReadFile(dir_.Path("run.txt"));
    ASSERT_EQ(Batch(alone).status, 0) << run[0];
    EXPECT_EQ(ReadFile(dir_.Path("run.txt")), data) << run[0];
    EXPECT_EQ(ReadFile(dir_.Path("alone.png")), ReadFile(dir_.Path("kept.png"))) << run[0];
    {
      const OneProcessor one;
      ASSERT_EQ(Batch(alone).status, 0) << run[0];
    }
    EXPECT_EQ(ReadFile(dir_.Path("run.txt")), data) << run[0];
    EXPECT_EQ(ReadFile(dir_.Path("alone.png")), ReadFile(dir_.Path("kept.png"))) << run[0];
  }
}
#endif

}  // namespace
}  // namespace cgene
