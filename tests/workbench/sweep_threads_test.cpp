// Workbenches on many threads at once: every run reads and writes only its own workbench, so
// what it gives is what it gives alone, and a sweep's bytes do not depend on its threads.
// Built with the thread sanitizer, these tests also prove that nothing else is shared.
#include "workbench/sweep/sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "run/message_sink.h"
#include "tests/support/figure_harness.h"
#include "workbench/figure_table.h"
#include "workbench/table/tidy_table.h"

namespace cgene {
namespace {

constexpr unsigned kThreads = 8;
// The seed of figure II 3-4, the one random figure, in every run.
constexpr std::uint32_t kSeed = 1'234'567;

// What a figure's button gives: its tidy table, its data file and its message boxes.
struct FigureOutcome {
  std::string table;
  std::string data;
  std::vector<std::string> messages;
};

FigureOutcome ClickFigure(int figure, char decimal_mark, Drawing drawing,
                          const std::string& data_path) {
  RecordingMessages messages;
  Workbench workbench(messages, drawing, decimal_mark);
  workbench.LogPoints();
  workbench.Seeds().fixed = kSeed;
  workbench.TypeOutputFileName(data_path);
  workbench.SelectFigure(static_cast<std::int16_t>(figure));
  return {TidyTableOf(workbench), testing::ReadFile(data_path), messages.texts};
}

// Half the threads write a decimal comma, and half of each half keep their drawing.
char DecimalMarkOf(unsigned thread) {
  return thread % 2 == 0 ? '.' : ',';
}
Drawing DrawingOf(unsigned thread) {
  return thread % 4 < 2 ? Drawing::kKept : Drawing::kLeftOut;
}

TEST(WorkbenchesOnThreads, EveryFigureGivesWhatItGivesAlone) {
  testing::TempDir dir;
  std::array<std::vector<FigureOutcome>, 2> alone;  // by decimal mark: '.', then ','
  for (unsigned mark = 0; mark < 2; ++mark) {
    for (int figure = 0; figure < kFigureCount; ++figure) {
      alone[mark].push_back(
          ClickFigure(figure, DecimalMarkOf(mark), Drawing::kLeftOut, dir.Path("alone.txt")));
    }
  }

  std::vector<std::vector<FigureOutcome>> together(kThreads,
                                                   std::vector<FigureOutcome>(kFigureCount));
  {
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        const std::string path = dir.Path("thread-" + std::to_string(t) + ".txt");
        // Each thread starts at another place in the catalogue, so that different figures
        // run side by side.
        for (int i = 0; i < kFigureCount; ++i) {
          const int figure = (i + static_cast<int>(t) * 4) % kFigureCount;
          together[t][static_cast<std::size_t>(figure)] =
              ClickFigure(figure, DecimalMarkOf(t), DrawingOf(t), path);
        }
      });
    }
  }

  for (unsigned t = 0; t < kThreads; ++t) {
    for (int figure = 0; figure < kFigureCount; ++figure) {
      const FigureOutcome& expected = alone[t % 2][static_cast<std::size_t>(figure)];
      const FigureOutcome& got = together[t][static_cast<std::size_t>(figure)];
      const auto where = ::testing::Message() << FigureCaption(figure) << " on thread " << t;
      EXPECT_FALSE(expected.data.empty()) << where;
      EXPECT_TRUE(got.table == expected.table) << where;
      EXPECT_TRUE(got.data == expected.data) << where;
      EXPECT_EQ(got.messages, expected.messages) << where;
    }
  }
}

SweepPlan PlanOf(int figure, std::vector<RowEdit> edits, std::vector<std::string> sweeps) {
  SweepPlan plan{.figure = figure, .edits = std::move(edits), .rows = {}};
  for (const std::string& sweep : sweeps) {
    plan.rows.push_back(std::get<SweptRow>(ParseSweptRow(sweep)));
  }
  EXPECT_EQ(SweepPlanRefused(plan), std::nullopt);
  return plan;
}

SweepResult Swept(const SweepPlan& plan, SweepSettings settings) {
  auto result = RunSweep(plan, settings);
  EXPECT_TRUE(std::holds_alternative<SweepResult>(result)) << std::get<std::string>(result);
  return std::get<SweepResult>(std::move(result));
}

TEST(SweepOnThreads, GivesTheSameBytesOnOneThreadAndOnEight) {
  struct Case {
    const char* name;
    SweepPlan plan;
  };
  const Case cases[] = {
      {"I 2-1, S of curve 1", PlanOf(0, {}, {"5=0:0.05:96"})},
      {"I 2-1, a grid of Y(0) and S of curve 2, on a longer run",
       PlanOf(0, {{1, "2000"}}, {"4=0.01:0.5:8", "6=0:0.01:8"})},
      {"II 3-4, random, one seed for every run", PlanOf(11, {}, {"7=0.1:1:40"})},
  };
  for (const Case& c : cases) {
    for (const char mark : {'.', ','}) {
      const SweepResult one = Swept(c.plan, {.jobs = 1, .decimal_mark = mark, .seed = kSeed});
      const SweepResult eight = Swept(c.plan, {.jobs = 8, .decimal_mark = mark, .seed = kSeed});
      const auto where = ::testing::Message() << c.name << ", decimal mark " << mark;
      EXPECT_FALSE(one.cancelled || eight.cancelled) << where;
      EXPECT_TRUE(SweepTable(eight, mark) == SweepTable(one, mark)) << where;
      std::string written;
      Swept(c.plan, {.jobs = 8,
                     .decimal_mark = mark,
                     .seed = kSeed,
                     .table = [&written](std::string_view piece) { written += piece; }});
      EXPECT_TRUE(written == SweepTable(one, mark)) << where << ", written as the runs finish";
      EXPECT_EQ(eight.seed, one.seed) << where;
      ASSERT_EQ(eight.runs.size(), one.runs.size()) << where;
      for (std::size_t k = 0; k < one.runs.size(); ++k) {
        EXPECT_EQ(eight.runs[k].messages, one.runs[k].messages) << where << ", run " << k + 1;
      }
    }
  }
}

// Cancels the sweep from a thread of its own once a few runs are done, while others are
// under way.
class CancelFromAnotherThread final : public SweepProgress {
 public:
  static constexpr std::size_t kRunsBeforeCancel = 4;

  CancelFromAnotherThread()
      : canceller_([this] {
          for (std::size_t done = done_; done < kRunsBeforeCancel; done = done_) done_.wait(done);
          cancelled_ = true;
        }) {}
  // A sweep that ended before it was cancelled lets the canceller go.
  ~CancelFromAnotherThread() override {
    done_ = kRunsBeforeCancel;
    done_.notify_all();
  }

  void RunDone(std::size_t done, std::size_t) override {
    done_ = done;
    done_.notify_all();
  }
  bool Cancelled() override { return cancelled_; }

 private:
  std::atomic<std::size_t> done_ = 0;
  std::atomic<bool> cancelled_ = false;
  std::jthread canceller_;  // last: it stops before what it reads
};

std::string TableOfRun(const SweepRun& run) {
  TidyTable table;
  table.AddRun("figure", "run", {}, run.points);
  return table.Take();
}

TEST(SweepOnThreads, CancelledFromAnotherThreadKeepsOnlyWholeRuns) {
  // Runs of a few hundred thousand points, each asked often whether to go on.
  const SweepPlan plan = PlanOf(0, {{1, "40000"}}, {"5=0.001:0.05:64"});
  CancelFromAnotherThread progress;
  const SweepResult cancelled = Swept(plan, {.jobs = 8, .seed = kSeed, .progress = &progress});
  EXPECT_TRUE(cancelled.cancelled);

  std::size_t finished = 0;
  for (std::size_t k = 0; k < cancelled.runs.size(); ++k) {
    const SweepRun& run = cancelled.runs[k];
    if (!run.finished) {
      EXPECT_TRUE(run.points.log.Points().empty()) << "run " << k + 1;
      continue;
    }
    ++finished;
    // A finished run is the whole run, as a sweep of it alone gives it.
    SweepPlan alone = plan;
    alone.rows[0].values = {plan.rows[0].values[k]};
    const SweepResult whole = Swept(alone, {.jobs = 1, .seed = kSeed});
    EXPECT_TRUE(TableOfRun(run) == TableOfRun(whole.runs[0])) << "run " << k + 1;
    EXPECT_EQ(run.messages, whole.runs[0].messages) << "run " << k + 1;
  }
  EXPECT_GE(finished, CancelFromAnotherThread::kRunsBeforeCancel);
  EXPECT_LT(finished, cancelled.runs.size());
}

}  // namespace
}  // namespace cgene
