// The UNR block on an unresolved range of one spin sequence (U-238's shape: s-wave, D 20 eV,
// GN0 2 meV, GG 23 meV, 150 eV to 20 keV): its words as ACE lays them out, at the processing
// code's energies; the bands' means are the smooth cross sections at each energy; LSSF 1
// gives factors that average to 1; the heating numbers from each reaction's heating; a run
// repeats word for word; the block of a material read from its MF 2 section.
#include <gtest/gtest.h>

#include <cmath>

#include "ace/ProbabilityTables.hpp"
#include "support/EndfRecords.hpp"
#include "ace/LiteralMaterial.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ResonanceCrossSections.hpp"

namespace xslibgen::test {
namespace {

using ace::probabilityTableWords;
using ace::SmoothCrossSections;
using ace::UnresolvedTableInput;

// The section's lines (columns 1-66), then a section end.
std::vector<std::string> unresolvedSection(int lssf) {
  return {record({92238.0, 236.01, 0, 0, 1, 0}),
          record({92238.0, 1.0, 0, 0, 1, 0}),
          record({150.0, 2e4, 2, 1, 0, 0}),
          record({0.0, 0.94, lssf, 0, 1, 0}),
          record({236.01, 0.0, 0, 0, 6, 1}),
          record({20.0, 0.5, 1.0, 2e-3, 0.023, 0.0}),
          record({0.0, 0.0, 0, 0, 0, 0})};
}

EnergyRange rangeOf(int lssf) {
  std::vector<std::string> lines = unresolvedSection(lssf);
  lines.pop_back();
  ResonanceParameters parameters;
  EXPECT_FALSE(readResonanceParameters(lines, parameters).has_value());
  return parameters.isotopes.at(0).ranges.at(0);
}

struct Unpacked {
  std::size_t n, m;
  std::vector<double> head, energies;
  // [energy][kind][band], kind 0 cumulative, 1 total, 2 elastic, 3 fission, 4 capture, 5 heating
  std::vector<std::vector<std::vector<double>>> table;
};
Unpacked unpack(const std::vector<double>& w) {
  Unpacked u;
  u.n = static_cast<std::size_t>(w.at(0));
  u.m = static_cast<std::size_t>(w.at(1));
  u.head.assign(w.begin(), w.begin() + 6);
  u.energies.assign(w.begin() + 6, w.begin() + 6 + static_cast<std::ptrdiff_t>(u.n));
  EXPECT_EQ(w.size(), 6 + u.n + u.n * 6 * u.m);
  std::size_t at = 6 + u.n;
  u.table.assign(u.n, std::vector<std::vector<double>>(6, std::vector<double>(u.m)));
  for (std::size_t i = 0; i < u.n; ++i)
    for (std::size_t k = 0; k < 6; ++k)
      for (std::size_t b = 0; b < u.m; ++b) u.table[i][k][b] = w.at(at++);
  return u;
}
double mean(const std::vector<std::vector<double>>& t, std::size_t kind) {
  double sum = 0, below = 0;
  for (std::size_t b = 0; b < t[0].size(); ++b) {
    sum += (t[0][b] - below) * t[kind][b];
    below = t[0][b];
  }
  return sum;
}

// Smooth values as a tape would give: the averages and 0.5 b of background in the elastic.
SmoothCrossSections smoothOf(const EnergyRange& range, double e) {
  const physics::PartialCrossSections a = physics::RangeCrossSections(range, 236.01).at(e);
  return {a.total + 0.5, a.elastic + 0.5, 0, a.capture};
}

UnresolvedTableInput inputAtRoomTemperature(const EnergyRange& range) {
  UnresolvedTableInput input;
  input.range = &range;
  input.awr = 236.01;
  input.kelvin = 293.6;
  return input;
}

TEST(ProbabilityTables, WordsAtTheProcessingCodesEnergiesWithTheSmoothMeans) {
  const EnergyRange range = rangeOf(0);
  UnresolvedTableInput input = inputAtRoomTemperature(range);
  input.smooth = [&range](double e) { return smoothOf(range, e); };
  // Capture deposits 4.8 MeV, scattering 10 keV.
  input.heating = [](double) { return ace::ReactionHeating{1e4, 0, 4.8e6}; };
  const std::vector<double> words = probabilityTableWords(input);
  const Unpacked u = unpack(words);
  EXPECT_EQ(u.head, (std::vector<double>{29, 20, 2, -1, -1, 0}));
  const std::vector<double> expected = {150,  170,  200,  250,  300,  350,  400,  500,
                                        600,  720,  850,  1000, 1250, 1500, 1700, 2000,
                                        2500, 3000, 3500, 4000, 5000, 6000, 7200, 8500,
                                        1e4,  1.25e4, 1.5e4, 1.7e4, 2e4};
  ASSERT_EQ(u.energies.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(u.energies[i], expected[i] * 1e-6, 1e-15) << i;
  for (std::size_t i = 0; i < u.n; ++i) {
    const auto& t = u.table[i];
    // (At the range's ends the smooth values are taken a millionth inside it.)
    const SmoothCrossSections s = smoothOf(range, expected[i]);
    EXPECT_NEAR(mean(t, 1), s.total, 1e-5 * s.total) << i;
    EXPECT_NEAR(mean(t, 2), s.elastic, 1e-5 * s.total) << i;
    EXPECT_NEAR(mean(t, 4), s.capture, 1e-5 * s.capture) << i;
    for (std::size_t b = 0; b < u.m; ++b) {
      EXPECT_EQ(t[3][b], 0.0);
      EXPECT_NEAR(t[1][b], t[2][b] + t[4][b], 1e-12 * t[1][b]);
      // (elastic 0.01 + capture 4.8) MeV a reaction, over the collisions.
      EXPECT_NEAR(t[5][b], (0.01 * t[2][b] + 4.8 * t[4][b]) / t[1][b], 1e-12) << i << " " << b;
      if (b > 0) {
        EXPECT_GT(t[0][b], t[0][b - 1]);
      }
    }
    EXPECT_EQ(t[0].back(), 1.0);
  }
  // The same words again: the seed is fixed.
  EXPECT_EQ(probabilityTableWords(input), words);
}

TEST(ProbabilityTables, FactorsWhereTheSmoothCrossSectionsAreTheWholeAverage) {
  const EnergyRange range = rangeOf(1);
  UnresolvedTableInput input = inputAtRoomTemperature(range);
  input.smooth = [](double) { return SmoothCrossSections{20, 15, 0, 5}; };
  const Unpacked u = unpack(probabilityTableWords(input));
  EXPECT_EQ(u.head[5], 1.0);
  for (std::size_t i = 0; i < u.n; ++i) {
    const auto& t = u.table[i];
    EXPECT_NEAR(mean(t, 1), 1.0, 1e-10) << i;
    EXPECT_NEAR(mean(t, 2), 1.0, 1e-10) << i;
    EXPECT_NEAR(mean(t, 4), 1.0, 1e-10) << i;
    // No heating given: the heating factors are 1, and so are those of fission, which the
    // range does not give.
    for (std::size_t b = 0; b < u.m; ++b) {
      EXPECT_EQ(t[5][b], 1.0);
      EXPECT_EQ(t[3][b], 1.0);
    }
    // The deepest band shields: its total factor well under 1, the highest well over.
    EXPECT_LT(t[1].front(), 0.9);
    EXPECT_GT(t[1].back(), 2.0);
  }
}

TEST(ProbabilityTables, EnergiesTakeTheTabulatedOnesAndTheDecadePoints) {
  EnergyRange range = rangeOf(0);
  range.el = 50;
  range.eh = 3e4;
  // 12 keV takes the place of 12.5 (within a factor 1.1), 1250 eV stays beside 1125 eV.
  range.unresolved[0].js[0].energy = {50, 1000, 1125, 1.2e4, 3e4};
  const std::vector<double> e = ace::unresolvedEnergies(range);
  const std::vector<double> expected = {
      50,   60,   72,   85,   100,  125,    150,   170,   200,   250,   300,  350,  400,
      500,  600,  720,  850,  1000, 1125,   1250,  1500,  1700,  2000,  2500, 3000, 3500,
      4000, 5000, 6000, 7200, 8500, 1e4,    1.2e4, 1.5e4, 1.7e4, 2e4,   2.5e4, 3e4};
  ASSERT_EQ(e.size(), expected.size());
  for (std::size_t i = 0; i < e.size(); ++i) EXPECT_NEAR(e[i], expected[i], 1e-9 * expected[i]);
}

TEST(ProbabilityTables, TheBlockOfAMaterialFromItsSections) {
  ace::AceMaterial m = literalMaterial();
  m.awr = 236.01;
  std::vector<std::string> notes;
  // Without MF 2 no block.
  EXPECT_TRUE(ace::probabilityTables(m, notes, {}).empty());
  m.sections.push_back(SectionText{SectionId{kLiteralMat, 2, 151}, 1, unresolvedSection(0)});
  const Unpacked u = unpack(ace::probabilityTables(m, notes, {}));
  EXPECT_EQ(u.head, (std::vector<double>{29, 20, 2, -1, -1, 0}));
  // The material's own smooth cross sections are the means: MT 1 and 102 at 1 keV.
  const double total = tab1Value(m.crossSections.at(1), 1000);
  EXPECT_NEAR(mean(u.table[11], 1), total, 1e-9 * total);
  const double capture = tab1Value(m.crossSections.at(102), 1000);
  EXPECT_NEAR(mean(u.table[11], 4), capture, 1e-9 * capture);
  // A range that does not read names its line.
  m.sections.back().lines[5] = record({-20.0, 0.5, 1.0, 2e-3, 0.023, 0.0});
  try {
    ace::probabilityTables(m, notes, {});
    ADD_FAILURE() << "no failure";
  } catch (const ace::TableFailure& failure) {
    EXPECT_NE(failure.message.find("literal.endf:"), std::string::npos) << failure.message;
  }
}

}  // namespace
}  // namespace xslibgen::test
