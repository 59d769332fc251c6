#pragma once
// The module's Library and Tape: the readers of whole libraries and tapes, each with the cross
// sections it has made kept beside it, and the library's check.

#include <cstdint>
#include <string>
#include <vector>

#include "MadeCrossSections.hpp"
#include "endf/TapeInMemory.hpp"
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
    return made_.get(*this, libraryPath(), mat, mt, options, temperature);
  }
  // What xslibgen-check reports of the library (with --structure where `structureOnly`).
  std::vector<Problem> check(bool structureOnly = false) const;

 private:
  MadeCrossSections made_;
};

class Tape : public TapeInMemory {
 public:
  explicit Tape(std::string path) : TapeInMemory(std::move(path), contentCheckReading()) {}
  Tab1Record pointwise(std::int32_t mat, std::int32_t mt, const physics::PointwiseOptions& options,
                       const Temperature& temperature) const {
    return made_.get(*this, path(), mat, mt, options, temperature);
  }

 private:
  mutable MadeCrossSections made_;
};

}  // namespace xslibgen::python
