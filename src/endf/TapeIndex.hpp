#pragma once
// Where each section of an ENDF-6 tape starts, made by one scan of the tape through the tape
// walker (any columns 75-80, with or without sequence numbers, LF or CR LF, many materials):
// the tools that read a plain tape then reach a section with a seek, as they reach one of a
// library through its directory file. The index holds a place a section and nothing of their
// text. A material that comes again is a further copy of it (a pointwise tape's further
// temperatures): each copy's sections are indexed with the temperature of its section 451
// (TEMP), the first copy the one found unless another is chosen by its temperature. A section
// that comes again within a copy is passed over and said; what is out of place on the tape is
// kept as the walker tells it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "endf/SectionId.hpp"
#include "endf/TapeWalker.hpp"
#include "io/IoStatus.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {

struct IndexedSection {
  SectionId section;
  SectionPlace place;
};

struct TapeFaultSeen {
  std::int64_t line = 0;
  std::string message;
};

// "FILE:LINE: MAT n comes again (at another temperature, say)": what a tool says of a
// material a tape holds again at `line`, the first being the one it reads.
std::string comesAgainText(const std::string& file, std::int64_t line, std::int32_t mat);

// One copy of a material on a tape: its temperature (TEMP of its section 451, 0 without one),
// where it starts and its sections.
struct TapeCopy {
  std::int32_t mat = 0;
  double kelvin = 0;
  SectionPlace start{};
  std::vector<IndexedSection> sections;
};

// "FILE: MAT n is there at 0, 293.6 and 600 K": what a tool says of a material of several
// copies.
std::string temperaturesText(const std::string& file, std::int32_t mat,
                             const std::vector<double>& kelvins);
// Whether two temperatures are one (TEMP read back from its 11 columns against one typed).
bool sameTemperature(double a, double b);

class TapeIndex {
 public:
  // Reads the tape from `reader`'s start to its end. The read's status; a tape in which no
  // material begins leaves `materials()` empty and `noMaterialMessage(file)` saying why.
  // With `alongside`, that visitor is given the walk too, before the index's own (the content
  // check, say, reading the records of every section by their layout on the way).
  IoStatus build(RecordReader& reader, TapeVisitor* alongside = nullptr);

  const std::vector<IndexedSection>& sections() const { return sections_; }
  const std::vector<std::int32_t>& materials() const { return materials_; }
  std::optional<SectionPlace> find(const SectionId& section) const;
  // The first line of each material, and of one that comes again the line where it does.
  std::optional<SectionPlace> materialStart(std::int32_t mat) const;
  std::optional<std::int64_t> comesAgainAt(std::int32_t mat) const;
  // Every material that comes again, and the line where it does.
  const std::vector<std::pair<std::int32_t, std::int64_t>>& repeats() const { return again_; }
  // Every copy of every material, in the order of the tape; the temperatures of `mat`'s.
  const std::vector<TapeCopy>& copies() const { return copies_; }
  std::vector<double> temperatures(std::int32_t mat) const;
  // Makes find(), sections() and materialStart() give `mat`'s copy at `kelvin` (with
  // `orBelow`, the hottest at or below it) instead of its first; false (nothing changed) where
  // it has none.
  bool useTemperature(std::int32_t mat, double kelvin, bool orBelow = false);
  const std::vector<TapeFaultSeen>& faults() const { return faults_; }
  // What is sound but worth a word (an empty line after the tape end line).
  const std::vector<TapeFaultSeen>& notes() const { return notes_; }
  std::int64_t lines() const { return lines_; }
  std::string noMaterialMessage(const std::string& file) const;

 private:
  friend class TapeIndexer;
  std::vector<IndexedSection> sections_;
  std::vector<std::int32_t> materials_;
  std::vector<SectionPlace> materialStarts_;
  std::vector<std::pair<std::int32_t, std::int64_t>> again_;
  std::vector<TapeCopy> copies_;
  std::vector<TapeFaultSeen> faults_;
  std::vector<TapeFaultSeen> notes_;
  std::optional<std::int64_t> firstNotEndf_;
  std::int64_t lines_ = 0;
};

}  // namespace xslibgen
