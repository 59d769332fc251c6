/*
 * Builds each output line in a memory buffer as 75 text columns, a 5-column NS and the line end,
 * and passes the buffer on about every 1 MiB. The running count ns_ links one call to the next, so
 * lines must arrive in tape order. The caller must end with flush(), since the last partial buffer
 * is not written otherwise.
 */
#include "common/StandardTape.hpp"

#include <cstring>

#include "endf/LineColumns.hpp"

namespace xslibgen {
namespace {

constexpr std::size_t kNsWidth = 5;

// NS right-justified in 5 columns at `out`.
void putNs(char* out, std::int32_t ns) {
  // Filled from the right: 42 gives three blanks and 42, and 0 still gets its digit in the last
  // column.
  for (std::size_t k = kNsWidth; k-- > 0;) {
    out[k] = ns > 0 || k == kNsWidth - 1 ? static_cast<char>('0' + ns % 10) : ' ';
    ns /= 10;
  }
}

}  // namespace

void StandardTape::endLine(std::int32_t ns) {
  char* const at = buffer_.get() + used_;
  putNs(at, ns);
  std::memcpy(at + kNsWidth, lineEnd_.data(), lineEnd_.size());
  used_ += kNsWidth + lineEnd_.size();
  // Checked after a whole line: one may start just under kFlushSize and run past it into the
  // kLineRoom bytes.
  if (used_ >= kFlushSize) flush();
}

void StandardTape::put(std::string_view line, std::int32_t ns) {
  char* const at = buffer_.get() + used_;
  if (line.size() >= kTextColumns) {
    std::memcpy(at, line.data(), kTextColumns);
  } else {
    std::memcpy(at, line.data(), line.size());
    std::memset(at + line.size(), ' ', kTextColumns - line.size());
  }
  used_ += kTextColumns;
  endLine(ns);
}

void StandardTape::putColumns(std::string_view columns66, std::string_view line, std::int32_t ns) {
  // Columns 1-66 from `columns66`, 67-75 from `line`, each blank-filled.
  std::string text(columns66.substr(0, kCopiedColumns));
  text.resize(kCopiedColumns, ' ');
  if (line.size() > kCopiedColumns)
    text += line.substr(kCopiedColumns, kTextColumns - kCopiedColumns);
  put(text, ns);
}

void StandardTape::label(std::string_view text) {
  std::string line(text.substr(0, kCopiedColumns));
  line.resize(kCopiedColumns, ' ');
  line += "   1 0  0";
  put(line, 0);
}

std::int32_t StandardTape::nsFor(LineKind kind) {
  switch (kind) {
    // From 99999 the count steps to 100000, over the limit, and becomes 1.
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

void StandardTape::materialLine(std::string_view line, const LineId& id) {
  put(line, nsFor(kindOf(id)));
}

void StandardTape::materialLine(std::string_view columns, std::string_view line, const LineId& id) {
  putColumns(columns, line, nsFor(kindOf(id)));
}

void StandardTape::materialLines(const EndfLines& lines) {
  for (std::size_t k = 0; k < lines.size() && !failed(); ++k)
    put(lines.line(k), nsFor(lines.kind(k)));
}

void StandardTape::tapeEnd() {
  ns_ = 0;
  put(std::string(kCopiedColumns, ' ') + "  -1 0  0", 0);
}

std::optional<std::string> StandardTape::flush() {
  // After a failure the waiting bytes are dropped, so later lines cannot overrun the buffer, and
  // the first reason is kept.
  if (!failure_ && used_ > 0) failure_ = out_.write(std::string_view(buffer_.get(), used_));
  used_ = 0;
  return failure_;
}

}  // namespace xslibgen
