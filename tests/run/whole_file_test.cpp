// The writer of every table and picture: what stands at the path decides how it is written,
// and its temporary file is known to the program until it takes the name.
#include "run/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "run/temporary_files.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::ReadFile;
using testing::TempDir;

bool IsRegularFile(const std::string& path) {
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
}

std::size_t EntriesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

// Nothing, a regular file, a link to one and a link to nothing: each path ends up a regular
// file of the new bytes, nothing is left beside it, and the file a link led to stays as it was.
TEST(WholeFileTest, FilesAndLinksToFilesAreReplacedWhole) {
  TempDir dir;
  {
    std::ofstream(dir.Path("old")) << "an old file";
    std::ofstream(dir.Path("target")) << "a file a link leads to";
  }
  std::filesystem::create_symlink("target", dir.Path("link to a file"));
  std::filesystem::create_symlink("absent", dir.Path("link to nothing"));
  for (const std::string name : {"new", "old", "link to a file", "link to nothing"}) {
    EXPECT_EQ(WriteWholeFile(dir.Path(name), "the new bytes"), "") << name;
    EXPECT_TRUE(IsRegularFile(dir.Path(name))) << name;
    EXPECT_EQ(ReadFile(dir.Path(name)), "the new bytes") << name;
  }
  EXPECT_EQ(ReadFile(dir.Path("target")), "a file a link leads to");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("absent")));
  EXPECT_EQ(EntriesIn(dir.Dir()), 5u);
}

// A maker that gives up halfway, by throwing, leaves the file as it was and nothing beside it.
TEST(WholeFileTest, AMakerThatGivesUpLeavesTheFileAsItWas) {
  struct GaveUp {};
  TempDir dir;
  std::ofstream(dir.Path("old")) << "an old file";
  EXPECT_THROW(WriteWholeFile(dir.Path("old"),
                              [](const PieceWriter& write) {
                                write("half of a new file");
                                throw GaveUp{};
                              }),
               GaveUp);
  EXPECT_EQ(ReadFile(dir.Path("old")), "an old file");
  EXPECT_EQ(EntriesIn(dir.Dir()), 1u);
}

// A pipe reached through a link is written as it stands: its reader gets the bytes, and the
// link and the pipe stay. A pipe that nothing reads fails at once, and a folder is never
// touched.
TEST(WholeFileTest, PipesAreWrittenAsTheyStandAndFoldersNever) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("pipe", dir.Path("link to a pipe"));
  std::filesystem::create_directory(dir.Path("folder"));
  std::filesystem::create_directory_symlink("folder", dir.Path("link to a folder"));

  EXPECT_EQ(WriteWholeFile(dir.Path("link to a pipe"), "x"),
            "it is a named pipe that nothing reads");

  const int reader = ::open(dir.Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteWholeFile(dir.Path("link to a pipe"),
                           [](const PieceWriter& write) {
                             write("through ");
                             write("the pipe");
                           }),
            "");
  char read[32] = {};
  EXPECT_EQ(::read(reader, read, sizeof read), 16);
  EXPECT_EQ(std::string(read), "through the pipe");
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link to a pipe")));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.Path("pipe")));

  for (const std::string name : {"folder", "link to a folder"}) {
    EXPECT_EQ(WriteWholeFile(dir.Path(name), "x"), std::strerror(EISDIR)) << name;
  }
  EXPECT_EQ(EntriesIn(dir.Path("folder")), 0u);
  EXPECT_EQ(EntriesIn(dir.Dir()), 4u);
}

// While a file is written beside its name, it is marked temporary, and the removal that a
// signal's handler makes takes it away; once it has its name it is marked no more.
TEST(WholeFileTest, TheFileBesideTheNameIsTemporaryUntilItTakesTheName) {
  TempDir dir;
  std::size_t entries_while_written = 0;
  EXPECT_EQ(WriteWholeFile(dir.Path("table.csv"),
                           [&](const PieceWriter& write) {
                             write("half");
                             entries_while_written = EntriesIn(dir.Dir());
                             RemoveTemporaryFiles();
                             write(" more");
                           }),
            std::strerror(ENOENT));  // the rename finds the file beside it gone
  EXPECT_EQ(entries_while_written, 1u);
  EXPECT_EQ(EntriesIn(dir.Dir()), 0u);

  EXPECT_EQ(WriteWholeFile(dir.Path("table.csv"), "whole"), "");
  RemoveTemporaryFiles();
  EXPECT_EQ(ReadFile(dir.Path("table.csv")), "whole");
}

}  // namespace
}  // namespace cgene
