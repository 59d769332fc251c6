#include "endf/TapeIndex.hpp"

#include <algorithm>
#include <set>
#include <tuple>

#include "endf/EndfLine.hpp"
#include "endf/TapeWalker.hpp"
#include "endf/VisitorPair.hpp"

namespace xslibgen {

class TapeIndexer : public TapeVisitor {
 public:
  explicit TapeIndexer(TapeIndex& index) : index_(index) {}
  SectionPlace place{};  // of the line being given

  void materialBegins(std::int64_t n, const LineId& id) override {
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
    if (repeated_) return;
    const SectionId section{id.mat, id.mf, id.mt};
    if (!seen_.insert({id.mat, id.mf, id.mt}).second) {
      index_.faults_.push_back({n, sectionTitle(section) + " comes again; the first is the one read"});
      return;
    }
    index_.sections_.push_back({section, place});
  }
  void fault(std::int64_t n, TapeFault kind, const std::string& message) override {
    if (kind == TapeFault::NotEndf && !index_.firstNotEndf_) index_.firstNotEndf_ = n;
    index_.faults_.push_back({n, message});
  }
  void note(std::int64_t n, const std::string& message) override { index_.notes_.push_back({n, message}); }

 private:
  TapeIndex& index_;
  bool repeated_ = false;
  std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen_;
};

IoStatus TapeIndex::build(RecordReader& reader, TapeVisitor* alongside) {
  TapeIndexer indexer(*this);
  std::optional<VisitorPair> both;
  if (alongside) both.emplace(*alongside, indexer);
  TapeWalker walker(both ? static_cast<TapeVisitor&>(*both) : indexer);
  for (;;) {
    indexer.place = {reader.nextOffset(), reader.lineNumber() + 1};
    const auto record = reader.next();
    if (!record) break;
    walker.line(reader.lineNumber(), *record);
  }
  if (!reader.status().ok()) return reader.status();
  lines_ = reader.lineNumber();
  walker.finish(lines_);
  return reader.status();
}

std::string comesAgainText(const std::string& file, std::int64_t line, std::int32_t mat) {
  return file + ":" + std::to_string(line) + ": " + matName(mat) +
         " comes again (at another temperature, say)";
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

std::optional<std::int64_t> TapeIndex::comesAgainAt(std::int32_t mat) const {
  for (const auto& [again, line] : again_)
    if (again == mat) return line;
  return std::nullopt;
}

std::string TapeIndex::noMaterialMessage(const std::string& file) const {
  return xslibgen::noMaterialMessage(file, lines_, firstNotEndf_);
}

}  // namespace xslibgen
