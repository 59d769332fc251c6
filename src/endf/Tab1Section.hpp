#pragma once
// An MF 3 section read as a TAB1 record: its head record, then the lines of the record up to
// the section end line, from wherever the lines come (a library through its directory, a tape
// held in memory).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "endf/SectionId.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen {

struct Tab1SectionRead {
  enum class Outcome {
    Read,
    Ended,    // the lines ended (or a read was refused: the caller's reader says which)
    Unsound,  // `message` says what does not fit
  } outcome = Outcome::Read;
  std::int64_t lines = 0;  // lines taken, the one at which it stopped included
  std::string message;
};

// `next` gives the section's lines from its first (the head record) on; each line given to
// `decode`, which may stream its points (`afterLine` sees them after each line).
using SectionLines = std::function<std::optional<std::string_view>()>;
Tab1SectionRead readTab1Section(const SectionLines& next, const SectionId& section,
                                Tab1Reader& decode, const std::function<void()>& afterLine = {});

}  // namespace xslibgen
