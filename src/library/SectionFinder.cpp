/*
 * Turns a section's directory entry into the place in the library where its first line begins.
 * libraryEntryFor() picks a line to look from, and SectionFinder converts it to a byte offset by
 * assuming lines of equal length, checks what stands there, and otherwise counts lines from the
 * top. The search steps share one reader and leave read failures in status_, so an empty result
 * means "not found" only while the status is ok. enterLibrary() runs the search and then seeks
 * back, leaving the reader before the line found.
 */
#include "library/SectionFinder.hpp"

#include <set>
#include <tuple>

#include "io/RecordReader.hpp"
#include "library/DirectoryLine.hpp"

namespace xslibgen {
namespace {

// How far before a landing point reading starts, to see the line before it.
constexpr std::uint64_t kLookBack = 256;

}  // namespace

std::string notThisLibrary(std::int64_t line, const std::string& library, const SectionId& section,
                           const std::optional<LineId>& there) {
  // The directory and the library disagree here; which of them is at fault, only a check of
  // both can tell.
  std::string has = "no line that starts a section";
  if (there && section.matches(there))
    has = "a line inside that section, not its first";
  else if (there)
    has = sectionTitle({there->mat, there->mf, there->mt});
  return library + ":" + std::to_string(line) + ": the directory lists " + sectionTitle(section) +
         " here, the library has " + has + "; run xslibgen-check";
}

// Stops at the first full match. Without one, position stays unset, and otherMf holds the first MF
// under which the same MAT and MT were seen.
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
      if (!found.otherMf) found.otherMf = fields->mf;
    }
    // Positions written as asterisks are passed over, so earlier stays the last line number the
    // directory really gives.
    if (fields->position != kBeyondColumns) found.earlier = fields->position;
  }
  return found;
}

std::vector<DirectorySection> sectionsInDirectory(RecordReader& directory) {
  std::vector<DirectorySection> sections;
  // Starting at 1 gives even a first section with asterisks a line to be searched from.
  std::int64_t earlier = 1;
  while (const auto record = directory.next()) {
    const auto fields = readDirectoryLine(*record);
    if (!fields) continue;
    DirectorySection listed{{fields->mat, fields->mf, fields->mt}, {}};
    listed.entry.position = fields->position;
    // Taken before this line's own position is counted: for positions 1, 40 and asterisks, the
    // third entry gets 40.
    listed.entry.earlier = earlier;
    sections.push_back(listed);
    if (fields->position != kBeyondColumns) earlier = fields->position;
  }
  return sections;
}

DirectoryMaterials materialsInDirectory(RecordReader& directory) {
  // Read line by line, and no further than a material listed twice: the memory goes with the
  // materials, not with the directory's length.
  DirectoryMaterials found;
  std::set<std::int32_t> seen;
  std::int64_t earlier = 1;
  while (const auto record = directory.next()) {
    const auto fields = readDirectoryLine(*record);
    if (!fields) continue;
    if (found.materials.empty() || found.materials.back().first.mat != fields->mat) {
      // A MAT that returns after another one ends the reading: 125, 128, 125 stops at the third
      // with two materials found and 125 as listedAgain.
      if (!seen.insert(fields->mat).second) {
        found.listedAgain = fields->mat;
        found.againAtLine = directory.lineNumber();
        return found;
      }
      DirectoryMaterial material{{fields->mat, fields->mf, fields->mt}, {}};
      material.entry.position = fields->position;
      material.entry.earlier = earlier;
      found.materials.push_back(material);
    }
    if (fields->position != kBeyondColumns) earlier = fields->position;
  }
  return found;
}

LibraryStartFound enterLibrary(RecordReader& library, const std::string& libraryPath,
                               const SectionId& section, const DirectoryEntryFound& entry) {
  LibraryStartFound found;
  const auto [line, exact] = libraryEntryFor(entry);
  SectionFinder finder(library, section);
  found.start = finder.findStart(line, exact);
  found.status = finder.status();
  if (!found.status.ok()) return found;
  if (!found.start) {
    found.refusal = notThisLibrary(line, libraryPath, section, finder.lineIdAt(line));
    // lineIdAt() reads the library again, so the status is fetched anew: a failure there must
    // count as a failed read and not only as a refusal.
    found.status = finder.status();
    return found;
  }
  found.status = library.seekTo(found.start->offset, found.start->line - 1);
  if (!found.status.ok()) found.start.reset();
  return found;
}

// The entry must have a position; one for a section that was not found has none to dereference.
// The flag tells the finder whether the section must start on that very line or may start later.
LibraryEntry libraryEntryFor(const DirectoryEntryFound& found) {
  // A section beyond line 999999 has asterisks for its position: look from the last line the
  // directory does give before it, or from line 1000000.
  constexpr std::int64_t kFirstUnwrittenPosition = 1000000;
  if (*found.position != kBeyondColumns) return {*found.position, true};
  return {found.earlier > kFirstUnwrittenPosition ? found.earlier : kFirstUnwrittenPosition, false};
}

bool SectionFinder::seek(std::uint64_t offset) {
  // The line number restarts at 0 wherever the seek lands, so lineNumber() counts from there; it
  // is the library's own number only after seek(0).
  status_ = library_.seekTo(offset, 0);
  return status_.ok();
}

std::optional<SectionFinder::Start> SectionFinder::findStart(std::int64_t line, bool exact) {
  if (line < 1) return std::nullopt;  // a directory line of another kind of file
  if (!seek(0)) return std::nullopt;
  if (!library_.next()) {
    status_ = library_.status();
    return std::nullopt;
  }
  const std::uint64_t lineBytes = library_.lineEnd() == RecordReader::LineEnd::Lf ? 81 : 82;
  if (!exact) {
    if (auto start = bisect(static_cast<std::uint64_t>(line - 1) * lineBytes, lineBytes))
      return start;
    if (!status_.ok()) return std::nullopt;
  }
  if (auto start = landAt(static_cast<std::uint64_t>(line - 1) * lineBytes, line, exact))
    return start;
  // Last resort, for lines of unequal length: reading from the top makes lineNumber() the true
  // number, at the cost of reading all that comes before.
  if (!status_.ok() || !seek(0)) return std::nullopt;
  return firstStartFrom(line, line, exact, false);
}

std::optional<LineId> SectionFinder::recordAfter(std::uint64_t offset) {
  if (!seek(offset)) return std::nullopt;
  // The offset may fall inside a line, whose tail would be misread as columns. The line is dropped
  // even where the offset is its beginning.
  if (offset > 0) library_.next();  // the line the offset falls in
  while (const auto record = library_.next()) {
    const std::optional<LineId> id = readLineId(*record);
    // End lines carry zeros in their identifiers and would break the ascending order that bisect()
    // relies on, so only records are compared.
    if (id && kindOf(*id) == LineKind::Record) return id;
  }
  status_ = library_.status();
  return std::nullopt;
}

// Halves a byte range instead of counting lines, which requires sections in ascending order of
// MAT, then MF, then MT. An unknown file size, or a start beyond the end, gives no result, and
// findStart() goes on to its other ways.
std::optional<SectionFinder::Start> SectionFinder::bisect(std::uint64_t from,
                                                          std::uint64_t lineBytes) {
  const std::optional<std::uint64_t> size = library_.fileSize();
  if (!size || from >= *size) return std::nullopt;
  const auto key = [](const LineId& id) { return std::make_tuple(id.mat, id.mf, id.mt); };
  const auto wanted = std::make_tuple(section_.mat, section_.mf, section_.mt);
  // Invariant: the section does not begin before `low`; a line at or after `high` comes
  // after its first line.
  std::uint64_t low = from, high = *size;
  // Stops at 512 bytes or less; the last few lines are then read one by one.
  while (high - low > 2 * kLookBack) {
    const std::uint64_t middle = low + (high - low) / 2;
    const std::optional<LineId> id = recordAfter(middle);
    if (!status_.ok()) return std::nullopt;
    // Equality moves `high` down, so the range closes in on the section's beginning and not on
    // some line within it. Finding no record up to the end also means that `middle` is too far.
    if (!id || key(*id) >= wanted) {
      high = middle;
    } else {
      low = middle;
    }
  }
  if (!seek(low)) return std::nullopt;
  if (low > 0) library_.next();
  const std::optional<Start> start = firstStartFrom(0, 0, false, false);
  if (!start) return std::nullopt;
  // Its line number, where the lines before it are all of one length; else counted.
  if (start->offset % lineBytes == 0)
    return Start{start->offset, static_cast<std::int64_t>(start->offset / lineBytes) + 1};
  if (!seek(0)) return std::nullopt;
  while (library_.nextOffset() < start->offset)
    if (!library_.next()) return (status_ = library_.status()), std::nullopt;
  return Start{start->offset, library_.lineNumber() + 1};
}

std::optional<SectionFinder::Start> SectionFinder::landAt(std::uint64_t offset, std::int64_t line,
                                                          bool exact) {
  // 256 bytes hold three lines of 81 or 82, so a whole line before the landing point remains after
  // the cut one is dropped. Near the top, reading starts at 0 and nothing is cut.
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
  // Stepping over the offset shows that the lines are not of the assumed length; the empty result
  // with an ok status sends findStart() to counting.
  if (library_.nextOffset() != offset) return std::nullopt;  // no line starts there
  // lineNumber() is local to the seek. With 81-byte lines, a 13-byte tail and three whole lines
  // make it 4, so the line at the offset is number 5 here and `line` in the library.
  return firstStartFrom(library_.lineNumber() + 1, line, exact, previousMatches);
}

// A section starts at a line that matches while the one before it does not. Lines below fromLine
// are read only to keep previousMatches up to date.
std::optional<SectionFinder::Start> SectionFinder::firstStartFrom(std::int64_t fromLine,
                                                                  std::int64_t libraryLine,
                                                                  bool exact,
                                                                  bool previousMatches) {
  for (;;) {
    // Taken before the read, because next() moves the offset past the line.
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
      // An exact position allows one candidate only: if line `fromLine` is not a start, the search
      // does not wander on to a later one.
      if (exact) return std::nullopt;
    }
    previousMatches = matches;
  }
}

std::optional<LineId> SectionFinder::lineIdAt(std::int64_t line) {
  // Where a library of lines of one length has it: this serves a message only.
  if (line < 1 || !seek(0) || !library_.next()) return std::nullopt;
  const std::uint64_t lineBytes = library_.lineEnd() == RecordReader::LineEnd::Lf ? 81 : 82;
  if (!seek(static_cast<std::uint64_t>(line - 1) * lineBytes)) return std::nullopt;
  const auto record = library_.next();
  if (!record) return std::nullopt;
  return readLineId(*record);
}

}  // namespace xslibgen
