/*
 * Finds the first line of a section: the directory gives a line number, and the library is then
 * read around that line. findStart works out a byte offset as if all lines were equally long, and
 * reads from the top when that does not lead to the section. Where no start is returned, status_
 * tells a read failure from a section that was not found.
 */
#include "formats/SectionFinder.hpp"

#include "io/RecordReader.hpp"

namespace xslibgen {
namespace {

// How far before a landing point reading starts, to see the line before it.
constexpr std::uint64_t kLookBack = 256;

}  // namespace

DirectoryEntryFound findInDirectory(RecordReader& directory, SectionId section) {
  DirectoryEntryFound found;
  while (const auto record = directory.next()) {
    const auto fields = readDirectoryLine(*record);
    if (!fields) continue;
    if (fields->mat == section.mat && fields->mt == section.mt) {
      if (fields->mf == section.mf) {
        found.position = fields->position;
        return found;
      }
      // Remembers the first other file that has the same material and MT, for a section that is
      // not found.
      if (!found.otherMf) found.otherMf = fields->mf;
    }
    // The match returns above, so this ends as the last written position ahead of the section.
    if (fields->position != kBeyondColumns) found.earlier = fields->position;
  }
  return found;
}

// The position must be set, so call this only after a match.
LibraryEntry libraryEntryFor(const DirectoryEntryFound& found) {
  // A section beyond line 999999 has asterisks for its position: look from the last line the
  // directory does give before it, or from line 1000000.
  constexpr std::int64_t kFirstUnwrittenPosition = 1000000;
  if (*found.position != kBeyondColumns) return {*found.position, true};
  return {found.earlier > kFirstUnwrittenPosition ? found.earlier : kFirstUnwrittenPosition, false};
}

bool SectionFinder::seek(std::uint64_t offset) {
  status_ = library_.seekTo(offset, 0);
  return status_.ok();
}

std::optional<SectionFinder::Start> SectionFinder::findStart(std::int64_t line, bool exact) {
  if (!seek(0)) return std::nullopt;
  if (!library_.next()) {
    status_ = library_.status();
    return std::nullopt;
  }
  const std::uint64_t lineBytes = library_.lineEnd() == RecordReader::LineEnd::Lf ? 81 : 82;
  if (auto start = landAt(static_cast<std::uint64_t>(line - 1) * lineBytes, line, exact))
    return start;
  if (!status_.ok() || !seek(0)) return std::nullopt;
  return firstStartFrom(line, line, exact, false);
}

std::optional<SectionFinder::Start> SectionFinder::landAt(std::uint64_t offset, std::int64_t line,
                                                          bool exact) {
  // Whether a line starts the section depends on the line before it, so reading begins about three
  // lines early.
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
  // Lines are counted from the seek here, so the reader's number and the library's number are
  // passed separately.
  return firstStartFrom(library_.lineNumber() + 1, line, exact, previousMatches);
}

// A start is a matching line after one that does not match, so landing inside a section does not
// count. If exact, only fromLine itself may be the start; otherwise the search runs to the end. A
// start two lines after fromLine is reported as libraryLine + 2.
std::optional<SectionFinder::Start> SectionFinder::firstStartFrom(std::int64_t fromLine,
                                                                  std::int64_t libraryLine,
                                                                  bool exact,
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
      if (matches && !previousMatches)
        return Start{at, libraryLine + (library_.lineNumber() - fromLine)};
      if (exact) return std::nullopt;
    }
    previousMatches = matches;
  }
}

}  // namespace xslibgen
