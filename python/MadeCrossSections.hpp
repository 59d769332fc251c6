#pragma once
// The cross sections Library and Tape make, through the processing's one component: a
// reaction with the others its resonance parameters make (on their one grid) or alone, at the
// temperature asked for (by default the tape's own, TEMP of section 451), from the copy of the
// material at that temperature or the hottest below it. The component keeps the grid of one
// material and one temperature at a time; asking for another material starts afresh.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "endf/SectionReadErrors.hpp"
#include "endf/TapeInMemory.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "physics/DopplerBroadening.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "processing/MaterialSections.hpp"

namespace xslibgen::python {

// A signal arrived while cross sections were being made; Python's error is set.
struct Interrupted {};

struct Temperature {
  std::optional<double> kelvin;  // nothing: the tape's own
  std::optional<double> upTo;    // the broadening limit (eV), or the default
};

// The sections of one copy of a material on a tape held in memory (a pointwise tape holds one
// a temperature).
class CopySections final : public processing::MaterialSections {
 public:
  CopySections(const TapeInMemory& tape, const MaterialInfo& copy)
      : tape_(tape), mat_(copy.mat), kelvin_(copy.temperature), sections_(copy.sections) {}
  const std::string& file() const override { return tape_.path(); }
  std::int32_t mat() const override { return mat_; }
  std::vector<SectionId> sections() override { return sections_; }
  SectionText section(const SectionId& id) override { return tape_.section(id, kelvin_); }

 private:
  const TapeInMemory& tape_;
  std::int32_t mat_;
  double kelvin_;
  std::vector<SectionId> sections_;
};

class MadeCrossSections {
 public:
  // `sections` gives the material's sections (the copy at `copyKelvin`), made anew when
  // another material or copy is asked for than the last.
  template <class MakeSections>
  Tab1Record get(const MakeSections& sections, std::int32_t mat, double copyKelvin,
                 std::int32_t mt, const physics::PointwiseOptions& options,
                 const Temperature& temperature) {
    if (!material_ || sections_->mat() != mat || copyKelvin_ != copyKelvin) {
      material_.reset();
      sections_ = sections();
      copyKelvin_ = copyKelvin;
      material_ = std::make_unique<processing::MaterialCrossSections>(*sections_);
    }
    processing::Request request;
    request.kelvin = temperature.kelvin;
    request.criteria = options.criteria;
    request.broadenTo = temperature.upTo;
    request.interrupted = options.interrupted;
    const processing::CrossSections made = material_->reaction(mt, request);
    switch (made.outcome) {
      case processing::Outcome::Made: break;
      case processing::Outcome::Interrupted: throw Interrupted{};
      case processing::Outcome::Refused:
      case processing::Outcome::Unevaluated:
      case processing::Outcome::Unsound: throw DataUnsound{made.message};
    }
    const auto at = made.tables->find(mt);
    if (at == made.tables->end()) throw SectionMissing{{mat, 3, mt}};
    return at->second;
  }

 private:
  std::unique_ptr<processing::MaterialSections> sections_;
  double copyKelvin_ = 0;
  std::unique_ptr<processing::MaterialCrossSections> material_;
};

}  // namespace xslibgen::python
