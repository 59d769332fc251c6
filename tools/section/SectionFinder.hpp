#pragma once
// Finds where a section starts in a library, from the line its directory file gives.
//
// A library as the generator writes it has lines of 82 bytes (80 characters and CR LF), so
// line p starts at byte 82 (p - 1): the finder goes there directly and checks that a line of
// the section starts there and the line before is not of it. A library whose first line ends
// in LF alone is taken to have lines of 81 bytes. When the line found there does not start the
// section (hand edits, mixed line ends), the finder counts the lines from the start of the
// file, the one place it can trust, and looks at line p itself.

#include <cstdint>
#include <optional>

#include "formats/LibraryLine.hpp"
#include "io/IoStatus.hpp"

namespace xslibgen {

class RecordReader;

struct SectionId {
  std::int32_t mat, mf, mt;
  bool matches(const std::optional<LineId>& id) const {
    return id && id->mat == mat && id->mf == mf && id->mt == mt;
  }
};

class SectionFinder {
 public:
  SectionFinder(RecordReader& library, SectionId section) : library_(library), section_(section) {}

  // The byte offset of the section's first line: the line `line` itself when `exact`, or, for
  // a position the directory could not write (beyond its six columns), the first line of the
  // section at or after `line`. Empty when the section does not start there, or when the
  // medium refused a read (status() says so).
  std::optional<std::uint64_t> findStart(std::int64_t line, bool exact);

  const IoStatus& status() const { return status_; }

 private:
  // Reads on from the reader's place: the first line of the section from reader line
  // `fromLine` on (only that line when `exact`).
  std::optional<std::uint64_t> firstStartFrom(std::int64_t fromLine, bool exact,
                                              bool previousMatches);
  std::optional<std::uint64_t> landAt(std::uint64_t offset, bool exact);
  bool seek(std::uint64_t offset);

  RecordReader& library_;
  SectionId section_;
  IoStatus status_;
};

}  // namespace xslibgen
