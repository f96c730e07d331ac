// cgene-batch's command line is told in four places: --help, the manual page that help2man
// makes of it, the README's synopsis and that of the manual in docs/. Each must show every
// option of the parser's table.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_arguments.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using batch::kOptions;
using batch::Option;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// An option as --help and the manual page write it: its name, then the name of its value.
std::string Said(const Option& option) {
  return std::string(option.name) + (option.value.empty() ? "" : " ") + std::string(option.value);
}

// What the program prints on its standard output when called with --help.
std::string Help() {
  const std::unique_ptr<FILE, int (*)(FILE*)> program(
      ::popen("'" CGENE_BATCH_PROGRAM "' --help", "r"), ::pclose);
  std::string out;
  if (!program) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, program.get())) > 0;) {
    out.append(buffer, got);
  }
  return out;
}

// One form a line, each word parted from the next by one space.
std::string OneSpaced(const std::string& form) {
  std::istringstream words(form);
  std::string spaced;
  for (std::string word; words >> word;) spaced += (spaced.empty() ? "" : " ") + word;
  return spaced;
}

// The synopsis of --help: its "Usage:" line and the "or:" lines after it, without the prefix.
std::vector<std::string> HelpForms(const std::string& help) {
  std::vector<std::string> forms;
  for (const std::string& line : Lines(help)) {
    const std::string prefix = forms.empty() ? "Usage: " : "  or:  ";
    if (!line.starts_with(prefix)) break;
    forms.push_back(OneSpaced(line.substr(prefix.size())));
  }
  return forms;
}

// The block of forms of a Markdown document: the first code block under its heading; a line
// that does not start with the program's name goes on with the form before it.
std::vector<std::string> DocumentForms(const std::string& document, const std::string& heading) {
  const std::size_t section = document.find("\n" + heading + "\n");
  const std::size_t begin = document.find("```\n", section);
  const std::size_t end = document.find("\n```", begin + 4);
  std::vector<std::string> forms;
  if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) {
    return forms;
  }
  for (const std::string& line : Lines(document.substr(begin + 4, end - begin - 4))) {
    if (line.starts_with("cgene-batch ") || forms.empty()) {
      forms.push_back(OneSpaced(line));
    } else {
      forms.back() += " " + OneSpaced(line);
    }
  }
  return forms;
}

// The options that the forms name, their brackets and bars left out.
std::set<std::string> NamedOptions(const std::vector<std::string>& forms) {
  std::set<std::string> names;
  for (const std::string& form : forms) {
    std::istringstream words(form);
    for (std::string word; words >> word;) {
      const std::size_t begin = word.find_first_not_of("[|");
      if (begin == std::string::npos || word.compare(begin, 2, "--") != 0) continue;
      names.insert(word.substr(begin, word.find_first_of("]|", begin) - begin));
    }
  }
  return names;
}

// A line of roff as a reader sees it: without font changes and spacing escapes, "\-" as "-".
std::string Plain(std::string_view roff) {
  std::string plain;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] != '\\' || i + 1 == roff.size()) {
      plain += roff[i];
    } else if (roff[i + 1] == 'f' && i + 2 < roff.size()) {
      i += 2;
    } else if (roff[i + 1] == ',' || roff[i + 1] == '/' || roff[i + 1] == '&') {
      ++i;
    } else if (roff[i + 1] == '-') {
      plain += '-';
      ++i;
    } else {
      plain += roff[i];
    }
  }
  return plain;
}

const std::string& HelpText() {
  static const std::string text = Help();
  return text;
}

const std::string& ManualPage() {
  static const std::string page = testing::ReadFile(CGENE_BATCH_MANUAL_PAGE);
  return page;
}

TEST(CommandLineDocumentation, HelpDescribesEveryOptionOnceAndItsSynopsisNamesThemAll) {
  std::set<std::string> table;
  for (const Option& option : kOptions) {
    table.emplace(option.name);
    // An entry of the option list: the option and its value, then two spaces or the line's end.
    const std::string entry = "  " + Said(option);
    int entries = 0;
    for (const std::string& line : Lines(HelpText())) {
      entries += line == entry || line.starts_with(entry + "  ");
    }
    EXPECT_EQ(entries, 1) << entry;
  }
  EXPECT_EQ(NamedOptions(HelpForms(HelpText())), table);
}

TEST(CommandLineDocumentation, ManualPageListsEveryOptionWithItsValueAndEveryForm) {
  ASSERT_FALSE(ManualPage().empty()) << CGENE_BATCH_MANUAL_PAGE;
  const std::vector<std::string> lines = Lines(ManualPage());
  std::set<std::string> entries;
  std::size_t forms = 0;
  std::string section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH ")) section = lines[i].substr(4);
    if (lines[i] == ".TP" && i + 1 < lines.size()) entries.insert(Plain(lines[i + 1]));
    // help2man starts each form of the synopsis with the program's name in bold.
    forms += section == "SYNOPSIS" && lines[i] == ".B cgene-batch";
  }
  for (const Option& option : kOptions) EXPECT_TRUE(entries.contains(Said(option))) << option.name;
  EXPECT_EQ(forms, HelpForms(HelpText()).size());
}

TEST(CommandLineDocumentation, SynopsesOfTheReadmeAndTheManualAreTheSynopsisOfHelp) {
  const std::vector<std::string> forms = HelpForms(HelpText());
  ASSERT_FALSE(forms.empty());
  EXPECT_EQ(DocumentForms(testing::ReadFile(CGENE_README), "## cgene-batch"), forms)
      << CGENE_README;
  EXPECT_EQ(DocumentForms(testing::ReadFile(CGENE_BATCH_MANUAL), "## Synopsis"), forms)
      << CGENE_BATCH_MANUAL;
}

TEST(CommandLineOptions, ParserKnowsEveryOptionOfTheTable) {
  for (const Option& option : kOptions) {
    std::vector<std::string> args = {std::string(option.name)};
    if (!option.value.empty()) args.emplace_back("1");
    const auto parsed = batch::ParseBatchArguments(args);
    if (const auto* error = std::get_if<batch::UsageError>(&parsed)) {
      EXPECT_FALSE(error->explanation.starts_with("unknown option")) << option.name;
    }
  }
}

}  // namespace
}  // namespace cgene
