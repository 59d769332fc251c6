#pragma once
// One material of a pointwise tape (PENDF), from the sections of its evaluation, one copy a
// temperature:
// - MF 1 / MT 451 as the evaluation has it, with LRP 2 (MF 3 holds what MF 2 gives), TEMP and
//   the tolerance (ERROR) in its fourth record, of its text the five lines of the ENDF-6 header
//   (ZSYMAM and the dates, then the three of the sublibrary) and a line saying how it was made
//   (with one more saying how many lines of the evaluators' description are left out: the
//   processing code's heating step fails on a text of some 600 lines), and its directory
//   rewritten for the sections the tape holds;
// - MF 2 / MT 151 reduced to one range of LRU 0 (the spin and the scattering radius), so that
//   no code adds the resonances a second time;
// - MF 3 as the processing makes the whole material at that temperature (every section lin-lin
//   on one grid, the resonances added, the partial reactions broadened from the tape's own
//   temperature below the broadening limit, the redundant ones the sums of their parts, the
//   first energies of threshold reactions at their kinematic thresholds); QM, QI and LR kept;
// - MF 13, where the evaluation has it: every TAB1 record lin-lin.
// The copies are made one at a time (from several threads at once if asked) and nothing of one
// is kept once given: a tape of many temperatures takes the memory of one.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "endf/EndfLines.hpp"
#include "endf/SectionReadings.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "processing/MaterialSections.hpp"

namespace xslibgen {

struct PendfOptions {
  physics::GridCriteria criteria;
  // Several temperatures asked: a copy left as read (0 K) stands on the grid the others are
  // broadened from (made to half of errmax), so that one reconstruction serves them all.
  bool oneGrid = false;
  std::string madeBy;  // the program and version named in the text line added
};

struct PendfCopy {
  // Columns 1-75 of the copy and its end lines, in blocks to be written one after the other.
  std::vector<EndfLines> lines;
  std::string error;               // why the material cannot be made, or empty
  // Refused for resonance parameters not evaluated here, or for a fault the content check
  // finds in a section used: what --skip-unsupported leaves out.
  bool unsupported = false;
  double kelvin = 0;               // the temperature its data are at
  std::vector<std::string> notes;  // what was changed of the evaluation ("MT 16: ...")
};

class PendfMaterial {
 public:
  // `sections` are the material's sections as read from `file` (their lines, section end line
  // included, and where they start): MF 1 / 451, 2 / 151, 3 and 13 are used.
  PendfMaterial(const std::string& file, std::vector<SectionText> sections,
                const PendfOptions& options);
  // The material at `kelvin` (nothing: the temperature of the tape's data).
  PendfCopy at(std::optional<double> kelvin);

 private:
  struct Parts;
  std::string file_;
  PendfOptions options_;
  processing::SectionsInHand sections_;
  processing::MaterialCrossSections crossSections_;
  std::shared_ptr<Parts> parts_;
  std::string error_;  // why the sections do not read, or empty
  bool unsound_ = false;  // error_ is a fault the check finds in them
  std::once_flag photonsMade_;
};

}  // namespace xslibgen
