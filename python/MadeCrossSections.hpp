#pragma once
// The cross sections Library and Tape make, through the processing's one component: a
// reaction with the others its resonance parameters make (on their one grid) or alone, at the
// temperature asked for (by default the tape's own, TEMP of section 451). The component keeps
// the grid of one material and one temperature at a time; asking for another material starts
// afresh.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "endf/SectionReadErrors.hpp"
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

class MadeCrossSections {
 public:
  // `reader` gives materials() and section(); `file` names it in errors.
  template <class Reader>
  Tab1Record get(Reader& reader, const std::string& file, std::int32_t mat, std::int32_t mt,
                 const physics::PointwiseOptions& options, const Temperature& temperature) {
    if (!material_ || sections_->mat() != mat) {
      material_.reset();
      sections_ = std::make_unique<processing::ReaderSections<Reader>>(reader, file, mat);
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
      case processing::Outcome::Unevaluated: throw DataUnsound{made.message};
    }
    const auto at = made.tables->find(mt);
    if (at == made.tables->end()) throw SectionMissing{{mat, 3, mt}};
    return at->second;
  }

 private:
  std::unique_ptr<processing::MaterialSections> sections_;
  std::unique_ptr<processing::MaterialCrossSections> material_;
};

}  // namespace xslibgen::python
