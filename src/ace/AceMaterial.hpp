#pragma once
// What a table is made from: one material's sections as the evaluation gives them and its
// pointwise cross sections at the table's temperature (lin-lin on one grid, the redundant
// reactions the sums of their parts, QM in C1, QI in C2 and LR in L2 of each record, as the
// processing gives them). Every block builder reads from this alone.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

struct AceMaterial {
  std::string file;  // named in messages
  std::int32_t mat = 0;
  double za = 0, awr = 0;
  std::int32_t excitedState = 0;  // LISO
  double kelvin = 0;
  std::vector<SectionText> sections;        // MF 1 and MF 4 to 15 at least
  std::map<int, Tab1Record> crossSections;  // MF 3 at `kelvin`: MT -> eV, b

  const SectionText* section(int mf, int mt) const {
    for (const SectionText& s : sections)
      if (s.section.mf == mf && s.section.mt == mt) return &s;
    return nullptr;
  }
};

// Why a table cannot be made: the section named and what is wrong, or what is missing.
struct TableFailure {
  std::string message;
};

}  // namespace xslibgen::ace
