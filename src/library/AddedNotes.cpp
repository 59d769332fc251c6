#include "library/AddedNotes.hpp"

#include <array>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/LineColumns.hpp"
#include "io/FieldCodec.hpp"
#include "library/TapeWriter.hpp"

namespace xslibgen {
namespace {

std::string padded(std::string_view text) {
  std::string line(text);
  line.resize(kCopiedColumns, ' ');
  return line;
}

const std::array<std::string, kAddedNoteLines>& addedLines() {
  static const std::array<std::string, kAddedNoteLines> lines = {padded(""),
                                                                 std::string(kCopiedColumns, '#'),
                                                                 padded(kFirstNoteText),
                                                                 padded(kSecondNoteText),
                                                                 std::string(kCopiedColumns, '#'),
                                                                 padded("")};
  return lines;
}

constexpr int kCountField = 5;  // NWD on line 4, NC on a directory line

}  // namespace

std::string_view addedNoteColumns(int k) { return addedLines()[static_cast<std::size_t>(k)]; }

void AddedNotes::look(std::int64_t k, std::string_view line) {
  if (k == descriptive::kCountsLine) {
    const auto nwd = readIntegerField(line, descriptive::kNwdField);
    // An NWD that cannot be read becomes -1, which is below six, so no line is compared and
    // present() stays false.
    nwd_ = nwd ? *nwd : -1;
    matched_ = 0;
    return;
  }
  if (nwd_ < kAddedNoteLines) return;
  // The block is the last six text lines: with NWD 10 it starts 4 lines after the first text line.
  const std::int64_t first = descriptive::kFirstTextLine + nwd_ - kAddedNoteLines;
  if (k < first || k >= first + kAddedNoteLines) return;
  const int which = static_cast<int>(k - first);
  // Lines a tape carries shorter than 66 columns read as blank-filled.
  std::string columns(line.substr(0, kCopiedColumns));
  columns.resize(kCopiedColumns, ' ');
  // matched_ is also the index expected next. After one mismatch the later lines run ahead of it,
  // so the count cannot reach six.
  if (which == matched_ && columns == addedNoteColumns(which)) ++matched_;
}

AddedNotes::Action AddedNotes::action(std::int64_t k) const {
  if (!present()) return Action::Keep;
  const std::int64_t first = descriptive::kFirstTextLine + nwd_ - kAddedNoteLines;
  // The directory line is located with NWD as read, the six included, since k numbers the lines
  // before the drop.
  if (k == descriptive::kCountsLine || k == descriptive::firstDirectoryLine(nwd_))
    return Action::LowerCount;
  if (k >= first && k < first + kAddedNoteLines) return Action::Drop;
  return Action::Keep;
}

std::optional<std::string> withCountLowered(std::string_view line) {
  const auto count = readIntegerField(line, kCountField);
  if (!count) return std::nullopt;
  std::string columns(line.substr(0, kCopiedColumns));
  columns.resize(kCopiedColumns, ' ');
  const Columns field = endfField(kCountField);
  // A count of 106 becomes 100; the other columns stay as they were read.
  putInteger(columns.data() + field.first, *count - kAddedNoteLines, field.width);
  return columns;
}

}  // namespace xslibgen
