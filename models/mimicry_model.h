// The mimicry model shared by the figures of chapter IV: a parasite and its host, each
// individual carrying one of n characters. A parasite gains in proportion to the frequency of
// hosts with its own character; every Q parasite generations the host reproduces and loses in
// proportion to the mean frequency of parasites that carried its character meanwhile.
#pragma once

#include <array>
#include <string_view>

#include "run/run_context.h"

namespace cgene::mimicry {

inline constexpr int kMaxCharacters = 6;
inline constexpr std::string_view kSumMessage = "ERROR: sum of frequencies <> 1!";

// What the sheet gives for one character of one species.
struct CharacterRows {
  double frequency = 0;  // initial frequency
  double coupling = 0;   // S: the term coupled to the other species' frequency
  double own = 0;        // S': the character's coefficient of its own
  double loss = 0;       // U
};

// The quantities of a character in the order the sheets number them: 1 initial frequency,
// 2 S, 3 S', 4 U.
inline double& Quantity(CharacterRows& rows, int q) {
  switch (q) {
    case 1:
      return rows.frequency;
    case 2:
      return rows.coupling;
    case 3:
      return rows.own;
    default:
      return rows.loss;
  }
}

struct Tables {
  std::array<CharacterRows, kMaxCharacters> host{};
  std::array<CharacterRows, kMaxCharacters> parasite{};
};

// A figure's way of reading its rows into the tables of its first `characters` characters.
using TableFill = void (*)(const RunContext& run, int characters, Tables& tables);

// Runs the model: reads the run settings, n (row 3) and Q (row 4), fills the tables, checks
// that both species' initial frequencies sum to exactly 1 and follows the generations,
// plotting the cumulative parasite ("+") and host ("o") frequencies unless row 5 asks for the
// degree of mimesis ("x") alone.
void Run(RunContext& run, TableFill fill);

}  // namespace cgene::mimicry
