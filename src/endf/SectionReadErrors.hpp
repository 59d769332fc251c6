#pragma once
// What the readers of whole tapes and libraries throw: a file the system refuses (its errno
// and name), a section the directory or tape does not have, data that does not fit
// ("FILE:LINE: reason"). A tool reports each in its words; the Python module turns each into
// the exception a Python user expects (OSError, KeyError, ValueError).

#include <cstdint>
#include <string>

#include "endf/SectionId.hpp"

namespace xslibgen {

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

}  // namespace xslibgen
