/*
 * Lays out lines of a standard ENDF-6 tape: text padded or cut to 75 columns, then a sequence
 * number and the line end. Lines gather in a buffer that goes to the output whenever it is full
 * enough, so the caller must call flush() at the end to send the rest. The running number is kept
 * between lines and starts again after each end line.
 */
#include "extract/StandardTape.hpp"

#include "formats/LineColumns.hpp"

namespace xslibgen {
namespace {

constexpr std::size_t kNsWidth = 5;

// NS right-justified in 5 columns.
void appendNs(std::string& out, std::int32_t ns) {
  char digits[kNsWidth];
  // Filled from the right, with blanks once the number is used up: 12 gives three blanks and 12.
  // The last column takes a digit even for 0.
  for (std::size_t k = kNsWidth; k-- > 0;) {
    digits[k] = ns > 0 || k == kNsWidth - 1 ? static_cast<char>('0' + ns % 10) : ' ';
    ns /= 10;
  }
  out.append(digits, kNsWidth);
}

}  // namespace

void StandardTape::endLine(std::int32_t ns) {
  appendNs(buffer_, ns);
  buffer_ += lineEnd_;
  if (buffer_.size() >= kFlushSize) flush();
}

void StandardTape::put(std::string_view line, std::int32_t ns) {
  const std::string_view text = line.substr(0, kTextColumns);
  buffer_ += text;
  buffer_.append(kTextColumns - text.size(), ' ');
  endLine(ns);
}

void StandardTape::putColumns(std::string_view columns66, std::string_view line, std::int32_t ns) {
  const std::string_view text = columns66.substr(0, kCopiedColumns);
  buffer_ += text;
  buffer_.append(kCopiedColumns - text.size(), ' ');
  // A line that stops before column 67 has no tag, and blanks take its place.
  const std::string_view tag = line.size() > kCopiedColumns
                                   ? line.substr(kCopiedColumns, kTextColumns - kCopiedColumns)
                                   : std::string_view();
  buffer_ += tag;
  buffer_.append(kTextColumns - kCopiedColumns - tag.size(), ' ');
  endLine(ns);
}

void StandardTape::label(std::string_view text) {
  std::string line(text.substr(0, kCopiedColumns));
  line.resize(kCopiedColumns, ' ');
  // MAT 1, MF 0 and MT 0 in widths 4, 2 and 3, which fills columns 67-75.
  line += "   1 0  0";
  put(line, 0);
}

std::int32_t StandardTape::nsFor(const LineId& id) {
  switch (kindOf(id)) {
    case LineKind::Record:
      // The first line of a section follows a section end line (or a file or material end,
      // after a damaged section) and starts at 1.
      if (ns_ == 0 || ++ns_ > kLastNs) ns_ = 1;
      return ns_;
    case LineKind::SectionEnd: ns_ = 0; return kSectionEndNs;
    case LineKind::FileEnd:
    case LineKind::MaterialEnd:
    case LineKind::TapeEnd: ns_ = 0; return 0;
  }
  return 0;
}

void StandardTape::materialLine(std::string_view line, const LineId& id) { put(line, nsFor(id)); }

void StandardTape::materialLine(std::string_view columns, std::string_view line, const LineId& id) {
  putColumns(columns, line, nsFor(id));
}

void StandardTape::tapeEnd() {
  ns_ = 0;
  put(std::string(kCopiedColumns, ' ') + "  -1 0  0", 0);
}

std::optional<std::string> StandardTape::flush() {
  // The first failure is kept and nothing is written after it. The buffer is emptied all the same,
  // so it does not grow while the caller finds out.
  if (!failure_ && !buffer_.empty()) failure_ = out_.write(buffer_);
  buffer_.clear();
  return failure_;
}

}  // namespace xslibgen
