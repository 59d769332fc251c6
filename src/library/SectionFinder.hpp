#pragma once
// Finds where a section starts in a library, from the line its directory file gives.
//
// A library as the generator writes it has lines of 82 bytes (80 characters and CR LF), so
// line p starts at byte 82 (p - 1): the finder goes there directly and checks that a line of
// the section starts there and the line before is not of it. A library whose first line ends
// in LF alone is taken to have lines of 81 bytes. When the line found there does not start the
// section (hand edits, mixed line ends), the finder counts the lines from the start of the
// file, the one place it can trust, and looks at line p itself.
//
// A section beyond line 999999 has no position in the directory. The finder then bisects the
// file between the last position it gives and the end, by the MAT, MF and MT of the lines it
// lands on (a tape holds its materials, files and sections in ascending order), and reads on
// from where the section must begin; where that fails, it reads on from the last position.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "endf/EndfLine.hpp"
#include "endf/SectionId.hpp"
#include "io/IoStatus.hpp"

namespace xslibgen {

class RecordReader;

// What the directory file says of a section: the position of its line (kBeyondColumns for
// asterisks), and the last position it gives before it; empty position when it is not listed.
struct DirectoryEntryFound {
  std::optional<std::int32_t> position;
  std::int64_t earlier = 1;
  std::optional<std::int32_t> otherMf;  // an MF under which the MAT and MT are listed instead
};
// Reads the directory file from its start to the section's line. A refused read leaves the
// reader's status saying so.
DirectoryEntryFound findInDirectory(RecordReader& directory, SectionId section);

// Where to look for a section in the library, from its directory entry: its line, or for a
// position beyond the directory's columns the first line from which to look on.
struct LibraryEntry {
  std::int64_t line;
  bool exact;
};
LibraryEntry libraryEntryFor(const DirectoryEntryFound& found);

// What to say when library line `line` of `library` does not start the section the directory
// names there; `there` is what that line carries.
std::string notThisLibrary(std::int64_t line, const std::string& library, const SectionId& section,
                           const std::optional<LineId>& there);

// A section a directory file lists, with what its line says (the position, and the last
// position given before it, for a section beyond the directory's columns).
struct DirectorySection {
  SectionId section;
  DirectoryEntryFound entry;
};
// Reads the directory file from the reader's place to its end, every section in its order;
// lines that are no directory lines are passed over. A refused read leaves the reader's
// status saying so.
std::vector<DirectorySection> sectionsInDirectory(RecordReader& directory);

// The materials a directory file lists, in its order, each with the entry of its first
// section (its section 451 in a library as the generator writes it).
struct DirectoryMaterial {
  SectionId first;
  DirectoryEntryFound entry;
};
struct DirectoryMaterials {
  std::vector<DirectoryMaterial> materials;
  // A material listed again after another's sections, where the reading stopped.
  std::optional<std::int32_t> listedAgain;
  std::int64_t againAtLine = 0;
};
DirectoryMaterials materialsInDirectory(RecordReader& directory);

class SectionFinder;
// Where the library holds a section the directory lists: its start, or why not there.
struct LibraryStartFound {
  std::optional<SectionPlace> start;
  IoStatus status;      // a read the medium refused
  std::string refusal;  // notThisLibrary's words, when the section does not start there
};

class SectionFinder {
 public:
  SectionFinder(RecordReader& library, SectionId section) : library_(library), section_(section) {}

  // Where the section's first line is: the line `line` itself when `exact`, or, for a position
  // the directory could not write (beyond its six columns), the first line of the section at
  // or after `line`. Empty when the section does not start there, or when the medium refused
  // a read (status() says so).
  using Start = SectionPlace;
  std::optional<Start> findStart(std::int64_t line, bool exact);

  const IoStatus& status() const { return status_; }
  // The MAT, MF and MT that library line `line` carries, as far as it can be told; for a
  // message after findStart has failed.
  std::optional<LineId> lineIdAt(std::int64_t line);

 private:
  // Reads on from the reader's place: the first line of the section from reader line
  // `fromLine` on (only that line when `exact`).
  // `fromLine` is the reader's number for library line `libraryLine`.
  std::optional<Start> firstStartFrom(std::int64_t fromLine, std::int64_t libraryLine, bool exact,
                                      bool previousMatches);
  std::optional<Start> landAt(std::uint64_t offset, std::int64_t line, bool exact);
  std::optional<Start> bisect(std::uint64_t from, std::uint64_t lineBytes);
  // The MAT, MF and MT of the first line of a section at or after `offset`: past the end of
  // the line there, the first line that is no end line. Empty at the end of the file.
  std::optional<LineId> recordAfter(std::uint64_t offset);
  bool seek(std::uint64_t offset);

  RecordReader& library_;
  SectionId section_;
  IoStatus status_;
};

// Finds the start of `section` in the library from its directory entry (which must give a
// position), as SectionFinder does, and leaves the reader just before its first line.
LibraryStartFound enterLibrary(RecordReader& library, const std::string& libraryPath,
                               const SectionId& section, const DirectoryEntryFound& entry);

}  // namespace xslibgen
