/*
 * Finds the byte offset of a section's first line in two tries: a jump to the place computed from
 * the line number, then, if that finds nothing and no read failed, a count from byte 0. Both tries
 * end in firstStartFrom and move the caller's reader, so its place after a call is wherever the
 * search stopped. An empty result means absence or a failed read, and only status_ tells which.
 */
#include "section/SectionFinder.hpp"

#include "io/RecordReader.hpp"

namespace xslibgen {
namespace {

// How far before a landing point reading starts, to see the line before it.
constexpr std::uint64_t kLookBack = 256;

}  // namespace

bool SectionFinder::seek(std::uint64_t offset) {
  status_ = library_.seekTo(offset, 0);
  return status_.ok();
}

std::optional<std::uint64_t> SectionFinder::findStart(std::int64_t line, bool exact) {
  if (!seek(0)) return std::nullopt;
  if (!library_.next()) {
    status_ = library_.status();
    return std::nullopt;
  }
  const std::uint64_t lineBytes = library_.lineEnd() == RecordReader::LineEnd::Lf ? 81 : 82;
  if (auto start = landAt(static_cast<std::uint64_t>(line - 1) * lineBytes, exact)) return start;
  if (!status_.ok() || !seek(0)) return std::nullopt;
  return firstStartFrom(line, exact, false);
}

std::optional<std::uint64_t> SectionFinder::landAt(std::uint64_t offset, bool exact) {
  // For offset 328 reading starts at byte 72; the partial line up to 82 is dropped, and the lines
  // at 82, 164 and 246 are read whole. The last one sets previousMatches.
  const std::uint64_t from = offset > kLookBack ? offset - kLookBack : 0;
  if (!seek(from)) return std::nullopt;
  if (from > 0) library_.next();  // the rest of a line that began before
  bool previousMatches = false;
  while (library_.nextOffset() < offset) {
    const auto record = library_.next();
    if (!record) {
      status_ = library_.status();
      return std::nullopt;
    }
    previousMatches = section_.matches(readLineId(*record));
  }
  if (library_.nextOffset() != offset) return std::nullopt;  // no line starts there
  return firstStartFrom(library_.lineNumber() + 1, exact, previousMatches);
}

std::optional<std::uint64_t> SectionFinder::firstStartFrom(std::int64_t fromLine, bool exact,
                                                           bool previousMatches) {
  for (;;) {
    const std::uint64_t at = library_.nextOffset();
    const auto record = library_.next();
    if (!record) {
      status_ = library_.status();
      return std::nullopt;
    }
    const bool matches = section_.matches(readLineId(*record));
    if (library_.lineNumber() >= fromLine) {
      if (matches && !previousMatches) return at;
      if (exact) return std::nullopt;
    }
    previousMatches = matches;
  }
}

}  // namespace xslibgen
