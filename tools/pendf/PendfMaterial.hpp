#pragma once
// One material of a pointwise tape (PENDF), from the sections of its evaluation, at each
// temperature asked for (one material a temperature, in rising order):
// - MF 1 / MT 451 as the evaluation has it, with LRP 2 (MF 3 holds what MF 2 gives), TEMP and
//   the tolerance (ERROR) in its fourth record, a line of text saying how it was made, and its
//   directory rewritten for the sections the tape holds;
// - MF 2 / MT 151 reduced to one range of LRU 0 (the spin and the scattering radius), so that
//   no code adds the resonances a second time;
// - MF 3: every section made lin-lin within the tolerance, the cross sections the resonance
//   parameters give added (on the material's one grid), the partial cross sections open below
//   the broadening limit Doppler broadened, and the redundant reactions made the sums of their
//   parts at every energy of their grid; QM, QI and LR kept;
// - MF 13, where the evaluation has it: every TAB1 record lin-lin.

#include <cstdint>
#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "physics/PointwiseCrossSection.hpp"

namespace xslibgen {

struct PendfOptions {
  std::vector<double> temperatures = {0.0};  // K, rising
  physics::GridCriteria criteria;
  std::string madeBy;  // the program and version named in the text line added
};

struct PendfMaterial {
  std::vector<std::string> lines;  // columns 1-75, every temperature's copy and its end lines
  std::string error;               // why the material cannot be made, or empty
  bool unsupported = false;        // refused for resonance parameters not evaluated here
};

// `sections` are the material's sections as read from `file` (their lines, section end line
// included, and where they start): MF 1 / 451, 2 / 151, 3 and 13 are used.
PendfMaterial makePendfMaterial(const std::string& file, const std::vector<SectionText>& sections,
                                const PendfOptions& options);

}  // namespace xslibgen
