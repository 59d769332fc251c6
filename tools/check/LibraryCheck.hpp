#pragma once
// Verifies a library and its directory file in one pass over both, holding no more than the
// section directory of the material being read: the tape's structure through TapeWalker, and
// on every line what the generator writes: 80 columns and CR LF, NS running from 1 in each
// material, one MAT, blank end lines, the tape label and tape end as written; each directory
// line against the section it names.
//
// One fault gives one report. A line missing or repeated shows as one jump of NS; the line
// counts and directory positions after it are judged with that shift taken into account. A
// fault that repeats line after line is one report with its extent (ProblemLog).

#include <cstdint>
#include <string>
#include <string_view>

#include "check/DirectoryFollower.hpp"
#include "check/ProblemLog.hpp"
#include "formats/TapeWalker.hpp"

namespace xslibgen {

class RecordReader;

class LibraryCheck : private TapeVisitor {
 public:
  LibraryCheck(RecordReader& library, std::string libraryName, RecordReader& directory,
               std::string directoryName, ProblemLog& log)
      : library_(library),
        libraryName_(std::move(libraryName)),
        directoryName_(std::move(directoryName)),
        log_(log),
        follower_(directory, directoryName_, log) {}

  // Reads both files through. False when a file could not be read to its end (its reader's
  // status says why).
  bool run();

  std::int64_t materials() const { return materials_; }
  std::int64_t sections() const { return sections_; }
  std::int64_t lines() const { return lines_; }

 private:
  void checkLine(std::int64_t n, std::string_view line);
  bool continuesSection(std::string_view line) const;
  void checkSequenceNumber(std::int64_t n, std::int32_t ns);
  void checkEndLine(std::int64_t n, std::string_view line, const char* kind);

  // TapeVisitor
  void materialBegins(std::int64_t n, const LineId& id) override;
  void lineOfMaterial(std::int64_t n, const LineId& id) override;
  void sectionBegins(std::int64_t n, const LineId& id) override;
  void fault(std::int64_t n, TapeFault kind, const std::string& message) override;

  void problem(std::int64_t n, const std::string& message) { log_.add(libraryName_, n, message); }

  RecordReader& library_;
  std::string libraryName_;
  std::string directoryName_;
  ProblemLog& log_;
  DirectoryFollower follower_;
  TapeWalker walker_{*this};
  std::int64_t materials_ = 0, sections_ = 0, lines_ = 0;
  std::string_view line_;  // the library line being checked

  // NS: the value the next line should carry. A jump is taken for lines missing or repeated
  // (shift_, the library lines the directory counts that this library lacks), unless the very
  // next line shows it was one wrong NS.
  std::int32_t expectedNs_ = 0;
  std::int64_t shift_ = 0;
  bool nsJumpUnconfirmed_ = false;
  std::int32_t nsBeforeJump_ = 0;
  std::int32_t nsJump_ = 0;
};

}  // namespace xslibgen
