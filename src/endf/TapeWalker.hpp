#pragma once
// Follows the structure of an ENDF-6 tape line by line: the tape label, the materials, their
// files and sections, and the end lines that close each. It tells a TapeVisitor what every
// line begins, continues or ends, and what is out of place, and checks each material's
// sections against the directory of its section 451 on the way. Lines are judged by their
// columns 67-75 alone (MAT, MF, MT); what a tool demands beyond that (80 columns, NS, CR LF)
// is the tool's business.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "endf/EndfLine.hpp"
#include "endf/SectionListCheck.hpp"

namespace xslibgen {

// What can be out of place in a tape's structure.
enum class TapeFault {
  NotEndf,           // columns 67-75 do not hold MAT, MF and MT
  LineAfterTapeEnd,  // reported once, for the first such line
  TapeEndInsideMaterial,
  EndLineOutsideMaterial,  // a section, file or material end line where a material should begin
  SectionWithoutEnd,
  FileWithoutEnd,
  FileComesBack,  // an MF at or below one whose file has ended
  SectionEndOutsideSection,
  SectionEndOfAnotherFile,  // its MF is not the section's
  FileEndOutsideFile,
  NotBeginningWith451,
  DirectoryMismatch,   // section 451's directory and the sections disagree
  EndsInsideMaterial,  // the input ends before the material end line
  LineOfAnotherMaterial,  // a line inside a material carries another MAT (said once a material)
};

// What to say of a file in which no material begins, after `lines` lines: "FILE:LINE: no
// ENDF-6 material can be read in the file; " and why (the first line that is not ENDF-6, where
// there is one; no line for an empty file).
std::string noMaterialMessage(const std::string& file, std::int64_t lines,
                              const std::optional<std::int64_t>& firstNotEndf);

class TapeVisitor {
 public:
  virtual ~TapeVisitor() = default;
  virtual void tapeLabel(std::int64_t /*line*/) {}
  virtual void materialBegins(std::int64_t /*line*/, const LineId& /*id*/) {}
  // Every line of a material, its end line included, before what the line begins or ends.
  virtual void lineOfMaterial(std::int64_t /*line*/, const LineId& /*id*/) {}
  virtual void sectionBegins(std::int64_t /*line*/, const LineId& /*id*/) {}
  // Every line of a section from its head record on, after sectionBegins for the head.
  virtual void sectionRecord(std::int64_t /*line*/, std::string_view /*text*/) {}
  // A line of a section's body with the section's MAT, MF and MT, nearly every line of a tape:
  // lineOfMaterial and sectionRecord in one call, which a visitor may make one dispatch.
  virtual void sectionLine(std::int64_t line, const LineId& id, std::string_view text) {
    lineOfMaterial(line, id);
    sectionRecord(line, text);
  }
  // At the section's end line.
  virtual void sectionEnds(std::int64_t /*line*/) {}
  // At the line after a section that has no end line.
  virtual void sectionCutShort(std::int64_t line) { sectionEnds(line); }
  virtual void fileEnds(std::int64_t /*line*/) {}
  virtual void materialEnds(std::int64_t /*line*/) {}
  virtual void tapeEnds(std::int64_t /*line*/) {}
  virtual void fault(std::int64_t line, TapeFault kind, const std::string& message) = 0;
  // What is sound ENDF-6 but worth a word (one empty line after the tape end line, say).
  virtual void note(std::int64_t /*line*/, const std::string& /*message*/) {}
};

class TapeWalker {
 public:
  explicit TapeWalker(TapeVisitor& visitor) : visitor_(visitor) {}

  // Line n of the tape (1-based, in order). The first line is the tape label when it is no
  // line of a material: MF 0 and MT 0 with any MAT but -1 (the tape's number NTAPE, or 0 as
  // some libraries write it), or columns 67-75 blank; a tape may also begin with a material.
  void line(std::int64_t n, std::string_view text);
  // The tape has ended after `lines` lines.
  void finish(std::int64_t lines);

  // Takes the line as one more line of the section being read, whatever its columns 67-75 say:
  // for a line known to be damaged there. Does nothing outside a section.
  void countInSection();
  bool inSection() const { return inSection_; }
  std::int32_t sectionMf() const { return sectionMf_; }
  std::int32_t sectionMt() const { return sectionMt_; }

  // Counts `delta` more lines (or fewer) for the section being read, or for the next one to
  // begin: lines known to be missing or repeated, so that its line count is judged as if they
  // were not.
  void adjustSectionLines(std::int64_t delta) { lineAdjustment_ += delta; }

  // The identity of the line just given; empty when it carried none.
  const std::optional<LineId>& id() const { return id_; }
  bool inMaterial() const { return inMaterial_; }
  bool sawTapeEnd() const { return sawTapeEnd_; }
  std::int32_t mat() const { return mat_; }

 private:
  void startMaterial(std::int64_t n, const LineId& id);
  void record(std::int64_t n, std::string_view text, const LineId& id);
  void beginSection(std::int64_t n, const LineId& id);
  void closeUnendedSection(std::int64_t n);
  void endSection(std::int64_t n);
  void fault(std::int64_t n, TapeFault kind, const std::string& message) {
    visitor_.fault(n, kind, message);
  }
  std::string matName() const { return "MAT " + std::to_string(mat_); }

  // Columns 67-75 of the line before, when it was a data line of the section being read (not
  // of section 451, whose lines are looked at one by one): a line that carries the same is
  // the next line of that section, taken without reading MAT, MF and MT again.
  static constexpr std::size_t kTagWidth = 9;
  char tag_[kTagWidth] = {};
  bool tagHeld_ = false;

  TapeVisitor& visitor_;
  std::optional<LineId> id_;
  bool sawTapeEnd_ = false;
  bool reportedAfterTapeEnd_ = false;
  // One empty line after the tape end line, held until it is known to be the last.
  std::int64_t emptyAfterTapeEnd_ = 0;
  std::int64_t firstProcessedCount_ = 0;  // the first section of a processed material whose NC is not its count
  bool inMaterial_ = false;
  bool otherMatSaid_ = false;
  std::int32_t mat_ = 0;
  bool fileOpen_ = false;
  std::int32_t fileMf_ = 0;
  std::int32_t lastClosedMf_ = 0;
  bool inSection_ = false;
  bool firstSection_ = false;
  bool inDescriptiveSection_ = false;
  std::int32_t sectionMf_ = 0, sectionMt_ = 0;
  std::int64_t sectionStart_ = 0, sectionLines_ = 0;
  std::int64_t lineAdjustment_ = 0;
  SectionListCheck sectionList_;
};

}  // namespace xslibgen
