#pragma once
// Verifies a library and its directory file in one pass over both, holding no more than a few
// lines ahead and the section directory of the material being read.
//
// Every line is held against the line the generator writes next (ExpectedLines). Where one
// does not fit, the few lines after it tell which fault it is: the line damaged in its columns
// 67-80, a line missing, one inserted or repeated, two in the wrong order, or the material's
// sections no longer as its 451 directory lists them. Each fault is reported once, in those
// words, and the check goes on from the place it has found again. Sections are handed to the
// DirectoryFollower with the line at which they stand in the library as written, so that a
// fault of the library does not show again as faults of the directory file.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "io/RecordReader.hpp"
#include "validation/ContentCheck.hpp"
#include "validation/DirectoryFollower.hpp"
#include "validation/ExpectedLines.hpp"
#include "validation/ProblemLog.hpp"

namespace xslibgen {

class LibraryCheck {
 public:
  // With `content`, the records of every section are read by their ENDF-6 layout as well,
  // its faults going to the same log.
  LibraryCheck(RecordReader& library, std::string libraryName, RecordReader& directory,
               std::string directoryName, ProblemLog& log, ContentCheck* content = nullptr)
      : library_(library),
        libraryName_(std::move(libraryName)),
        log_(log),
        follower_(directory, std::move(directoryName), log),
        content_(content) {}

  // Reads both files through. False when a file could not be read to its end (its reader's
  // status says why).
  bool run();

  std::int64_t materials() const { return materials_; }
  std::int64_t sections() const { return sections_; }
  std::int64_t lines() const { return lines_; }

 private:
  struct Line {
    std::int64_t n;
    std::string text;
    RecordReader::LineEnd end;
    std::uint64_t nextOffset;  // where the line after it starts in the file
    std::optional<LineId> id;  // of columns 67-80
    // Of its last 14 characters, for a line that is not 80 long (a column added or lost
    // before column 67).
    std::optional<LineId> idAtEnd;
  };

  // The lines in the look-ahead, and reading more of them; false at the end of the library.
  Line lineOf(std::string_view text) const;
  Line popFront();
  bool readLine();
  void fill(std::size_t count);
  // Data lines that fit, taken straight from the reader (no copy).
  void takeFittingDataLines();

  void step();
  void diagnose();
  std::optional<LineId> fittingId(const ExpectedLines& expected, const Line& line) const;
  // Whether the look-ahead lines from `from` on fit what follows from `expected`.
  bool agree(ExpectedLines expected, std::size_t from) const;
  bool tryDivergence(const Line& line);
  bool tryResync();

  void take(const Line& line, const LineId& id);
  void takeDamaged(const Line& line);
  void skipExpected();
  // After a line taken at (or missing before) line n.
  void started(const std::optional<SectionStart>& start, std::int64_t n);
  // The line's end, and its length unless a report of its damage says it already.
  void checkLineForm(const Line& line, bool length);
  void checkContent(const Line& line, LineRole role);
  void chooseMaterialMat();
  // The line taken as `role`, to the content check.
  void feedContent(const Line& line, const LineId& id, LineRole role);

  std::string damageOf(const Line& line) const;
  bool isCutLine(const Line& line) const;
  void reportEnd(const Line* cut);
  void countAfterTapeEnd();
  void reportBytesAfterTapeEnd();

  void problem(std::int64_t n, const std::string& message) {
    if (expected_.inDescriptiveSection()) faultInDescriptiveSection_ = true;
    log_.add(libraryName_, n, message);
  }

  RecordReader& library_;
  std::string libraryName_;
  ProblemLog& log_;
  DirectoryFollower follower_;
  ContentCheck* content_;
  ExpectedLines expected_;
  std::deque<Line> ahead_;
  bool libraryRead_ = false;  // the reader has given its last line
  bool cut_ = false;          // the library ends before its tape end line
  std::string previous_;      // the text of the line before the one being judged
  std::int32_t lastMat_ = 0;
  // The damage no guess explained on the line last judged so, which the next may repeat.
  std::string damage_;
  std::int64_t damagedLine_ = -1;
  // What follows the tape end line.
  std::uint64_t tapeEndOffset_ = 0;
  std::int64_t afterTapeEndLine_ = 0;
  std::uint64_t bytesAfterTapeEnd_ = 0;
  bool repeatsTapeEnd_ = false;
  // A fault reported in the section 451 being read, which explains a directory there that
  // cannot be read.
  bool faultInDescriptiveSection_ = false;
  std::int64_t materials_ = 0, sections_ = 0, lines_ = 0;
};

}  // namespace xslibgen
