// The bundled sample follows real evaluations in its resonances: parameters in MF 2 (each
// resolved formalism in at least one material, an unresolved range in the actinides), and
// MF 3 holding only a background (zero) in the resolved range of the reactions they make.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "endf/EndfLine.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Record.hpp"
#include "support/SampleLibrary.hpp"

namespace xslibgen::test {
namespace {

TEST(SampleResonances, EachFormalismAndAnUnresolvedRangeInTheActinides) {
  const std::vector<std::string>& library = sampleLibraryLines().library;
  std::map<std::int32_t, std::vector<std::string>> mf2;
  std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::string>> mf3;
  for (const std::string& line : library) {
    const std::optional<LineId> id = readLineId(line);
    if (!id || kindOf(*id) != LineKind::Record) continue;
    if (id->mf == 2 && id->mt == 151) mf2[id->mat].push_back(line);
    if (id->mf == 3) mf3[{id->mat, id->mt}].push_back(line);
  }
  std::set<int> formalisms;
  std::set<std::int32_t> unresolved;
  for (const auto& [mat, lines] : mf2) {
    ResonanceParameters parameters;
    const auto error = readResonanceParameters(lines, parameters);
    ASSERT_FALSE(error) << mat << ": " << error->message;
    double resolvedTop = 0;
    for (const EnergyRange& range : parameters.isotopes.at(0).ranges) {
      if (range.lru == 1) {
        formalisms.insert(range.lrf);
        resolvedTop = range.eh;
      }
      if (range.lru == 2) unresolved.insert(mat);
    }
    // MF 3 of total, elastic, fission and capture: zero below the resolved range's end.
    for (const std::int32_t mt : {1, 2, 18, 102}) {
      const auto section = mf3.find({mat, mt});
      if (section == mf3.end()) continue;
      Tab1Reader reader;
      for (std::size_t k = 1; k < section->second.size(); ++k) reader.line(section->second[k]);
      const Tab1Record& table = reader.record();
      ASSERT_FALSE(table.x.empty());
      for (std::size_t k = 0; k < table.x.size(); ++k)
        if (table.x[k] < resolvedTop) {
          ASSERT_EQ(table.y[k], 0.0) << mat << " MT " << mt << " at " << table.x[k];
        }
    }
  }
  EXPECT_EQ(formalisms, (std::set<int>{1, 2, 3})) << "SLBW, MLBW and Reich-Moore";
  EXPECT_EQ(unresolved, (std::set<std::int32_t>{9228, 9237, 9437}));
}

}  // namespace
}  // namespace xslibgen::test
