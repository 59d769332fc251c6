/*
 * Holds a whole tape by section and serves sections and cross sections from it. The constructor
 * sends each line through the walker, whose calls make TapeIndexing open or close a section, and
 * then keep() appends the line to the open one. held_ owns the text; index_ leads to the sections
 * of first copies and copyIndex_ to those of each copy, both by position in held_. Lookups go
 * through held(), which throws SectionMissing, and crossSectionOf() decodes the stored lines anew
 * at each call.
 */
#include "endf/TapeInMemory.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/Tab1Section.hpp"
#include "endf/TapeIndex.hpp"
#include "endf/TapeWalker.hpp"
#include "endf/VisitorPair.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {

// Follows the walker through the tape and keeps each section's lines (its section end line
// included) as they come.
class TapeIndexing final : public TapeVisitor {
 public:
  explicit TapeIndexing(TapeInMemory& tape) : tape_(tape) {}
  // The walker is built on this visitor, so it can be made known only afterwards. It must be set
  // before the first line, since sectionEnds() and keep() dereference it.
  void follow(const TapeWalker& walker) { walker_ = &walker; }

  // Set before the walker takes the line, because materialBegins() reads the head record from it.
  std::string_view text;  // the line being given
  std::int64_t materialsFound = 0;
  std::optional<std::int64_t> firstNotEndf;

  void materialBegins(std::int64_t /*n*/, const LineId& id) override {
    ++materialsFound;
    // Settled before this material joins materials_, or it would find itself there.
    repeated_ = std::any_of(tape_.materials_.begin(), tape_.materials_.end(),
                            [&](const MaterialInfo& m) { return m.mat == id.mat; });
    // Both lists start with what the head record gives. What section 451 adds later reaches only
    // the copy, which is why the constructor assigns materials_ afresh after the last line.
    MaterialInfo material;
    material.mat = id.mat;
    readHeadRecord(text, material);
    // A pointwise tape holds a material once for each temperature: a further copy.
    if (!repeated_) tape_.materials_.push_back(material);
    // copies_ and copyIndex_ grow together: the position of a copy in one is that of its index in
    // the other, as held() with a temperature relies on.
    tape_.copies_.push_back(std::move(material));
    tape_.copyIndex_.emplace_back();
  }
  void sectionBegins(std::int64_t n, const LineId& id) override {
    const SectionId section{id.mat, id.mf, id.mt};
    if (tape_.copies_.empty() || tape_.copies_.back().mat != id.mat) {
      open_ = false;
      return;
    }
    // held_.size() is the position the section takes when it is pushed below. A key already in
    // this copy's index is refused, so its lines are left out and the first section stays.
    if (!tape_.copyIndex_.back().emplace(keyOf(section), tape_.held_.size()).second) {
      tape_.problems_.push_back(
          {tape_.path_, n, n, sectionTitle(section) + " comes again; the first is the one kept"});
      open_ = false;
      return;
    }
    // Further copies stay out of index_ and sections_, so a lookup without a temperature gives the
    // first copy.
    if (!repeated_) {
      tape_.index_.emplace(keyOf(section), tape_.held_.size());
      tape_.sections_.push_back(section);
    }
    tape_.copies_.back().sections.push_back(section);
    tape_.held_.push_back({n, {}, {}});
    descriptive_ = id.mf == descriptive::kMf && id.mt == descriptive::kMt;
    facts_ = {};
    wantFacts_ = true;
    open_ = true;
  }
  void sectionEnds(std::int64_t /*n*/) override {
    // A section end line belongs to its section; a line that ends a section without being
    // one (the next section's first, a file end) does not.
    const std::optional<LineId>& id = walker_->id();
    // keep() has yet to run for this line. The section stays open through it when the line is its
    // end line, and is closed at once when the line belongs to something else.
    if (id && kindOf(*id) == LineKind::SectionEnd)
      closeAfterLine_ = true;
    else
      open_ = false;
  }
  void fault(std::int64_t n, TapeFault kind, const std::string& message) override {
    if (kind == TapeFault::NotEndf && !firstNotEndf) firstNotEndf = n;
    tape_.problems_.push_back({tape_.path_, n, n, message});
  }

  // After the walker has taken the line.
  void keep() {
    if (open_) {
      TapeInMemory::HeldSection& section = tape_.held_.back();
      const std::optional<LineId>& id = walker_->id();
      // The end line is stored with the section but is not a record to take facts from.
      if (id && kindOf(*id) == LineKind::SectionEnd) wantFacts_ = false;
      if (descriptive_ && wantFacts_ && !tape_.copies_.empty())
        wantFacts_ = facts_.line(static_cast<std::int64_t>(section.ends.size()), text,
                                 tape_.copies_.back());
      // Lines are joined without a separator and told apart by their ends: two lines of 80
      // characters give ends 80 and 160.
      section.text += text;
      section.ends.push_back(section.text.size());
    }
    if (closeAfterLine_) open_ = false;
    closeAfterLine_ = false;
  }

 private:
  TapeInMemory& tape_;
  const TapeWalker* walker_ = nullptr;
  bool open_ = false, closeAfterLine_ = false, descriptive_ = false, repeated_ = false;
  DescriptiveFacts facts_;
  bool wantFacts_ = false;
};

TapeInMemory::TapeInMemory(std::string path, const AlongsideReading& alongside,
                           const std::string& source)
    : path_(std::move(path)) {
  RecordReader reader;
  // The refusal names path_ even when another source is the one read.
  if (const IoStatus status = reader.open(source.empty() ? path_ : source); !status.ok())
    throw FileRefused{status.error, path_};
  TapeIndexing indexing(*this);
  std::unique_ptr<TapeVisitor> reading;
  if (alongside) {
    // These reports share problems_ with the walker's faults and may come out of line order; the
    // sort below puts them together.
    reading = alongside([this](std::int64_t line, const std::string& message) {
      problems_.push_back({path_, line, line, message});
    });
  }
  std::optional<VisitorPair<TapeIndexing>> both;
  if (reading) both.emplace(*reading, indexing);
  TapeWalker walker(both ? static_cast<TapeVisitor&>(*both) : indexing);
  indexing.follow(walker);
  while (const auto record = reader.next()) {
    // The order matters: the walker's callbacks use the text and decide which section is open, and
    // keep() then stores the line there. Storing first would lose the first line of a section.
    indexing.text = *record;
    walker.line(reader.lineNumber(), *record);
    indexing.keep();
  }
  // The loop ends alike at the end of the tape and at a failed read, so the status is asked before
  // the walker is told that the tape is finished.
  if (!reader.status().ok()) throw FileRefused{reader.status().error, path_};
  walker.finish(reader.lineNumber());
  // Each material as its first copy has it.
  for (MaterialInfo& material : materials_)
    material = *std::find_if(copies_.begin(), copies_.end(),
                             [&](const MaterialInfo& copy) { return copy.mat == material.mat; });
  // Stable, so problems of one line stay in the order they were reported.
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  if (indexing.materialsFound == 0) {
    throw DataUnsound{noMaterialMessage(path_, reader.lineNumber(), indexing.firstNotEndf)};
  }
}

const TapeInMemory::HeldSection& TapeInMemory::held(const SectionId& section) const {
  const auto found = index_.find(keyOf(section));
  if (found == index_.end()) throw SectionMissing{section};
  return held_[found->second];
}

SectionText TapeInMemory::section(const SectionId& section) const {
  return textOf(section, held(section));
}

// Each line runs from the end of the one before: ends 80 and 160 give characters 0 to 79 and 80 to
// 159.
SectionText TapeInMemory::textOf(const SectionId& section, const HeldSection& held) {
  SectionText text{section, held.line, {}};
  text.lines.reserve(held.ends.size());
  std::size_t begin = 0;
  for (const std::size_t end : held.ends) {
    text.lines.emplace_back(held.text, begin, end - begin);
    begin = end;
  }
  return text;
}

// The first match in tape order wins. The pointer is into copies_, from which held() works out the
// position of the copy.
const MaterialInfo* TapeInMemory::copyAt(std::int32_t mat, double kelvin) const {
  for (const MaterialInfo& copy : copies_)
    if (copy.mat == mat && sameTemperature(copy.temperature, kelvin)) return &copy;
  return nullptr;
}

const TapeInMemory::HeldSection& TapeInMemory::held(const SectionId& section,
                                                     double kelvin) const {
  const MaterialInfo* copy = copyAt(section.mat, kelvin);
  if (!copy) throw SectionMissing{section};
  // The distance from the start of copies_ is the copy's position: 2 for the third one.
  const auto& index = copyIndex_[static_cast<std::size_t>(copy - copies_.data())];
  const auto found = index.find(keyOf(section));
  if (found == index.end()) throw SectionMissing{section};
  return held_[found->second];
}

SectionText TapeInMemory::section(const SectionId& section, double kelvin) const {
  return textOf(section, held(section, kelvin));
}

Tab1Record TapeInMemory::crossSection(std::int32_t mat, std::int32_t mt) const {
  const SectionId section{mat, 3, mt};
  return crossSectionOf(section, held(section));
}

Tab1Record TapeInMemory::crossSection(std::int32_t mat, std::int32_t mt, double kelvin) const {
  const SectionId section{mat, 3, mt};
  return crossSectionOf(section, held(section, kelvin));
}

// Feeds the held lines to the decoder as views into held.text, so no line is copied. The end line
// is among them, as readTab1Section() needs it to finish.
Tab1Record TapeInMemory::crossSectionOf(const SectionId& section, const HeldSection& held) const {
  std::size_t next = 0;
  std::size_t begin = 0;
  Tab1Reader decode;
  const Tab1SectionRead read = readTab1Section(
      [&]() -> std::optional<std::string_view> {
        if (next == held.ends.size()) return std::nullopt;
        const std::string_view line(held.text.data() + begin, held.ends[next] - begin);
        begin = held.ends[next++];
        return line;
      },
      section, decode);
  const std::string where = path_ + ":" + std::to_string(held.line + read.lines - 1) + ": ";
  switch (read.outcome) {
    case Tab1SectionRead::Outcome::Read: break;
    case Tab1SectionRead::Outcome::Ended:
      throw DataUnsound{where + sectionTitle(section) + " has no section end line"};
    case Tab1SectionRead::Outcome::Unsound:
      throw DataUnsound{where + sectionTitle(section) + ": " + read.message};
  }
  return decode.take();
}

}  // namespace xslibgen
