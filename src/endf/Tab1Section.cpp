/*
 * Drives a Tab1Reader over one section taken line by line from a callback. The head record is
 * counted but not decoded; the lines after it go to the decoder until the section end line. The
 * outcome separates lines that ran out from lines that do not fit, and the line count lets the
 * caller place the fault.
 */
#include "endf/Tab1Section.hpp"

#include "endf/LineColumns.hpp"

namespace xslibgen {

Tab1SectionRead readTab1Section(const SectionLines& next, const SectionId& section,
                                Tab1Reader& decode, const std::function<void()>& afterLine) {
  Tab1SectionRead read;
  const auto unsound = [&read](std::string message) {
    read.outcome = Tab1SectionRead::Outcome::Unsound;
    read.message = std::move(message);
    return read;
  };
  // The head record [ZA, AWR, 0, 0, 0, 0], then the TAB1 record.
  if (!next()) {
    read.outcome = Tab1SectionRead::Outcome::Ended;
    return read;
  }
  ++read.lines;
  Tab1Reader::Status status = Tab1Reader::Status::NeedsMore;
  constexpr std::size_t kTagWidth = 9;  // MAT, MF, MT
  std::string firstTag;
  for (;;) {
    const auto record = next();
    if (!record) {
      read.outcome = Tab1SectionRead::Outcome::Ended;
      return read;
    }
    ++read.lines;
    // A line whose columns 67-75 are those of the record's first line is one more of it.
    const bool likeFirst = !firstTag.empty() && record->size() >= kCopiedColumns + kTagWidth &&
                           record->substr(kCopiedColumns, kTagWidth) == firstTag;
    // A line with the same nine characters as one already checked needs no parsing of its
    // identifiers; any other is parsed, and the section end line is found here.
    if (!likeFirst) {
      const std::optional<LineId> id = readLineId(*record);
      const bool ofSection = id && id->mat == section.mat && id->mf == section.mf;
      if (ofSection && kindOf(*id) == LineKind::SectionEnd) break;
      if (!ofSection || id->mt != section.mt) return unsound("the section has no section end line");
      if (firstTag.empty() && record->size() >= kCopiedColumns + kTagWidth)
        firstTag.assign(record->substr(kCopiedColumns, kTagWidth));
    }
    status = decode.line(*record);
    if (status == Tab1Reader::Status::Failed) return unsound(decode.error());
    if (afterLine) afterLine();
  }
  // The section end came before the last point, so error() names the part that was cut short.
  if (status != Tab1Reader::Status::Complete) return unsound(decode.error());
  return read;
}

}  // namespace xslibgen
