#pragma once
// Follows the directory file against the sections of the library as they come: each section
// should have its line, in order, naming its MAT, MF and MT and the library line at which it
// starts. With two lines of look-ahead a line missing from the directory, an extra line and a
// line naming the wrong section are each told apart and reported once; directory lines after
// a library line missing or repeated are judged with that shift.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "check/ProblemLog.hpp"
#include "formats/LibraryLine.hpp"

namespace xslibgen {

class RecordReader;

class DirectoryFollower {
 public:
  DirectoryFollower(RecordReader& directory, std::string name, ProblemLog& log)
      : directory_(directory), name_(std::move(name)), log_(log) {}

  // The library has a section `id` starting at line n; `shift` library lines that the
  // directory counts are missing before it (negative: repeated).
  void section(std::int64_t n, const LineId& id, std::int64_t shift);
  // The library has ended after `sections` sections. False when the directory could not be
  // read to its end.
  bool finish(std::int64_t sections);

 private:
  struct Entry {
    std::int64_t line;  // of the directory file
    std::optional<DirectoryLineFields> fields;
  };
  struct Section {
    std::int64_t n;
    LineId id;
    std::int64_t shift;
  };

  // Makes the look-ahead hold `count` lines where the file has them.
  void lookAhead(std::size_t count);
  bool names(std::size_t k, const Section& s) const;
  void judge(const Entry& entry, const Section& s);
  void reportMissing(const Section& s, std::int64_t beforeLine);
  static std::string describe(const Section& s);

  RecordReader& directory_;
  std::string name_;
  ProblemLog& log_;
  std::deque<Entry> ahead_;
  std::int64_t read_ = 0;  // directory lines read
  bool ended_ = false;
  std::optional<Section> unmatched_;  // a section whose line has not come yet
};

}  // namespace xslibgen
