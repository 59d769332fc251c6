#pragma once
// What the module's readers throw, each turned into the Python exception a Python user expects
// by the bindings: a file the system refuses (OSError of its errno and name), a section the
// directory or tape does not have (KeyError of (MAT, MF, MT)), data that does not fit
// (ValueError "FILE:LINE: reason").

#include <cstdint>
#include <string>

#include "formats/SectionFinder.hpp"

namespace xslibgen::python {

struct FileRefused {
  int error;
  std::string file;
};

struct SectionMissing {
  SectionId section;
};

struct DataUnsound {
  std::string message;
};

// A signal arrived while cross sections were being made; Python's error is set.
struct Interrupted {};

}  // namespace xslibgen::python
