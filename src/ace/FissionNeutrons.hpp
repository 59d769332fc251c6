#pragma once
// The fission neutrons of a table, from MF 1 and MF 5:
// - NU: the prompt (MT 456) and total (MT 452) neutrons per fission, each as its polynomial
//   (LNU 1: NC, the coefficients for E in MeV) or its table (LNU 2: NR, NBT, INT, NE, E in
//   MeV, nu); with both, the first word is minus the prompt array's length, the prompt array
//   follows and then the total's; with the total alone, the total's array alone. The prompt
//   array is given where MT 455 gives delayed neutrons, as the processing code gives it.
// - DNU, BDD, DNEDL, DNED: the delayed neutrons of MT 455 (DNU as a table, LNU 2), for each
//   precursor group its decay constant in 1/shake and its probability by energy (MF 5 MT 455's
//   p(E)), and its spectrum (MF 5 MT 455 LF 1) as energy distribution law 4, the locators of
//   DNEDL and DNED relative to DNED's start.
// Without MF 5 MT 455 the delayed data are left out (the processing code does the same), with
// a note: the total NU still counts the delayed neutrons.

#include <optional>
#include <string>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "ace/XssWords.hpp"

namespace xslibgen::ace {

// Empty when the material has no MF 1 MT 452; throws SectionFault for one that does not read.
XssWords nuBlock(const AceMaterial& material);

struct DelayedNeutrons {
  int groups = 0;
  XssWords dnu, bdd, dnedl, dned;
};

// Nothing when there is no MF 1 MT 455, or (with a note in `notes`) no MF 5 MT 455; throws
// TableFailure for data the table cannot hold, SectionFault for a section that does not read.
std::optional<DelayedNeutrons> delayedNeutrons(const AceMaterial& material,
                                               std::vector<std::string>& notes);

}  // namespace xslibgen::ace
