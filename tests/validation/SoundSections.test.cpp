// Sound data draws no report: a section of every layout the content check reads, written as
// the ENDF-6 formats manual gives it, each given alone; the variants real tapes carry (an old
// MATP in MF 8, sums whose numbers are rounding); and, beside them, what the data centres'
// checkers find that the manual supports, each on a small literal section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ContentFixtures.hpp"

namespace xslibgen::test {
namespace {

const std::vector<double> kPoints = {1e-5, 10.0, 1e3, 5.0, 2e7, 1.0};
const std::vector<double> kFlat = {1e-5, 1.0, 2e7, 1.0};

struct SoundCase {
  const char* name;
  int mf, mt;
  Lines lines;
};

class SoundSections : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSections, GiveNoReport) {
  const SoundCase& c = GetParam();
  EXPECT_EQ(faultsOf(c.mf, c.mt, c.lines), std::vector<std::string>{});
}

// One isotope of one range [EL EH LRU LRF NRO NAPS], the range's records given.
Lines resonanceRange(double el, double eh, int lru, int lrf, const Lines& records, int lfw = 0) {
  return join({head(0, 0, 1), cont(92235.0, 1.0, 0, lfw, 1, 0), cont(el, eh, lru, lrf, 0, 0), records});
}

// A covariance subsection of MT 102 with itself, holding `inside` (NC and NI counted by the
// caller).
Lines covariance(int nc, int ni, const Lines& inside) {
  return join({head(0, 102, 0, 1), cont(0.0, 0.0, 0, 102, nc, ni), inside});
}

const SoundCase kSoundCases[] = {
    // MF 1.
    {"NuBarTable", 1, 452, join({head(0, 2), tab1(0.0, 0.0, 0, 0, {1e-5, 2.4, 2e7, 5.0})})},
    {"DelayedNuBarOfSixFamilies", 1, 455,
     join({head(0, 2), list(0.0, 0.0, 0, 0, {0.0133, 0.0327, 0.121, 0.303, 0.849, 2.85}, 0),
           tab1(0.0, 0.0, 0, 0, {1e-5, 0.0167, 2e7, 0.009})})},
    {"DelayedNuBarByEnergy", 1, 455,
     join({head(1, 2), tab2(0.0, 0.0, 0, 0, 2), list(0.0, 1e-5, 0, 0, {0.0133, 0.033, 0.0327, 0.22}, 0),
           list(0.0, 2e7, 0, 0, {0.0133, 0.03, 0.0327, 0.2}, 0), tab1(0.0, 0.0, 0, 0, {1e-5, 0.0167, 2e7, 0.009})})},
    {"FissionEnergyRelease", 1, 458, join({head(), list(0.0, 0.0, 0, 0, std::vector<double>(18, 1e6), 9)})},
    {"DelayedPhotonSpectraByTime", 1, 460, join({head(1, 0, 1), tab1(1e5, 0.0, 1, 0, {0.0, 1.0, 1e3, 0.1})})},
    {"DelayedPhotonDecayConstants", 1, 460, join({head(2), list(0.0, 0.0, 0, 0, {0.0133, 0.0327}, 0)})},
    // MF 2.
    {"ScatteringRadiusAlone", 2, 151, resonanceRange(1e-5, 2e7, 0, 0, cont(3.5, 9.6, 0, 0, 0, 0))},
    {"SingleLevelBreitWigner", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 1,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)}))},
    {"MultiLevelBreitWignerOfCompetition", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 2,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, -1e5, 0, 1, {1.0, 4.0, 0.11, 0.06, 0.04, 0.0}, 1)}))},
    {"ReichMooreOfNlsc", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 3,
                    join({cont(3.5, 9.6, 0, 0, 1, 3), list(233.0, 0.0, 0, 0, {1.0, -3.0, 1e-3, 0.04, 0.1, -0.05}, 1)}))},
    {"AdlerAdler", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 4,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 1, 0, std::vector<double>(6, 0.1), 1),
                          cont(0.0, 0.0, 0, 0, 1, 0), list(3.0, 0.0, 0, 0, std::vector<double>(12, 0.1), 1)}))},
    {"UnresolvedOfConstantWidths", 2, 151,
     resonanceRange(150.0, 2e4, 2, 1,
                    join({cont(0.0, 9.4, 0, 0, 1, 0), list(236.0, 0.0, 0, 0, {8.0, 0.5, 1.0, 2e-3, 0.023, 0.0}, 1)}))},
    {"UnresolvedOfWidthsByEnergy", 2, 151,
     resonanceRange(50.0, 3e4, 2, 2,
                    join({cont(3.5, 9.6, 1, 0, 1, 0), cont(233.0, 0.0, 0, 0, 1, 0),
                          list(3.0, 0.0, 2, 0,
                               {0.0, 0.0, 0.0, 1.0, 0.0, 3.0, 50.0, 8.0, 0.0, 7.8e-5, 0.035, 0.23, 3e4, 7.0, 0.0,
                                7.8e-5, 0.035, 0.23},
                               2)}))},
    // MF 4, 5, 6.
    {"IsotropicAngles", 4, 18, join({head(0, 0), cont(0.0, 233.0248, 1, 1, 0, 0)})},
    {"TabulatedAngles", 4, 2,
     join({head(0, 2), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           tab1(0.0, 1e-5, 0, 0, {-1.0, 0.5, 1.0, 0.5}), tab1(0.0, 2e7, 0, 0, {-1.0, 0.4, 1.0, 0.6})})},
    {"LegendreThenTabulatedAngles", 4, 2,
     join({head(0, 3), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 1), list(0.0, 1e-5, 0, 0, {0.1}, 0),
           tab2(0.0, 0.0, 0, 0, 1), tab1(0.0, 2e7, 0, 0, {-1.0, 0.5, 1.0, 0.5})})},
    {"MaxwellianFissionSpectrum", 5, 18,
     join({head(0, 0, 1), tab1(-2e7, 0.0, 0, 7, kFlat), tab1(0.0, 0.0, 0, 0, {1e-5, 1.3e6, 2e7, 1.4e6})})},
    {"GeneralEvaporationSpectrum", 5, 91,
     join({head(0, 0, 1), tab1(1e5, 0.0, 0, 5, {1e6, 1.0, 2e7, 1.0}), tab1(0.0, 0.0, 0, 0, {1e6, 1e5, 2e7, 1e6}),
           tab1(0.0, 0.0, 0, 0, {0.0, 1.0, 10.0, 0.0})})},
    {"WattSpectrum", 5, 18,
     join({head(0, 0, 1), tab1(-2e7, 0.0, 0, 11, kFlat), tab1(0.0, 0.0, 0, 0, {1e-5, 9.8e5, 2e7, 1e6}),
           tab1(0.0, 0.0, 0, 0, {1e-5, 2.5e-6, 2e7, 2.5e-6})})},
    {"MadlandNixSpectrum", 5, 18,
     join({head(0, 0, 1), tab1(0.0, 0.0, 0, 12, kFlat), tab1(1e6, 1e6, 0, 0, {1e-5, 1e6, 2e7, 1.2e6})})},
    {"TwoBodyAngles", 6, 2,
     join({head(0, 2, 1), tab1(1.0, 1.0, 0, 2, kFlat), tab2(0.0, 0.0, 0, 0, 2), list(0.0, 1e-5, 0, 0, {0.0}, 1),
           list(0.0, 2e7, 0, 0, {0.3}, 1)})},
    {"ContinuumOfKalbachMann", 6, 16,
     join({head(0, 1, 2), tab1(1.0, 1.0, 0, 1, {1e7, 2.0, 2e7, 2.0}), tab2(0.0, 0.0, 2, 1, 1),
           list(0.0, 2e7, 0, 1, {0.0, 1e-6, 0.1, 1e7, 0.0, 0.3}, 2), tab1(92234.0, 232.0, 0, 4, {1e7, 1.0, 2e7, 1.0})})},
    {"PhaseSpace", 6, 16,
     join({head(0, 2, 1), tab1(1.0, 1.0, 0, 6, {1e7, 2.0, 2e7, 2.0}), cont(3.0, 0.0, 0, 0, 0, 3)})},
    {"LaboratoryAngleEnergy", 6, 16,
     join({head(0, 1, 1), tab1(1.0, 1.0, 0, 7, {1e7, 2.0, 2e7, 2.0}), tab2(0.0, 0.0, 0, 0, 1),
           tab2(0.0, 2e7, 0, 0, 2), tab1(0.0, -1.0, 0, 0, {0.0, 0.0, 1e6, 1e-6}),
           tab1(0.0, 1.0, 0, 0, {0.0, 0.0, 1e6, 1e-6})})},
    {"RecoilAndIsotropic", 6, 102,
     join({head(0, 1, 2), tab1(0.0, 0.0, 0, 3, kFlat), tab1(92236.0, 234.0, 0, 4, kFlat)})},
    // MF 8, 9, 10.
    {"ProductOfOneDecayMode", 8, 102,
     join({head(0, 0, 1, 0), list(92236.0, 0.0, 10, 0, {7.4e14, 4.0, 90232.0, 1.0, 4.57e6, 0.0}, 0)})},
    {"StableProduct", 8, 16, join({head(0, 0, 1, 0), list(92234.0, 0.0, 3, 0, {}, 0)})},
    {"ProductWithoutItsDecay", 8, 102, join({head(0, 0, 1, 1), cont(92236.0, 0.0, 9, 0, 0, 0)})},
    {"FissionYields", 8, 454,
     join({head(2, 0, 0, 0), list(0.0253, 0.0, 1, 0, {38090.0, 0.0, 0.06, 0.001}, 1),
           list(5e5, 0.0, 0, 0, {38090.0, 0.0, 0.05, 0.001}, 1)})},
    {"RadioactiveDecay", 8, 457,
     join({head(0, 0, 0, 1), list(1e3, 10.0, 0, 0, std::vector<double>(6, 0.0), 3),
           list(0.0, 1.0, 0, 0, {1.0, 0.0, 4.57e6, 0.0, 1.0, 0.0}, 1),
           list(0.0, 0.0, 0, 0, {1.0, 0.0, 1.0, 0.0, 1.0, 0.0}, 1), list(1e5, 0.0, 0, 0, std::vector<double>(6, 0.0), 0)})},
    {"Multiplicities", 9, 102, join({head(0, 0, 1), tab1(6.5e6, 6.5e6, 92236, 0, kFlat)})},
    // MF 12-15, 23, 26-28.
    {"PhotonYields", 12, 102,
     join({head(1, 0, 2), tab1(0.0, 0.0, 0, 0, {1e-5, 2.0, 2e7, 2.0}), tab1(1e6, 0.0, 0, 2, kFlat),
           tab1(0.0, 0.0, 0, 1, kFlat)})},
    {"PhotonTransitions", 12, 51, join({head(2, 1, 1), list(1e6, 0.0, 0, 0, {0.0, 1.0}, 1)})},
    {"PhotonAnglesInLegendre", 14, 102,
     join({head(0, 1, 1, 0), tab2(1e6, 0.0, 0, 0, 2), list(0.0, 1e-5, 0, 0, {0.1}, 0), list(0.0, 2e7, 0, 0, {0.2}, 0)})},
    {"PhotonSpectrum", 15, 102,
     join({head(0, 0, 1), tab1(0.0, 0.0, 0, 1, kFlat), tab2(0.0, 0.0, 0, 0, 1),
           tab1(0.0, 1e-5, 0, 0, {0.0, 0.0, 1e6, 1e-6})})},
    {"PhotoAtomicCrossSection", 23, 502, join({head(), tab1(0.0, 0.0, 0, 0, kPoints)})},
    {"FormFactor", 27, 502, join({head(), tab1(0.0, 0.0, 0, 0, {0.0, 92.0, 1e9, 0.0})})},
    {"ElectronEnergyTransfer", 26, 527, join({head(0, 0, 1), tab1(11.0, 0.0, 0, 8, kFlat), tab1(0.0, 0.0, 0, 0, kFlat)})},
    {"AtomicRelaxation", 28, 533,
     join({head(0, 0, 1), list(1.0, 0.0, 0, 0, {1.16e5, 2.0, 0.0, 0.0, 3.0, 0.0, 3.0, 0.0, 9.8e4, 0.5, 0.0, 0.0}, 1)})},
    // The covariances.
    {"NuBarCovariance", 31, 452,
     join({head(0, 452, 0, 1), cont(0.0, 0.0, 0, 452, 0, 1), list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)})},
    {"DerivedFromItsParts", 33, 102,
     covariance(1, 0, join({cont(0.0, 0.0, 0, 0, 0, 0), list(1e-5, 2e7, 0, 0, {1.0, 18.0}, 1)}))},
    {"RatioToAStandardOfAnotherMaterial", 33, 102,
     covariance(1, 0, join({cont(0.0, 0.0, 0, 1, 0, 0), list(1e-5, 2e7, 9237, 102, {3.0, 0.0, 1e-5, 2e7}, 1)}))},
    {"RectangularCovariance", 33, 102,
     covariance(0, 1, list(0.0, 0.0, 0, 6, {1e-5, 2e7, 1e-5, 1e3, 2e7, 0.01, 0.02}, 2))},
    {"AbsoluteCovariance", 33, 102, covariance(0, 1, list(0.0, 0.0, 0, 8, {1e-5, 0.01, 2e7, 0.0}, 2))},
    {"ResonanceParameterBlocks", 32, 151,
     resonanceRange(1e-5, 100.0, 1, 3,
                    join({cont(3.5, 9.6, 0, 1, 1, 0), cont(233.0, 0.0, 0, 0, 1, 0),
                          list(0.0, 0.0, 3, 0, std::vector<double>(12, 1e-3), 1)}))},
    {"AngularCovariance", 34, 2,
     join({cont(92235.0, 233.0248, 0, 1, 0, 1), cont(0.0, 0.0, kMat, 2, 1, 1), cont(0.0, 0.0, 1, 1, 0, 1),
           list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)})},
    {"SpectrumCovariance", 35, 18, join({head(0, 0, 1), list(1e-5, 2e7, 1, 7, {1e3, 1e6, 2e7, 0.1, 0.0, 0.1}, 3)})},
    {"ProductionCovariance", 40, 102,
     join({head(0, 0, 1), cont(0.0, 0.0, 92236, 0, 0, 1), cont(0.0, 0.0, 0, 102, 0, 1),
           list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)})},
};

INSTANTIATE_TEST_SUITE_P(EveryLayout, SoundSections, ::testing::ValuesIn(kSoundCases),
                         [](const auto& test) { return std::string(test.param.name); });

// What the data centres' checkers find that the formats manual supports, in the check's words.
struct FindingCase {
  const char* name;
  int mf, mt;
  Lines lines;
  std::string fault;
};

class CheckerFindings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(CheckerFindings, AreFoundToo) {
  const FindingCase& c = GetParam();
  EXPECT_EQ(faultsOf(c.mf, c.mt, c.lines), std::vector<std::string>{c.fault});
}

const FindingCase kFindingCases[] = {
    {"NlscBelowNls", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 3,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.0, 1e-3, 0.04, 0.1, 0.0}, 1)})),
     "4: MAT 9228 MF 2 MT 151: NLSC is 0; a Reich-Moore range has NLSC at least NLS = 1"},
    {"NegativeCaptureWidth", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 2,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, -0.04, 0.0}, 1)})),
     "5: MAT 9228 MF 2 MT 151: GG of resonance 1 is -0.04; a width is 0 or above"},
    {"SpinOfNoHalfInteger", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 1,
                    join({cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.2, 0.1, 0.06, 0.04, 0.0}, 1)})),
     "5: MAT 9228 MF 2 MT 151: AJ of resonance 1 is 3.2; a spin is a whole multiple of 1/2"},
    {"NoScatteringRadius", 2, 151,
     resonanceRange(1e-5, 100.0, 1, 1,
                    join({cont(3.5, 0.0, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)})),
     "4: MAT 9228 MF 2 MT 151: AP is 0; the scattering radius of a range of resonances is above 0"},
    {"NegativeScatteringRadius", 2, 151, resonanceRange(1e-5, 2e7, 0, 0, cont(3.5, -9.6, 0, 0, 0, 0)),
     "4: MAT 9228 MF 2 MT 151: AP is -9.6; a scattering radius is 0 or above"},
    {"UnresolvedSpacingOfZero", 2, 151,
     resonanceRange(150.0, 2e4, 2, 1,
                    join({cont(0.0, 9.4, 0, 0, 1, 0), list(236.0, 0.0, 0, 0, {0.0, 0.5, 1.0, 2e-3, 0.023, 0.0}, 1)})),
     "5: MAT 9228 MF 2 MT 151: D is 0 for J value 1; a level spacing is above 0"},
    {"StandardOfTheMaterialItself", 33, 102,
     covariance(1, 0, join({cont(0.0, 0.0, 0, 1, 0, 0), list(1e-5, 2e7, kMat, 18, {3.0, 0.0, 1e-5, 2e7}, 1)})),
     "4: MAT 9228 MF 33 MT 102: MATS is 9228, the material's own MAT; an LTY 1 sub-subsection names the "
     "standard's material"},
    {"DecayModesCountedWrong", 8, 102, join({head(0, 0, 1, 0), list(92236.0, 0.0, 10, 0, {1.0, 2.0, 3.0}, 0)}),
     "2: MAT 9228 MF 8 MT 102: NPL is 3; a product's decay modes are six values each"},
    {"ProductOfNoYieldFile", 8, 102, join({head(0, 0, 1, 0), list(92236.0, 0.0, 0, 0, {}, 0)}),
     "2: MAT 9228 MF 8 MT 102: LMF is 0; an MF 8 product has LMF 3, 6, 9 or 10"},
};

INSTANTIATE_TEST_SUITE_P(Sections, CheckerFindings, ::testing::ValuesIn(kFindingCases),
                         [](const auto& test) { return std::string(test.param.name); });

const Section kRadiusAlone{2, 151,
                           join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 2e7, 0, 0, 0, 0),
                                 cont(3.5, 9.6, 0, 0, 0, 0)})};

Section crossSection(int mt, const std::vector<double>& xy) {
  return {3, mt, join({cont(92235.0, 233.0248, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, xy)})};
}

struct MaterialCase {
  const char* name;
  Description description;
  std::vector<Section> sections;
  std::vector<std::string> faults, notes;
};

class MaterialFindings : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialFindings, AreAsTheManualHasThem) {
  const MaterialCase& c = GetParam();
  std::vector<std::string> notes;
  EXPECT_EQ(materialFaults(c.description, c.sections, &notes), c.faults);
  EXPECT_EQ(notes, c.notes);
}

Description fissile() {
  Description d;
  d.lfi = 1;
  return d;
}

Description emax(double value) {
  Description d;
  d.emax = value;
  return d;
}

const MaterialCase kMaterialCases[] = {
    {"ProductWithAnOldMatp", {}, {kRadiusAlone, crossSection(102, kPoints),
      {8, 102, join({head(0, 0, 1, 0), list(92236.0, 0.0, 3, 0, {}, 9231)})}},
     {}, {"fields of older ENDF formats, accepted: MATP (N2) in MF 8 (1 section)"}},
    {"ProductOfNoReaction", {}, {kRadiusAlone, crossSection(102, kPoints),
      {8, 16, join({head(0, 0, 1, 0), list(92234.0, 0.0, 3, 0, {}, 0)})}},
     {"20: MAT 9228: MF 8 MT 16 belongs to a reaction the material has no MF 3 MT 16 for"}, {}},
    {"ProductionWithoutItsDecayData", {}, {kRadiusAlone, crossSection(102, kPoints),
      {10, 102, join({head(0, 0, 1), tab1(6.5e6, 6.5e6, 92236, 0, kPoints)})}},
     {"20: MAT 9228: MF 10 MT 102 belongs to a reaction the material has no MF 8 MT 102 for"}, {}},
    {"YieldInAFileNotThere", {}, {kRadiusAlone, crossSection(102, kPoints),
      {8, 102, join({head(0, 0, 1, 0), list(92236.0, 0.0, 9, 0, {}, 0)})}},
     {"21: MAT 9228: LMF 9 of product 92236 names MF 9 MT 102, which the material has not"}, {}},
    {"DistributionOfAReactionGivenByItsParts", {}, {kRadiusAlone, crossSection(2, kPoints), crossSection(19, kPoints),
      {4, 18, join({head(0, 0), cont(0.0, 233.0248, 1, 1, 0, 0)})}},
     {"1: MAT 9228: LFI is 0 but the material has fission (line 21)"}, {}},
    {"NoUpperEnergy", emax(0.0), {kRadiusAlone},
     {"3: MAT 9228 MF 1 MT 451: EMAX is 0; the data of NSUB 10 reach an upper energy above 0"}, {}},
    // Backgrounds of a resolved range: a sum of rounding, a millionth of the largest value.
    {"SumOfRoundingInAResolvedRange", {}, {kRadiusAlone,
      crossSection(1, {1e-5, 100.0, 78.5, 7.5242e-10, 4757.2, 0.0, 2e7, 1.0}),
      crossSection(2, {1e-5, 10.0, 78.5, 5.0e-10, 4757.2, 2.00655e-11, 2e7, 1.0}),
      crossSection(102, {1e-5, 90.0, 78.5, 2.58089e-10, 4757.2, 0.0, 2e7, 0.0})}, {}, {}},
    // MT 1 = 2 + 3 and MT 3 = 19 + 20 + 102 hold; MT 18 is not its chances' sum.
    {"FissionOffItsChancesUnderASoundTotal", fissile(), {kRadiusAlone,
      crossSection(1, {1e-5, 12.0, 2e7, 3.0}), crossSection(2, {1e-5, 10.0, 2e7, 2.0}),
      crossSection(3, {1e-5, 2.0, 2e7, 1.0}), crossSection(18, {1e-5, 0.1, 2e7, 0.1}),
      crossSection(19, {1e-5, 1.0, 2e7, 0.5}), crossSection(20, {1e-5, 0.5, 2e7, 0.3}),
      crossSection(102, {1e-5, 0.5, 2e7, 0.2})},
     {"35: MAT 9228: MT 18 is 0.1 b at 1e-05 eV, the sum of its partials (MT 19, 20) 1.5 b; they differ by "
      "more than 0.5 % at 3 of the 3 energies judged (MT 18's points and midpoints)"},
     {}},
    // MT 27 = 18 + 102, judged on the points of MT 18, which comes before it.
    {"AbsorptionAfterItsFission", fissile(), {kRadiusAlone,
      crossSection(1, {1e-5, 13.0, 1e6, 12.125, 2e7, 4.0}), crossSection(2, {1e-5, 10.0, 2e7, 3.0}),
      crossSection(18, {1e-5, 2.0, 1e6, 1.5, 2e7, 0.5}), crossSection(27, {1e-5, 3.0, 2e7, 1.0}),
      crossSection(102, {1e-5, 1.0, 2e7, 0.5})},
     {"33: MAT 9228: MT 27 is 2.95 b at 500000 eV, the sum of its partials (MT 18, 102) 2.7375 b; they differ by "
      "more than 0.5 % at 3 of the 5 energies judged (MT 18's points and midpoints)"},
     {}},
    // A total off eleven partials: one line, naming six of them.
    {"TotalOffManyPartials", {}, {kRadiusAlone, crossSection(1, {1e-5, 12.0, 2e7, 12.0}),
      crossSection(2, kFlat), crossSection(16, kFlat), crossSection(17, kFlat), crossSection(22, kFlat),
      crossSection(28, kFlat), crossSection(102, kFlat), crossSection(103, kFlat), crossSection(104, kFlat),
      crossSection(105, kFlat), crossSection(106, kFlat), crossSection(107, kFlat)},
     {"25: MAT 9228: MT 1 is 12 b at 1e-05 eV, the sum of its partials (MT 2, 16, 17, 22, 28, 102 and 5 more) "
      "11 b; they differ by more than 0.5 % at 3 of the 3 energies judged (MT 1's points and midpoints)"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Materials, MaterialFindings, ::testing::ValuesIn(kMaterialCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace xslibgen::test
