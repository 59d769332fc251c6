#pragma once
// The content check as a reading alongside a whole tape's (TapeInMemory): every section's
// records read by their layout as the tape passes, each fault reported where the tape keeps
// its problems.

#include "endf/TapeInMemory.hpp"

namespace xslibgen {

AlongsideReading contentCheckReading();

}  // namespace xslibgen
