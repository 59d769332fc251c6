#pragma once
// The module's Library and Tape: the readers of whole libraries and tapes, each with the cross
// sections it has made kept beside it, and the library's check.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MadeCrossSections.hpp"
#include "endf/TapeInMemory.hpp"
#include "processing/MaterialSections.hpp"
#include "library/LibraryFiles.hpp"
#include "validation/CheckedReading.hpp"

namespace xslibgen::python {

class Library : public LibraryFiles {
 public:
  using LibraryFiles::LibraryFiles;
  // MF 3 with what the resonance parameters of section 2/151 give (where the material has
  // them), lin-lin by the grid's criteria, at the temperature asked for.
  Tab1Record pointwise(std::int32_t mat, std::int32_t mt, const physics::PointwiseOptions& options,
                       const Temperature& temperature) {
    return made_.get(
        [&] {
          return std::make_unique<processing::ReaderSections<Library>>(*this, libraryPath(), mat);
        },
        mat, 0.0, mt, options, temperature);
  }
  // A section of the material at `kelvin`: a library holds one copy of each, at its TEMP.
  SectionText section(const SectionId& id, std::optional<double> kelvin = std::nullopt);
  Tab1Record crossSection(std::int32_t mat, std::int32_t mt,
                          std::optional<double> kelvin = std::nullopt);
  // What xslibgen-check reports of the library (with --structure where `structureOnly`).
  std::vector<Problem> check(bool structureOnly = false) const;

 private:
  void requireTemperature(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                          std::optional<double> kelvin);
  MadeCrossSections made_;
};

class Tape : public TapeInMemory {
 public:
  explicit Tape(std::string path) : TapeInMemory(std::move(path), contentCheckReading()) {}
  // As Library's, from the copy of the material at the temperature asked for, or the hottest
  // below it (the first without a temperature, or when every copy is hotter).
  Tab1Record pointwise(std::int32_t mat, std::int32_t mt, const physics::PointwiseOptions& options,
                       const Temperature& temperature) const;
  // A section of the copy at `kelvin` (the first without one).
  SectionText section(const SectionId& id, std::optional<double> kelvin = std::nullopt) const {
    return kelvin ? TapeInMemory::section(id, *kelvin) : TapeInMemory::section(id);
  }
  Tab1Record crossSection(std::int32_t mat, std::int32_t mt,
                          std::optional<double> kelvin = std::nullopt) const {
    return kelvin ? TapeInMemory::crossSection(mat, mt, *kelvin)
                  : TapeInMemory::crossSection(mat, mt);
  }

 private:
  mutable MadeCrossSections made_;
};

}  // namespace xslibgen::python
