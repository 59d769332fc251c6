#pragma once
// Any ENDF-6 tape of the kinds xslibgen-compact reads (one or many materials, with or without
// sequence numbers, LF or CR LF), read once through the tape walker and held in memory by
// section (for the Python module's Tape and the companions that read any tape). A material
// that comes again is a further copy of it (a pointwise tape holds one a temperature): every
// copy is held, the first the one `materials()`, `section()` and `crossSection()` give, any
// other reached by its temperature. What is out of place on the tape is kept as problems, as the walker tells them, with the faults that a
// reading alongside finds in the records inside its sections (the content check's); a file in
// which no material can be read is refused.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"
#include "endf/TapeWalker.hpp"

namespace xslibgen {

// Where a reading alongside reports a fault in the records: its line and what is wrong.
using ProblemReport = std::function<void(std::int64_t line, const std::string& message)>;
// Makes the visitor that reads the records alongside, for one reading of the tape.
using AlongsideReading = std::function<std::unique_ptr<TapeVisitor>(ProblemReport)>;

class TapeInMemory {
 public:
  // `path` names the tape in every message; `source`, where given, is the file read in its
  // place (standard input, for a tape a command line calls "-").
  explicit TapeInMemory(std::string path, const AlongsideReading& alongside = {},
                        const std::string& source = {});

  const std::vector<MaterialInfo>& materials() const { return materials_; }
  // Every copy of every material in the order of the tape, each with its temperature.
  const std::vector<MaterialInfo>& copies() const { return copies_; }
  // The copy of `mat` at `kelvin` (TEMP of its section 451), or nothing.
  const MaterialInfo* copyAt(std::int32_t mat, double kelvin) const;
  // A section of the copy at `kelvin` (SectionMissing where there is none).
  SectionText section(const SectionId& section, double kelvin) const;
  Tab1Record crossSection(std::int32_t mat, std::int32_t mt, double kelvin) const;
  const std::vector<SectionId>& sections() const { return sections_; }
  bool contains(const SectionId& section) const { return index_.count(keyOf(section)) > 0; }
  SectionText section(const SectionId& section) const;
  Tab1Record crossSection(std::int32_t mat, std::int32_t mt) const;
  const std::vector<Problem>& problems() const { return problems_; }
  const std::string& path() const { return path_; }

 private:
  friend class TapeIndexing;
  struct HeldSection {
    std::int64_t line = 0;
    std::string text;               // the lines one after another
    std::vector<std::size_t> ends;  // where each line ends in `text`
  };
  const HeldSection& held(const SectionId& section) const;
  const HeldSection& held(const SectionId& section, double kelvin) const;
  Tab1Record crossSectionOf(const SectionId& section, const HeldSection& held) const;
  static SectionText textOf(const SectionId& section, const HeldSection& held);

  std::string path_;
  std::vector<MaterialInfo> materials_;
  std::vector<MaterialInfo> copies_;
  std::vector<std::map<SectionKey, std::size_t>> copyIndex_;  // of each copy
  std::vector<SectionId> sections_;
  std::vector<HeldSection> held_;
  std::map<SectionKey, std::size_t> index_;
  std::vector<Problem> problems_;
};

}  // namespace xslibgen
