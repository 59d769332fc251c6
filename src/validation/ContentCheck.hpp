#pragma once
// The records inside every section of a tape, read by the ENDF-6 layout of its MF and MT as
// the lines stream past (RecordStream, validation/layouts), and what the sections of a material
// must say of each other: section 451's LRP against MF 2, its LFI against the fission
// sections, each section's ZA (and MF 3's AWR) against section 451's, the sections that
// belong to a reaction against its cross section (MF 4-6, 8-10, 12 against MF 3; MF 14 and
// 15 against MF 12 or 13), and each redundant reaction against the sum of its parts
// (ReactionSumCheck). It holds one section's reading at a time.
//
// The caller says where materials and sections begin and end, gives every line of a section
// from its head record to the line before its end line, and says when a section's structure
// is broken (a line lost or damaged): its records are then not judged.
//
// Section 2/151, where its layout holds, is then read as the tools that reconstruct from it
// read it (readResonanceParameters): what they refuse, the check reports, in their words.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "endf/RecordStream.hpp"
#include "endf/SectionId.hpp"
#include "endf/TapeWalker.hpp"
#include "validation/LayoutTask.hpp"
#include "validation/ReactionSumCheck.hpp"
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen {

struct ContentFault {
  std::int64_t line = 0;
  std::string message;
};

class ContentCheck {
 public:
  using Sink = std::function<void(const ContentFault&)>;
  explicit ContentCheck(Sink sink);

  void materialBegins(std::int32_t mat, std::int64_t line);
  void sectionBegins(const SectionId& section, std::int64_t line);
  void line(std::int64_t n, std::string_view text);
  void sectionEnds(std::int64_t endLine);
  void sectionBroken();
  // Section 451's directory and the material's sections disagree (the structure says so): the
  // sums, judged by the reactions the directory lists, are not judged.
  void directoryDisagrees() { directoryDisagrees_ = true; }
  void materialEnds(std::int64_t line);

  // The layouts not followed on the tape (MF 20, say), each with the number of sections: what
  // a note says the check did not read.
  const std::map<std::string, std::int64_t>& notFollowed() const { return notFollowed_; }
  // "the records of ... are not read by their layout": one note for all of them; empty when
  // every section was read.
  std::string notFollowedNote() const;
  // "obsolete fields, accepted: ...": one note for the fields of older formats met (MATP in
  // MF 8, say); empty when there were none.
  std::string obsoleteNote() const;

 private:
  void report(std::int64_t line, const std::string& message);
  void endMaterialChecks();
  // What the section's layout said it does not follow, into the tape's counts.
  void countNotFollowed();
  // The sections of a reaction without the section they belong to.
  void judgeReferences(const std::string& title);
  LayoutTask layoutOf(const SectionId& section);

  Sink sink_;
  RecordStream stream_;
  layouts::MaterialFacts facts_;
  layouts::Reading reading_{stream_, facts_};
  LayoutTask task_ = LayoutTask::none();
  ReactionSumCheck sums_;
  bool inMaterial_ = false, inSection_ = false, broken_ = false;
  std::int32_t mat_ = 0;
  SectionId section_{};
  std::int64_t lastRecordLine_ = 0, extraLines_ = 0, firstExtra_ = 0, sectionFaults_ = 0;
  bool hasResonanceFile_ = false, resonanceFileRead_ = false, hasFission_ = false, hasFissionData_ = false,
       materialBroken_ = false;
  bool directoryDisagrees_ = false;
  std::int64_t fissionLine_ = 0, totalLine_ = 0;
  std::map<std::string, std::int64_t> notFollowed_, obsolete_;
  // The material's sections so far (MF, MT) and the first line of each.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> seen_;
  // Section 2/151's lines, for the reading of its parameters at its end.
  bool keepResonanceLines_ = false;
  std::vector<std::string> resonanceLines_;  // the first resonanceCount_ are the section's
  std::size_t resonanceCount_ = 0;
  std::int64_t resonanceFirstLine_ = 0;
  // Its LIST records as the layout read them: the parameters' reader takes their values.
  std::vector<ListRecord> resonanceLists_;
};

// Feeds a ContentCheck from a tape walker's visitor calls (for the readers of plain tapes),
// beside the visitor that does the reader's own work (VisitorPair).
class ContentFeed : public TapeVisitor {
 public:
  explicit ContentFeed(ContentCheck& check) : check_(check) {}
  void materialBegins(std::int64_t line, const LineId& id) override;
  void sectionBegins(std::int64_t line, const LineId& id) override;
  void sectionRecord(std::int64_t line, std::string_view text) override;
  void sectionLine(std::int64_t line, const LineId& /*id*/, std::string_view text) override { check_.line(line, text); }
  void sectionEnds(std::int64_t line) override;
  void sectionCutShort(std::int64_t line) override;
  void materialEnds(std::int64_t line) override;
  void fault(std::int64_t line, TapeFault kind, const std::string& message) override;

 private:
  ContentCheck& check_;
};

}  // namespace xslibgen
