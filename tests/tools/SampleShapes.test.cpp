// The bundled sample's cross sections keep the shapes of the physics: thresholds at
// -Q (A + 1) / A, totals that are the sums of their partials, 1/v capture at thermal energies,
// resonance peaks where the resonances are, a fission plateau above 1 MeV.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "endf/EndfLine.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "endf/Tab1Record.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "support/SampleLibrary.hpp"

namespace xslibgen::test {
namespace {

struct SampleMaterial {
  double awr = 0;
  std::map<int, Tab1Record> mf3;
  std::optional<ResonanceParameters> resonances;
};

// Every material of the sample library: its MF 3 records and its MF 2 parameters.
const std::map<std::int32_t, SampleMaterial>& sampleMaterials() {
  static const std::map<std::int32_t, SampleMaterial> materials = [] {
    std::map<std::int32_t, SampleMaterial> out;
    std::map<std::pair<std::int32_t, int>, std::vector<std::string>> mf3;
    std::map<std::int32_t, std::vector<std::string>> mf2;
    for (const std::string& line : sampleLibraryLines().library) {
      const std::optional<LineId> id = readLineId(line);
      if (!id || kindOf(*id) != LineKind::Record) continue;
      if (id->mf == 3) mf3[{id->mat, id->mt}].push_back(line);
      if (id->mf == 2) mf2[id->mat].push_back(line);
    }
    for (const auto& [key, lines] : mf3) {
      SampleMaterial& material = out[key.first];
      material.awr = std::stod(lines[0].substr(11, 11).insert(9, "e"));
      Tab1Reader reader;
      for (std::size_t k = 1; k < lines.size(); ++k) reader.line(lines[k]);
      material.mf3[key.second] = reader.take();
    }
    for (const auto& [mat, lines] : mf2) {
      ResonanceParameters parameters;
      // A range of LRU 0 gives the scattering radius alone: no resonances of MF 2.
      if (!readResonanceParameters(lines, parameters) &&
          parameters.isotopes.at(0).ranges.at(0).lru != 0)
        out[mat].resonances = parameters;
    }
    return out;
  }();
  return materials;
}

// The parts MT 4 sums: the levels and the continuum.
bool isPartOfFour(int mt) { return mt >= 51 && mt <= 91; }

// The reconstructed capture where MF 2 gives resonances, else MF 3's.
Tab1Record capture(const SampleMaterial& material) {
  const Tab1Record& mf3 = material.mf3.at(102);
  if (!material.resonances) return mf3;
  return physics::pointwise(mf3, *material.resonances, 102, 1.0e-3).table;
}

TEST(SampleShapes, ThresholdReactionsAreZeroUpToMinusQTimesTheMassRatioAndPositiveAbove) {
  std::set<int> seen;
  for (const auto& [mat, material] : sampleMaterials())
    for (const auto& [mt, table] : material.mf3) {
      if (table.c2 >= 0) continue;
      seen.insert(mt);
      const double threshold = -table.c2 * (material.awr + 1) / material.awr;
      ASSERT_FALSE(table.x.empty());
      EXPECT_NEAR(table.x[0], threshold, 1e-6 * threshold) << mat << " MT " << mt;
      EXPECT_EQ(table.y[0], 0.0) << mat << " MT " << mt;
      for (std::size_t k = 1; k < table.y.size(); ++k)
        ASSERT_GT(table.y[k], 0.0) << mat << " MT " << mt << " at " << table.x[k];
    }
  EXPECT_EQ(seen, (std::set<int>{4, 16, 51, 52, 53, 54, 55, 91, 103, 107}));
}

TEST(SampleShapes, TotalsAreTheSumsOfTheirPartials) {
  for (const auto& [mat, material] : sampleMaterials()) {
    const bool partsInFour = material.mf3.count(4) > 0;
    bool hasParts = false;
    for (const auto& entry : material.mf3) hasParts = hasParts || isPartOfFour(entry.first);
    const auto sumAt = [&](double e, bool parts) {
      double sum = 0;
      for (const auto& [mt, table] : material.mf3)
        if (parts ? isPartOfFour(mt) : mt != 1 && !(isPartOfFour(mt) && partsInFour))
          sum += tab1Value(table, e);
      return sum;
    };
    const Tab1Record& total = material.mf3.at(1);
    for (std::size_t k = 0; k < total.x.size(); ++k)
      ASSERT_NEAR(total.y[k], sumAt(total.x[k], false), 2e-6 * total.y[k])
          << mat << " at " << total.x[k];
    if (!hasParts) continue;
    const Tab1Record& inelastic = material.mf3.at(4);
    for (std::size_t k = 0; k < inelastic.x.size(); ++k)
      ASSERT_NEAR(inelastic.y[k], sumAt(inelastic.x[k], true), 2e-6 * inelastic.y[k])
          << mat << " MT 4 at " << inelastic.x[k];
  }
}

TEST(SampleShapes, CaptureIsOneOverVAtThermalEnergiesAndElasticAboutConstant) {
  for (const auto& [mat, material] : sampleMaterials()) {
    const Tab1Record made = capture(material);
    const double low = tab1Value(made, 1e-5) * std::sqrt(1e-5);
    const double high = tab1Value(made, 1e-3) * std::sqrt(1e-3);
    EXPECT_GT(low, 0) << mat;
    EXPECT_NEAR(high / low, 1.0, 0.02) << mat << ": sigma sqrt(E) at 1e-5 and 1e-3 eV";
    if (material.resonances) continue;
    const Tab1Record& elastic = material.mf3.at(2);
    EXPECT_NEAR(tab1Value(elastic, 1e-3) / tab1Value(elastic, 1e-5), 1.0, 0.05) << mat;
  }
}

// Points higher than both neighbours. A step (where MF 3 takes over from the parameters:
// an energy given twice, or the two sides of a range's end a unit of the seventh digit from
// it) is no peak.
std::vector<double> peaksOf(const Tab1Record& table) {
  std::vector<double> peaks;
  const auto step = [&](std::size_t a, std::size_t b) {
    return std::fabs(table.x[b] - table.x[a]) <= 2.1e-6 * table.x[b];
  };
  for (std::size_t k = 1; k + 1 < table.y.size(); ++k)
    if (table.y[k] > table.y[k - 1] && table.y[k] > table.y[k + 1] && !step(k - 1, k) &&
        !step(k, k + 1))
      peaks.push_back(table.x[k]);
  return peaks;
}

TEST(SampleShapes, CapturePeaksLieWhereTheResonancesAre) {
  for (const auto& [mat, material] : sampleMaterials()) {
    const std::vector<double> peaks = peaksOf(capture(material));
    // Where MF 2 gives them, inside its resolved range; elsewhere below 1 MeV, in MF 3.
    double from = 1e-5, to = 1e6;
    if (material.resonances) {
      const EnergyRange& resolved = material.resonances->isotopes.at(0).ranges.at(0);
      ASSERT_EQ(resolved.lru, 1) << mat;
      from = resolved.el;
      to = resolved.eh;
    }
    std::size_t inside = 0;
    for (const double e : peaks) {
      EXPECT_LE(e, to) << mat << ": a peak above the resonances, at " << e;
      if (e >= from && e <= to) ++inside;
    }
    EXPECT_GE(inside, 3u) << mat;
  }
}

TEST(SampleShapes, WhatTheResonanceParametersGiveIsNeverNegative) {
  for (const auto& [mat, material] : sampleMaterials()) {
    if (!material.resonances) continue;
    std::map<int, Tab1Record> backgrounds;
    for (const int mt : {1, 2, 18, 102})
      if (material.mf3.count(mt) > 0) backgrounds[mt] = material.mf3.at(mt);
    for (const auto& [mt, made] : physics::pointwise(backgrounds, *material.resonances, 1e-3))
      for (std::size_t k = 0; k < made.table.y.size(); ++k)
        ASSERT_GE(made.table.y[k], 0.0) << mat << " MT " << mt << " at " << made.table.x[k];
  }
}

TEST(SampleShapes, FissionHasAPlateauOfOneToTwoBarnsAboveOneMeV) {
  std::size_t actinides = 0;
  for (const auto& [mat, material] : sampleMaterials()) {
    const auto fission = material.mf3.find(18);
    if (fission == material.mf3.end()) continue;
    ++actinides;
    for (std::size_t k = 0; k < fission->second.x.size(); ++k)
      if (fission->second.x[k] >= 3e6) {
        EXPECT_GE(fission->second.y[k], 1.0) << mat << " at " << fission->second.x[k];
        EXPECT_LE(fission->second.y[k], 2.0) << mat << " at " << fission->second.x[k];
      }
  }
  EXPECT_EQ(actinides, 5u);
}

// MT 1 (and MT 4 where the levels are given) is the sum of its parts as a reader
// interpolates them: at its own points and in the middle of each of its intervals.
TEST(SampleShapes, SumsAreTheirPartsBetweenTheirPoints) {
  std::size_t judged = 0;
  for (const auto& [mat, material] : sampleMaterials()) {
    bool partsOfFour = false;
    for (const auto& entry : material.mf3) partsOfFour = partsOfFour || isPartOfFour(entry.first);
    for (const int sum : {1, 4}) {
      const auto total = material.mf3.find(sum);
      if (total == material.mf3.end() || (sum == 4 && !partsOfFour)) continue;
      std::vector<const Tab1Record*> parts;
      for (const auto& [mt, table] : material.mf3) {
        const bool part = isPartOfFour(mt);
        if (sum == 4 ? part : mt != 1 && !(part && material.mf3.count(4) > 0)) parts.push_back(&table);
      }
      const Tab1Record& t = total->second;
      for (std::size_t k = 0; k + 1 < t.x.size(); ++k) {
        if (t.x[k + 1] == t.x[k]) continue;
        const double middle = 0.5 * (t.x[k] + t.x[k + 1]);
        double partsSum = 0;
        for (const Tab1Record* part : parts) partsSum += tab1Value(*part, middle);
        ASSERT_NEAR(tab1Value(t, middle), partsSum, 1e-5 * partsSum + 1e-9)
            << "MAT " << mat << " MT " << sum << " at " << middle << " eV";
        ++judged;
      }
    }
  }
  EXPECT_GT(judged, 10000u);
}

}  // namespace
}  // namespace xslibgen::test
