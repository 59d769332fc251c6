#pragma once
// What the generator writes next, worked out from what the library has shown so far: the tape
// label; each material's section 451 (4 + NWD + NXC lines, by its fourth line), its section
// end and file end; then the sections its 451 directory lists, NC lines each, a section end
// after each, a file end after the last of each MF; the material end; then another material or
// the tape end. NS runs from 1 through each material's end line.
//
// A material whose 451 directory cannot be read (or whose sections stop following it) is
// followed as its lines come instead: each line may continue its section, end it, begin the
// next, or end the file or material, as ENDF-6 orders them.
//
// The state is small and copyable, so that a caller can try what follows from a guess about a
// damaged line before it commits to one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "endf/EndfLine.hpp"

namespace xslibgen {

enum class LineRole {
  TapeLabel,
  MaterialHead,  // the head record of a material's section 451
  Descriptive,   // the other lines of section 451
  SectionHead,
  Data,
  SectionEnd,
  FileEnd,
  MaterialEnd,
  TapeEnd,
  Nothing,  // after the tape end
};

struct ExpectedLine {
  LineRole role;
  std::int32_t mat;  // kAnyMat where a new material begins and its MAT is not known yet
  std::int32_t mf, mt;
  std::int32_t ns;  // kBeyondColumns above 99999
};

inline constexpr std::int32_t kAnyMat = -100;

// A section of the library as written, begun by the line just taken or skipped.
struct SectionStart {
  std::int64_t line;  // its line in the library as written
  std::int32_t mat, mf, mt;
};

class ExpectedLines {
 public:
  // The line that comes next when nothing is wrong.
  ExpectedLine next() const;
  // Whether a line carrying `id` may come next.
  bool accepts(const LineId& id) const;

  // The next line came and carries `id` (which accepts() took); `text` is read where section
  // 451 gives counts and directory entries.
  std::optional<SectionStart> take(const LineId& id, std::string_view text);
  // The next line came, damaged in its columns 67-80: taken for what next() says.
  std::optional<SectionStart> takeDamaged(std::string_view text);
  // The next line is missing from the library.
  std::optional<SectionStart> skip();

  // From here on the material is followed as its lines come, not as its 451 directory says.
  void followLines();
  // The 451 section being read ends where its lines say, not where its counts say.
  void endDescriptiveSectionAsWritten() { countsKnown_ = false; }
  bool followingLines() const { return following_; }

  // Before a material's first line: the MAT that its lines carry.
  bool atMaterialStart() const { return phase_ == Phase::MaterialStart; }
  void setMaterialMat(std::int32_t mat) { mat_ = mat; }

  bool ended() const { return phase_ == Phase::Ended; }
  bool beforeTapeLabel() const { return phase_ == Phase::Label; }
  bool inDescriptiveSection() const { return phase_ == Phase::File1; }
  // The line number that the next line has in the library as the generator wrote it.
  std::int64_t libraryLine() const { return line_; }
  std::int32_t mat() const { return mat_; }
  std::int32_t sectionMf() const { return mf_; }
  std::int32_t sectionMt() const { return mt_; }
  // Data lines still to come in the section being read (0 where the next line is no data line
  // of a listed section).
  std::int64_t dataLinesLeft() const {
    return phase_ == Phase::SectionData && !following_ ? remaining_ : 0;
  }
  // Data lines of the section being read taken all at once (at most dataLinesLeft()).
  void takeDataLines(std::int64_t count);
  // The 451 directory entry of the section being read: its NC and the library line (as it
  // stands) that gives it; or, in section 451, the counts 4 + NWD + NXC and line 4's number.
  std::int64_t listedLines() const;
  std::int64_t listingLine() const;
  // Where the next section that the 451 directory lists is, when the next line should begin it.
  std::optional<std::pair<std::int32_t, std::int32_t>> listedSection() const;
  // The lines of the section being read so far.
  std::int64_t sectionLinesSoFar() const { return sectionLines_; }
  // The line about to be taken stands at line n of the library (which a 451 directory entry
  // read from it is then named by).
  void setActualLine(std::int64_t n) { actualLine_ = n; }
  // Whether the material being read had a 451 directory that could not be read, so that its
  // sections are followed as they come: told once, by the call that asks.
  bool tellListUnreadable() { return std::exchange(listUnreadable_, false); }

  // "MAT 2800 MF 3 MT 102", "the section end line of MAT 2800 MF 3 MT 102", ...: the line
  // next() names, in words.
  std::string describeNext() const;
  // "inside MAT 2800 MF 3 MT 102", "inside MAT 2800, after MF 3 MT 102": where the library
  // stands, for a library that ends here.
  std::string placeInWords() const;

 private:
  enum class Phase {
    Label,
    MaterialStart,
    File1,
    File1End,  // the file end line after section 451
    SectionHead,
    SectionData,
    SectionEnd,
    FileEnd,
    MaterialEnd,
    Ended,
  };
  // Where a followed material stands.
  enum class Place { InSection, AfterSection, AfterFile };
  struct Entry {
    std::int32_t mf, mt;
    std::int64_t nc;
    std::int64_t line;  // the library line (as it stands) of the directory entry
  };

  std::int32_t nextNs() const { return ns_ > 99999 ? kBeyondColumns : ns_; }
  std::optional<SectionStart> advance(const std::optional<LineId>& id, std::string_view text);
  // The next line of section 451, or nothing where it is missing.
  void readDescriptiveLine(std::optional<std::string_view> line);
  void startSections();
  void toSectionHead();
  void afterSectionEnd();
  std::int64_t descriptiveLength() const { return 4 + nwd_ + nxc_; }
  ExpectedLine followedNext() const;
  bool followedAccepts(const LineId& id) const;
  std::optional<SectionStart> followedTake(const LineId& id);

  Phase phase_ = Phase::Label;
  std::int32_t mat_ = kAnyMat;
  std::int32_t ns_ = 0;
  std::int64_t line_ = 1;
  std::int32_t mf_ = 0, mt_ = 0;  // of the section being read
  // Section 451: its lines so far, its counts (when line 4 gives them) and the directory
  // entries its last lines may be (the last NXC of them, or the last run of lines that read
  // as entries where the counts are not known).
  std::int64_t k_ = 0;
  bool countsKnown_ = false;
  std::int64_t nwd_ = 0, nxc_ = 0;
  std::int64_t countsLine_ = 0;
  std::vector<std::optional<Entry>> trailing_;
  // The data sections the 451 directory lists, and the one being read.
  std::vector<Entry> entries_;
  std::size_t j_ = 0;
  std::int64_t remaining_ = 0;
  std::int64_t sectionLines_ = 0;
  std::int64_t actualLine_ = 0;  // the library line (as it stands) of the line last taken
  bool following_ = false;
  bool listUnreadable_ = false;
  Place place_ = Place::AfterFile;
};

}  // namespace xslibgen
