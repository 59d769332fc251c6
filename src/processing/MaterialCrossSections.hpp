#pragma once
// A material's pointwise cross sections at a temperature, from any tape or library: what every
// front end (the plot, the PENDF tool, the Python module, the transport tables) asks for, made
// one way.
//
//   ReaderSections<TapeInMemory> sections(tape, tape.path(), 2631);
//   MaterialCrossSections material(sections);
//   CrossSections made = material.all({.kelvin = 600.0});
//   if (made.outcome == Outcome::Made) use(*made.tables);
//
// What it does, in order:
// - judges each section it reads as the content check does (validation/SectionsCheck): a fault
//   there is the outcome Unsound, and nothing is made of it;
// - reads section 451 (AWR, and TEMP: the temperature the tape's data are at), section 2/151
//   (the resonance parameters, where there are any) and the MF 3 sections asked for, a
//   threshold reaction's first energy moved up to its kinematic threshold where it lies below
//   (processing/KinematicThreshold);
// - makes them lin-lin on one grid, with what the parameters give added, within the grid's
//   criteria (physics/PointwiseCrossSection; with half of errmax where they are to be
//   broadened, so that the broadened grid is within errmax of the exact broadened curve);
// - at a temperature above the tape's, Doppler broadens them from the tape's temperature by the
//   difference, up to the broadening limit (given, or the processing codes' default: the top
//   of the resolved range, else the start of the unresolved, else the lower of 6.5 MeV and the
//   first threshold; on a pointwise tape, LRP 2 with section 2/151 reduced to the scattering
//   radius, the top of that range, where the tape was broadened up to when it was made, so
//   that broadening it again is broadening it once); a temperature below the tape's is
//   refused, one equal to it left as read;
// - for the whole material, broadens the partial reactions and makes the redundant ones (MT 1,
//   3, 4, 16, 18, 27, 101, 103-107) the sums of their parts at every energy, as a pointwise tape
//   holds them.
// It keeps the 0 K (tape-temperature) grid of the last reactions and criteria asked and the
// last temperature made, no more: memory for one material and one temperature at a time, so
// many temperatures in a row cost no more than one. Safe to ask from several threads at once.
// What the reader throws (FileRefused, SectionMissing, DataUnsound) passes through; what the
// making finds is the outcome.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Record.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "processing/MaterialSections.hpp"

namespace xslibgen::processing {

struct Request {
  std::optional<double> kelvin;  // the temperature asked for; nothing: the tape's own
  physics::GridCriteria criteria;
  std::optional<double> broadenTo;  // eV; nothing: the default broadening limit
  // Asked now and then; true ends the making as interrupted.
  std::function<bool()> interrupted;
  // Refuse a material with resonance parameters of a formalism not evaluated here (instead of
  // leaving them out with a note): a pointwise tape must hold what the evaluation gives.
  bool refuseUnevaluated = false;
};

enum class Outcome {
  Made,
  Refused,      // data that does not fit, or a temperature below the tape's: `message` says
  Unevaluated,  // resonance parameters not evaluated here, with `refuseUnevaluated`
  Unsound,      // a section read has a fault the content check finds: `message` names its line
  Interrupted,
};

// How the tables were broadened.
struct Broadening {
  double fromKelvin = 0, toKelvin = 0;
  double upTo = 0;  // eV
  double awr = 0;
};

using Tables = std::map<int, Tab1Record>;  // MT -> lin-lin TAB1 record (QM, QI, LR kept)

struct CrossSections {
  Outcome outcome = Outcome::Made;
  std::string message;  // why nothing was made ("FILE: MAT n: reason"), or empty
  std::string reason;   // the same without "FILE: MAT n: " where it has it
  std::shared_ptr<const Tables> tables;  // when made
  // What the resonance parameters added, by MT (one note a range), where they did.
  std::map<int, std::vector<std::string>> notes;
  // What was changed of MF 3 as read, by MT: a first energy moved to the kinematic threshold.
  std::map<int, std::string> changes;
  double tapeKelvin = 0;                // TEMP of section 451
  double upTo = 0;  // eV: the broadening limit, where the tables are (or would be) broadened to
  std::optional<Broadening> broadened;  // when the tables were broadened
  // How the broadening went other than asked (just above the tape's temperature: its limit
  // lowered, or nothing broadened), or empty.
  std::string broadeningNote;
};

class MaterialCrossSections {
 public:
  // `sections` must outlive this.
  explicit MaterialCrossSections(MaterialSections& sections) : sections_(sections) {}

  // Every MF 3 reaction of the material on one grid, at the temperature asked: the partial
  // reactions broadened, the redundant ones the sums of their parts.
  CrossSections all(const Request& request);
  // The reactions named (MF 3 MTs of the material) on one grid, each broadened as it is.
  CrossSections reactions(const std::set<int>& mts, const Request& request);
  // One reaction as it is made alone: with the others the resonance parameters make (on their
  // grid) where they make it, else by itself.
  CrossSections reaction(int mt, const Request& request);

  // What the tape says of the material (read once): TEMP of section 451, the resonance
  // parameters that are there (nothing without section 2/151), why they do not read.
  double tapeKelvin();
  const std::optional<ResonanceParameters>& parameters();
  const std::string& parameterTrouble();

 private:
  struct Facts {
    double awr = 0, kelvin = 0;
    std::int32_t lrp = 0;  // of section 451's head record
    std::optional<ResonanceParameters> parameters;
    std::string parameterTrouble;  // why section 2/151 does not read, or empty
    std::string descriptiveFault;  // what the check finds in section 1/451's records, or empty
    SectionText descriptive;       // section 1/451, beside which the others are judged
    std::vector<int> crossSections;  // MTs of MF 3
  };
  // The tables at the tape's temperature, and what made them.
  struct Cold {
    std::set<int> mts;
    physics::GridCriteria criteria;
    CrossSections made;
  };
  // The last tables made from those (broadened, or summed).
  struct Warm {
    std::set<int> mts;
    physics::GridCriteria criteria;
    double kelvin = 0;
    std::optional<double> broadenTo;
    bool whole = false;
    CrossSections made;
  };

  CrossSections make(const std::set<int>& mts, bool whole, const Request& request);
  CrossSections cold(const std::set<int>& mts, const Request& request);
  const Facts& facts();
  // The first threshold of the material's MF 3 sections, read once.
  std::optional<double> firstThreshold();
  double broadeningLimit(const Request& request);
  CrossSections failed(Outcome outcome, const std::string& reason) const;
  std::string where() const;
  // "FILE:LINE: message", for a fault the check found at that line.
  std::string placed(std::int64_t line, const std::string& message) const;

  MaterialSections& sections_;
  std::mutex reading_;  // the reader is used by one thread at a time
  std::optional<Facts> facts_;
  std::optional<std::optional<double>> firstThreshold_;
  // The MF 3 tables read for the first threshold, each handed to the grid once instead of
  // being read again; kept only before the first grid is made (both under reading_).
  std::map<int, Tab1Record> readAhead_;
  bool gridMade_ = false;
  std::mutex cache_;
  std::optional<Cold> cold_;
  std::optional<Warm> warm_;
};

}  // namespace xslibgen::processing
