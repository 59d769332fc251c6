#pragma once
// Follows the directory file against the sections of the library as the library check finds
// them: each section should have its line, in order, naming its MAT, MF and MT and the line at
// which it starts in the library as written (a library line missing or repeated does not move
// it). A few sections are held back, and a few directory lines read ahead, so that a line
// missing, one repeated or inserted, two in the wrong order and one damaged are told apart and
// each reported once.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "endf/EndfLine.hpp"
#include "io/RecordReader.hpp"
#include "library/DirectoryLine.hpp"
#include "validation/ExpectedLines.hpp"
#include "validation/ProblemLog.hpp"

namespace xslibgen {

class DirectoryFollower {
 public:
  DirectoryFollower(RecordReader& directory, std::string name, ProblemLog& log)
      : directory_(directory), name_(std::move(name)), log_(log) {}

  // The library has section `s`.
  void section(const SectionStart& s);
  // The MAT that the directory gives for the next material's section 451, where its next
  // unmatched line names one.
  std::optional<std::int32_t> upcomingMaterialMat();
  // Whether the directory has lines for sections the library has not shown.
  bool listsMoreSections();
  // The library has ended; `complete` false where it was cut short, and the directory's lines
  // for what it lacks are not judged. False when the directory could not be read to its end.
  bool finish(bool complete);

 private:
  struct Line {
    std::int64_t n;
    std::string text;
    RecordReader::LineEnd end;
    std::optional<DirectoryLineFields> fields;
  };

  void fill(std::size_t count);
  // Matches the held sections with the lines while enough of both are at hand (all of them
  // when `last`).
  void judge(bool last);
  bool fits(std::size_t section, std::size_t line) const;
  void checkLineEnd(const Line& line) const;
  std::string damageOf(const SectionStart& s, const Line& line) const;
  std::string describe(const SectionStart& s) const;
  void report(std::int64_t n, const std::string& message) const { log_.add(name_, n, message); }

  RecordReader& directory_;
  std::string name_;
  ProblemLog& log_;
  std::deque<SectionStart> sections_;
  std::deque<Line> ahead_;
  bool read_ = false;  // the directory has given its last line
  std::string previous_;
  std::int64_t lastLine_ = 0;
};

}  // namespace xslibgen
