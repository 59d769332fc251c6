#pragma once
// What a table holds, read back from its words: the ESZ arrays, the reactions of MTR with
// their Q, TYR and cross section on the grid, and the check of its layout (every locator of
// NXS and JXS and of the cross-section blocks inside XSS and agreeing with the blocks' own
// counts). For tables of any writer; nothing here trusts a word before it is checked.

#include <cstdint>
#include <string>
#include <vector>

#include "ace/AceTable.hpp"

namespace xslibgen::ace {

// What is wrong with the table's layout, one message a fault; empty for a sound table.
std::vector<std::string> layoutProblems(const AceTable& table);

// ESZ's arrays: 0 the energies (MeV), 1 total, 2 absorption, 3 elastic, 4 heating. Empty where
// the table is too short to hold them.
std::vector<double> eszArray(const AceTable& table, int which);

struct TableReaction {
  int mt = 0;
  double q = 0;  // MeV
  int tyr = 0;
  std::int32_t firstIndex = 0;  // IE, 1-based on the grid
  std::vector<double> crossSection;  // on the whole grid, zero below IE
};

// The reactions of MTR; those whose words do not fit are left out (layoutProblems says why).
std::vector<TableReaction> tableReactions(const AceTable& table);

}  // namespace xslibgen::ace
