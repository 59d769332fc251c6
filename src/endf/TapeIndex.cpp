/*
 * Scans a tape once and notes where its materials and sections start, keeping no text. build()
 * records the place of the coming line, reads it and gives it to the walker, whose calls let
 * TapeIndexer file that place under the current copy and, for a material's first copy, in the main
 * lists. find() and materialStart() search those main lists. useTemperature() swaps another copy's
 * places into them, so it changes what later lookups return.
 */
#include "endf/TapeIndex.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/TapeWalker.hpp"
#include "endf/VisitorPair.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen {

class TapeIndexer final : public TapeVisitor {
 public:
  explicit TapeIndexer(TapeIndex& index) : index_(index) {}
  // Set before the line is read, since the callbacks store it as the start of a material or
  // section.
  SectionPlace place{};  // of the line being given

  void materialBegins(std::int64_t n, const LineId& id) override {
    index_.copies_.push_back({id.mat, 0.0, place, {}});
    // Emptied for each copy, so a section may come once in every copy; seen_ lasts for the whole
    // tape.
    copySections_.clear();
    repeated_ = std::find(index_.materials_.begin(), index_.materials_.end(), id.mat) !=
                index_.materials_.end();
    if (repeated_) {
      index_.again_.emplace_back(id.mat, n);
      return;
    }
    index_.materials_.push_back(id.mat);
    index_.materialStarts_.push_back(place);
  }
  void sectionBegins(std::int64_t n, const LineId& id) override {
    const SectionId section{id.mat, id.mf, id.mt};
    // 0 starts the count of records for section 451; -1 makes the record callbacks pass over other
    // sections.
    descriptiveRecords_ = id.mf == descriptive::kMf && id.mt == descriptive::kMt ? 0 : -1;
    // The insertion is tried last, so a section of another material than the current copy's leaves
    // no key behind.
    if (!index_.copies_.empty() && index_.copies_.back().mat == id.mat &&
        copySections_.insert({id.mat, id.mf, id.mt}).second)
      index_.copies_.back().sections.push_back({section, place});
    // Sections of a further copy stay out of the main list until useTemperature() brings them in.
    if (repeated_) return;
    if (!seen_.insert({id.mat, id.mf, id.mt}).second) {
      index_.faults_.push_back({n, sectionTitle(section) + " comes again; the first is the one read"});
      return;
    }
    index_.sections_.push_back({section, place});
  }
  // TEMP, from the fourth record of a copy's section 451.
  void sectionRecord(std::int64_t /*n*/, std::string_view text) override {
    if (descriptiveRecords_ < 0) return;
    // Compared before it is raised, so the first record counts as 0. A field that cannot be read
    // leaves the temperature at 0.
    if (descriptiveRecords_++ == descriptive::kCountsLine && !index_.copies_.empty())
      index_.copies_.back().kelvin = readDoubleField(text, descriptive::kTempField).value_or(0.0);
  }
  void sectionLine(std::int64_t n, const LineId& /*id*/, std::string_view text) override {
    if (descriptiveRecords_ >= 0) sectionRecord(n, text);
  }
  void fault(std::int64_t n, TapeFault kind, const std::string& message) override {
    if (kind == TapeFault::NotEndf && !index_.firstNotEndf_) index_.firstNotEndf_ = n;
    index_.faults_.push_back({n, message});
  }
  void note(std::int64_t n, const std::string& message) override { index_.notes_.push_back({n, message}); }

 private:
  TapeIndex& index_;
  bool repeated_ = false;
  std::int64_t descriptiveRecords_ = -1;  // records of section 451 seen, -1 outside it
  std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen_, copySections_;
};

IoStatus TapeIndex::build(RecordReader& reader, TapeVisitor* alongside) {
  TapeIndexer indexer(*this);
  std::optional<VisitorPair<TapeIndexer>> both;
  if (alongside) both.emplace(*alongside, indexer);
  TapeWalker walker(both ? static_cast<TapeVisitor&>(*both) : indexer);
  for (;;) {
    // After next() the offset would lie past the line, so the place is taken first; the line
    // number is still that of the line before, hence + 1.
    indexer.place = {reader.nextOffset(), reader.lineNumber() + 1};
    const auto record = reader.next();
    if (!record) break;
    walker.line(reader.lineNumber(), *record);
  }
  // A failed read returns here, with lines_ not set and the walker not told of an end.
  if (!reader.status().ok()) return reader.status();
  lines_ = reader.lineNumber();
  walker.finish(lines_);
  return reader.status();
}

std::string comesAgainText(const std::string& file, std::int64_t line, std::int32_t mat) {
  return file + ":" + std::to_string(line) + ": " + matName(mat) +
         " comes again (at another temperature, say)";
}

std::string temperaturesText(const std::string& file, std::int32_t mat,
                             const std::vector<double>& kelvins) {
  std::string list;
  // The last value is joined by "and", the ones between by a comma. Of two values the second is
  // already the last, so no comma appears.
  for (std::size_t k = 0; k < kelvins.size(); ++k)
    list += (k == 0 ? "" : k + 1 == kelvins.size() ? " and " : ", ") + shortNumber(kelvins[k]);
  return file + ": " + matName(mat) + " is there at " + list + " K";
}

// The tolerance is relative: about 3e-7 K at 300 K. It shrinks to nothing at 0, where the <= still
// lets 0 equal 0.
bool sameTemperature(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

std::vector<double> TapeIndex::temperatures(std::int32_t mat) const {
  std::vector<double> kelvins;
  for (const TapeCopy& copy : copies_)
    if (copy.mat == mat) kelvins.push_back(copy.kelvin);
  return kelvins;
}

// A copy at the temperature itself wins wherever it stands. Failing that, orBelow takes the
// hottest one below: of 0, 293.6 and 600 K, a request for 500 gives 293.6. Nothing is changed
// until a copy has been chosen.
bool TapeIndex::useTemperature(std::int32_t mat, double kelvin, bool orBelow) {
  const TapeCopy* chosen = nullptr;
  for (const TapeCopy& copy : copies_) {
    if (copy.mat != mat) continue;
    if (sameTemperature(copy.kelvin, kelvin)) {
      chosen = &copy;
      break;
    }
    if (orBelow && copy.kelvin < kelvin && (!chosen || copy.kelvin > chosen->kelvin))
      chosen = &copy;
  }
  if (!chosen) return false;
  // Its sections where the material's were, in their order.
  const auto ofMat = [&](const IndexedSection& s) { return s.section.mat == mat; };
  // Taken before the erasing, which removes nothing ahead of it, so it still marks the same spot.
  // For sections A A B B C and material B it is 2; A A C remains, and the chosen sections go in
  // before C.
  const auto first = static_cast<std::ptrdiff_t>(
      std::find_if(sections_.begin(), sections_.end(), ofMat) - sections_.begin());
  sections_.erase(std::remove_if(sections_.begin(), sections_.end(), ofMat), sections_.end());
  sections_.insert(sections_.begin() + std::min(first, static_cast<std::ptrdiff_t>(sections_.size())),
                   chosen->sections.begin(), chosen->sections.end());
  // materialStarts_ runs parallel to materials_, so the start must follow the chosen copy for
  // materialStart() to agree with find().
  for (std::size_t k = 0; k < materials_.size(); ++k)
    if (materials_[k] == mat) materialStarts_[k] = chosen->start;
  return true;
}

std::optional<SectionPlace> TapeIndex::find(const SectionId& section) const {
  for (const IndexedSection& s : sections_)
    if (s.section.mat == section.mat && s.section.mf == section.mf && s.section.mt == section.mt)
      return s.place;
  return std::nullopt;
}

std::optional<SectionPlace> TapeIndex::materialStart(std::int32_t mat) const {
  for (std::size_t k = 0; k < materials_.size(); ++k)
    if (materials_[k] == mat) return materialStarts_[k];
  return std::nullopt;
}

// Repeats are listed in tape order, so this is the line of the second copy, however many follow.
std::optional<std::int64_t> TapeIndex::comesAgainAt(std::int32_t mat) const {
  for (const auto& [again, line] : again_)
    if (again == mat) return line;
  return std::nullopt;
}

std::string TapeIndex::noMaterialMessage(const std::string& file) const {
  // The qualified name is needed: inside the class the plain one means this member, which hides
  // the free function.
  return xslibgen::noMaterialMessage(file, lines_, firstNotEndf_);
}

}  // namespace xslibgen
