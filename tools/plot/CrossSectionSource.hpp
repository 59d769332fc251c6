#pragma once
// Takes the MF 3 sections to be shown out of a library, each through the directory file: its
// TAB1 record in double precision, the material's name (ZSYMAM, columns 1-11 of the fifth line
// of section 451) and the resolved resonance region that section 2/151 gives, if any.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"
#include "common/TapeCopyChoice.hpp"
#include "endf/TapeIndex.hpp"
#include "io/RecordReader.hpp"
#include "library/SectionFinder.hpp"

namespace xslibgen {

struct CrossSection {
  std::int32_t mat = 0, mt = 0;
  std::int64_t line = 0;    // the library line at which the section starts
  std::string material;     // ZSYMAM, or "MAT n" when section 451 is not there
  double awr = 0;           // AWR of section 451's head record, 0 when it is not there
  Tab1Record table;         // its points left out when they were streamed
  std::int64_t points = 0;  // NP
  // Read for the reactions the resonances may make (MT 1, 2, 18, 102, and those of R-Matrix
  // Limited's other pairs) alone. The resolved
  // resonance region (LRU 1 in the first range of section 2/151), where MF 3 holds only a
  // background to the resonances.
  std::optional<std::pair<double, double>> resolvedRegion;
  // The parameters of section 2/151, where the material has one that reads; why not, where it
  // does not ("LIB:LINE: reason").
  std::optional<ResonanceParameters> resonances;
  std::string resonanceTrouble;
};

class CrossSectionSource {
 public:
  // A library and its directory file, or (without a directory) a plain ENDF-6 tape, whose
  // sections are found by one scan of it when first asked for.
  CrossSectionSource(std::string libraryPath, std::optional<std::string> directoryPath)
      : libraryPath_(std::move(libraryPath)), directoryPath_(std::move(directoryPath)) {}

  // What stopped a read: a file that cannot be read (`fileTrouble`), or a section that is not
  // there or not sound. The message names the file and line, the MAT and MT.
  struct Failure {
    bool fileTrouble = false;
    std::string message;
  };

  // Receives the points of a section as they are decoded.
  using PointVisitor = std::function<void(double x, double y)>;

  // The material's name and resonance parameters alone, without the section's points.
  // The parameters are read for the reactions they make, or for every reaction with
  // `resonancesOfAll` (the broadening limit stands on them).
  std::optional<Failure> describe(std::int32_t mat, std::int32_t mt, CrossSection& out,
                                  bool resonancesOfAll = false);
  // The points of a section `describe` has read, into it (again, for a second pass). With
  // `visit`, each point goes to it as it is decoded and is not kept (so a section of any
  // length reads in little memory).
  std::optional<Failure> readPoints(CrossSection& out, const PointVisitor& visit = nullptr);
  // The sections of material `mat` the directory lists or the tape holds, in their order.
  std::optional<Failure> sectionsOf(std::int32_t mat, std::vector<SectionId>& out);
  // A section's lines, its section end line included, and the line where it starts.
  std::optional<Failure> sectionText(const SectionId& section, SectionText& out);
  // On a tape, the copy of `mat` read (a pointwise tape holds one a temperature): the hottest
  // at or below `kelvin`, or the first without it; what to say of the choice. Nothing is
  // chosen in a library, which holds one copy of each.
  std::optional<Failure> chooseCopy(std::int32_t mat, std::optional<double> kelvin,
                                    std::string& note);

 private:
  // Leaves the library reader just before the first line of `section` and gives that line's
  // number; zero when the directory does not list the section (`otherMf` then says under
  // which MF it lists the MAT and MT, if any).
  std::optional<Failure> seekSection(SectionId section, std::int64_t& line,
                                     std::optional<std::int32_t>* otherMf = nullptr);
  std::optional<Failure> readTable(const SectionId& section, CrossSection& out,
                                   const PointVisitor& visit);
  std::optional<Failure> readMaterialName(std::int32_t mat, CrossSection& out);
  std::optional<Failure> readResonanceRegion(std::int32_t mat, CrossSection& out);
  Failure fileTrouble(const std::string& file, const IoStatus& status) const;
  Failure unsound(std::int64_t line, const SectionId& section, const std::string& what) const;

  // Where the sections of a tape start; made once.
  std::optional<Failure> indexTape();
  std::string listedNowhere(const SectionId& section) const;

  std::string libraryPath_;
  std::optional<std::string> directoryPath_;
  RecordReader library_;
  std::optional<TapeIndex> tape_;
};

}  // namespace xslibgen
