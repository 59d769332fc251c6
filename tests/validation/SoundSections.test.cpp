// Sound data draws no report: a section of every layout the content check reads, written as
// the ENDF-6 formats manual gives it, each given alone; the variants real tapes carry (an old
// MATP in MF 8, sums whose numbers are rounding); and, beside them, what the data centres'
// checkers find that the manual supports, each on a small literal section.
#include <gtest/gtest.h>

#include <cstdio>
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

// An INTG line of NDIGIT digits: II, JJ, then the correlations in fields of NDIGIT + 1 columns
// (from column 12, or 11 where NDIGIT is 6).
std::string intg(int ii, int jj, const std::vector<int>& kij, int ndigit) {
  char text[16];
  std::snprintf(text, sizeof text, "%5d%5d", ii, jj);
  std::string line = text;
  if (ndigit != 6) line += ' ';
  for (const int k : kij) {
    std::snprintf(text, sizeof text, "%*d", ndigit + 1, k);
    line += text;
  }
  return line + std::string(66 - line.size(), ' ');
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
    {"NuBarPolynomial", 1, 452, join({head(0, 1), list(0.0, 0.0, 0, 0, {2.4367, 1.25e-7}, 0)})},
    // LFC 1 (ENDF/B-VIII): the terms of NPLY 0, then NFC tables [0 0 LDRV IFC] by energy.
    {"FissionEnergyReleaseTabulated", 1, 458,
     join({head(0, 1, 0, 2), list(0.0, 0.0, 0, 0, std::vector<double>(18, 1e6), 9),
           tab1(0.0, 0.0, 0, 1, {1e-5, 1.69e8, 2e7, 1.69e8}), tab1(0.0, 0.0, 0, 7, {1e-5, 2.03e8, 2e7, 2.01e8})})},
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
    // NRO 1: the radius by energy (a TAB1 before the range's records), AP 0, LAD 1.
    {"ReichMooreOfEnergyDependentRadius", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 3, 1, 0),
           tab1(0.0, 0.0, 0, 0, {1e-5, 9.6, 100.0, 9.5}), cont(3.5, 0.0, 1, 0, 1, 1),
           list(233.0, 9.6, 0, 0, {1.0, 3.0, 1e-3, 0.04, 0.1, -0.05}, 1)})},
    // A competitive width (LRX 1, QX below 0) and AP for both radii (NAPS 1).
    {"SingleLevelOfCompetition", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 8e5, 1, 1, 0, 1), cont(0.0, 6.7, 0, 0, 1, 0),
           list(57.4, -1.45e6, 0, 1, {1.5e4, 0.5, 1.2, 1.1, 0.1, 0.0}, 1)})},
    // A natural element: two isotopes of their abundances, one of a resolved and an unresolved
    // range (LSSF 1), one of two l values.
    {"TwoIsotopes", 2, 151,
     join({head(0, 0, 2), cont(28058.0, 0.68, 0, 0, 2, 0), cont(1e-5, 8e5, 1, 2, 0, 0), cont(0.0, 6.7, 0, 0, 1, 0),
           list(57.4, 0.0, 0, 0, {1.5e4, 0.5, 1.2, 1.1, 0.1, 0.0}, 1), cont(8e5, 2e6, 2, 1, 0, 0),
           cont(0.0, 6.7, 1, 0, 1, 0), list(57.4, 0.0, 0, 0, {1.5e4, 0.5, 1.0, 1.2, 0.8, 0.0}, 1),
           cont(28060.0, 0.32, 0, 0, 1, 0), cont(1e-5, 4.5e5, 1, 2, 0, 0), cont(0.0, 6.7, 0, 0, 2, 0),
           list(59.4, 0.0, 0, 0, {1.2e4, 0.5, 2.2, 2.1, 0.1, 0.0}, 1),
           list(59.4, 0.0, 1, 0, {2.1e3, 0.5, 0.05, 0.02, 0.03, 0.0, 3e3, 1.5, 0.1, 0.07, 0.03, 0.0}, 2)})},
    // LRF 7 in the Reich-Moore approximation (KRM 3): capture an eliminated channel, and a
    // spin group without resonances (NRS 0, one line of zeros).
    {"RMatrixLimitedReichMoore", 2, 151,
     resonanceRange(1e-5, 8.5e5, 1, 7,
                    join({cont(0.0, 0.0, 0, 3, 2, 0),
                          list(0.0, 0.0, 2, 0,
                               {0.0, 55.45, 0.0, 26.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                                1.0, 55.45, 0.0, 26.0, 0.5, 0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0}, 4),
                          list(0.5, 1.0, 0, 0, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 0.5, 0.0, 5.4, 5.4}, 2),
                          list(0.0, 0.0, 0, 2, {-1e4, 1.0, 400.0, 0.0, 0.0, 0.0, 2.79e4, 1.2, 1.4e3, 0.0, 0.0, 0.0}, 2),
                          list(1.5, -1.0, 0, 0, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 1.0, 1.5, 0.0, 5.4, 5.4}, 2),
                          list(0.0, 0.0, 0, 0, std::vector<double>(6, 0.0), 1)}))},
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
    // LFW 1: the fission widths at NE energies, after each J value's averages.
    {"UnresolvedFissionWidthsAtEnergies", 2, 151,
     resonanceRange(2250.0, 2.5e4, 2, 1,
                    join({list(3.5, 9.6, 0, 0, {2250.0, 5e3, 1e4, 2.5e4}, 1), cont(233.0, 0.0, 0, 0, 2, 0),
                          list(0.0, 0.0, 0, 1, {0.5, 3.0, 1.0, 1e-4, 0.035, 0.0, 0.4, 0.45, 0.5, 0.55}, 0),
                          list(0.0, 0.0, 0, 2, {0.45, 4.0, 1.0, 9e-5, 0.035, 0.0, 0.3, 0.33, 0.36, 0.4}, 0)}),
                    1)},
    // LRF 2 of every interpolation law between its energies.
    {"UnresolvedOfEveryInterpolationLaw", 2, 151,
     resonanceRange(8.5e5, 2e6, 2, 2, [] {
       Lines records = join({cont(0.0, 5.4, 1, 0, 1, 0), cont(55.45, 0.0, 0, 0, 5, 0)});
       for (int law = 1; law <= 5; ++law)
         records = join({records, list(0.5, 0.0, law, 0,
                                       {0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 8.5e5, 2.5e4, 0.0, 3e-3, 1.0, 0.0, 2e6, 2e4,
                                        0.5, 3e-3, 1.0, 0.0},
                                       2)});
       return records;
     }())},
    // MF 3: histogram, lin-lin and lin-log ranges, a step (an energy given twice).
    {"CrossSectionOfStepsAndRanges", 3, 2,
     join({head(), tab1(0.0, 0.0, 0, 0, {1e-5, 30.0, 0.0253, 15.0, 1.0, 12.0, 2250.0, 11.0, 2250.0, 11.5, 1e5, 10.0,
                                         2e7, 3.0},
                        {{3, 1}, {5, 2}, {7, 3}})})},
    // MF 4, 5, 6.
    {"IsotropicAngles", 4, 18, join({head(0, 0), cont(0.0, 233.0248, 1, 1, 0, 0)})},
    {"TabulatedAngles", 4, 2,
     join({head(0, 2), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           tab1(0.0, 1e-5, 0, 0, {-1.0, 0.5, 1.0, 0.5}), tab1(0.0, 2e7, 0, 0, {-1.0, 0.4, 1.0, 0.6})})},
    {"LegendreThenTabulatedAngles", 4, 2,
     join({head(0, 3), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 1), list(0.0, 1e-5, 0, 0, {0.1}, 0),
           tab2(0.0, 0.0, 0, 0, 1), tab1(0.0, 2e7, 0, 0, {-1.0, 0.5, 1.0, 0.5})})},
    // LTT 3 with NM, the highest Legendre order, in its second record.
    {"LegendreThenTabulatedOfItsOrder", 4, 2,
     join({head(0, 3), cont(0.0, 233.0248, 0, 2, 0, 4), tab2(0.0, 0.0, 0, 0, 2), list(0.0, 1e-5, 0, 0, {0.0}, 0),
           list(0.0, 1e5, 0, 0, {0.01, 0.001}, 0), tab2(0.0, 0.0, 0, 0, 2),
           tab1(0.0, 1e5, 0, 0, {-1.0, 0.4, 0.0, 0.5, 1.0, 0.6}), tab1(0.0, 2e7, 0, 0, {-1.0, 0.1, 0.0, 0.2, 1.0, 1.5})})},
    // Delayed neutrons, a spectrum for each precursor family, its decay constant in U.
    {"DelayedNeutronSpectraOfFamilies", 5, 455,
     join({head(0, 0, 2), tab1(0.0133, 0.0, 0, 1, {1e-5, 0.5, 2e7, 0.5}), tab2(0.0, 0.0, 0, 0, 1),
           tab1(0.0, 1e-5, 0, 0, {0.0, 0.0, 1e5, 1e-6, 2e6, 0.0}), tab1(0.0327, 0.0, 0, 1, {1e-5, 0.5, 2e7, 0.5}),
           tab2(0.0, 0.0, 0, 0, 1), tab1(0.0, 1e-5, 0, 0, {0.0, 0.0, 1e5, 1e-6, 2e6, 0.0})})},
    {"EvaporationSpectrum", 5, 91,
     join({head(0, 0, 1), tab1(-1e6, 0.0, 0, 9, {1e6, 1.0, 2e7, 1.0}), tab1(0.0, 0.0, 0, 0, {1e6, 3e5, 2e7, 1e6})})},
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
    // Photons of a discrete line and a continuum (LANG 1, ND 1), neutrons in Kalbach-Mann.
    {"PhotonsOfADiscreteLine", 6, 16,
     join({head(0, 2, 1), tab1(0.0, 0.0, 0, 1, {1e7, 1.0, 2e7, 1.5}), tab2(0.0, 0.0, 1, 2, 2),
           list(0.0, 1e7, 1, 0, {1e5, 0.5, 0.0, 1e-6, 1e6, 0.0}, 3),
           list(0.0, 2e7, 1, 0, {2e5, 0.5, 0.0, 1e-6, 1e6, 0.0}, 3)})},
    // Tabulated angles at each outgoing energy (LANG 11, NA 4), unit-base between energies;
    // the light particle in the centre of mass, the heavy in the laboratory (LCT 3).
    {"AngleEnergyTablesOfUnitBase", 6, 649,
     join({head(0, 3, 1), tab1(1001.0, 0.99862, 0, 1, {1e6, 1.0, 2e7, 1.0}), tab2(0.0, 0.0, 11, 2, 2, 22),
           list(0.0, 1e6, 0, 4, {0.0, 1e-6, -1.0, 0.5, 1.0, 0.5, 1e5, 0.0, -1.0, 0.5, 1.0, 0.5}, 2),
           list(0.0, 2e7, 0, 4, {0.0, 1e-7, -1.0, 0.4, 1.0, 0.6, 1e7, 0.0, -1.0, 0.5, 1.0, 0.5}, 2)})},
    // Two-body angles tabulated (LANG 12), the residual's recoil, photons of unknown
    // distribution (LAW 0, LIP 1).
    {"TwoBodyTabulatedAndUnknown", 6, 600,
     join({head(0, 2, 3), tab1(1001.0, 0.99862, 0, 2, kFlat), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 1e-5, 12, 0, {-1.0, 0.5, 0.0, 0.5, 1.0, 0.5}, 3), list(0.0, 2e7, 12, 0, {-1.0, 0.4, 1.0, 0.6}, 2),
           tab1(27058.0, 57.4, 0, 4, kFlat), tab1(0.0, 0.0, 1, 0, {1e-5, 1.0, 2e7, 2.0})})},
    // Charged-particle elastic (LAW 5) of each representation: tabulated, residual Legendre
    // terms, nuclear amplitudes.
    {"ChargedParticleElastic", 6, 2,
     join({head(0, 2, 1), tab1(1001.0, 0.99862, 0, 5, {1e5, 1.0, 1.5e8, 1.0}), tab2(0.5, 0.0, 1, 0, 3),
           list(0.0, 1e5, 12, 0, {-1.0, 0.5, 0.0, 0.5, 0.5, 0.5}, 3), list(0.0, 1e6, 2, 0, {0.1, 0.01, 0.001}, 2),
           list(0.0, 1.5e8, 1, 0, {0.01, 0.001, 1e-3, 2e-3, 1e-4, 1e-4}, 1)})},
    // A processing code's thermal tables (LANG 3 in MT 221-250): left to the structure.
    {"ThermalTablesOfAProcessingCode", 6, 221,
     join({head(0, 1, 1), tab1(1.0, 1.0, -1, 1, {1e-5, 1.0, 4.0, 1.0}), tab2(293.6, 0.0, 3, 1, 1),
           list(0.0, 1e-5, 0, 0, std::vector<double>(8, 0.5), 2)})},
    {"PhaseSpace", 6, 16,
     join({head(0, 2, 1), tab1(1.0, 1.0, 0, 6, {1e7, 2.0, 2e7, 2.0}), cont(3.0, 0.0, 0, 0, 0, 3)})},
    {"LaboratoryAngleEnergy", 6, 16,
     join({head(0, 1, 1), tab1(1.0, 1.0, 0, 7, {1e7, 2.0, 2e7, 2.0}), tab2(0.0, 0.0, 0, 0, 1),
           tab2(0.0, 2e7, 0, 0, 2), tab1(0.0, -1.0, 0, 0, {0.0, 0.0, 1e6, 1e-6}),
           tab1(0.0, 1.0, 0, 0, {0.0, 0.0, 1e6, 1e-6})})},
    {"RecoilAndIsotropic", 6, 102,
     join({head(0, 1, 2), tab1(0.0, 0.0, 0, 3, kFlat), tab1(92236.0, 234.0, 0, 4, kFlat)})},
    // MF 7: S(alpha, beta) at two temperatures, with a further scatterer in the short-
    // collision-time approximation (its a0 = 0: a second effective temperature).
    {"InelasticOfTwoTemperatures", 7, 4,
     join({head(0, 1, 0, 0), list(0.0, 0.0, 0, 0, {1.58, 0.99917, 5.0, 0.0, 1.0, 1.0, 0.0, 3.761, 15.86, 0.0, 0.0, 2.0}, 1),
           tab2(0.0, 0.0, 0, 0, 2, 4), tab1(293.6, 0.0, 1, 0, {0.01, 0.01, 0.1, 0.1, 1.0, 0.2}, 4),
           list(600.0, 0.0, 4, 0, {0.02, 0.15, 0.22}, 0), tab1(293.6, 0.5, 1, 0, {0.01, 0.01, 0.1, 0.1, 1.0, 0.2}, 4),
           list(600.0, 0.5, 4, 0, {0.02, 0.15, 0.22}, 0), tab1(0.0, 0.0, 0, 0, {293.6, 1396.8, 600.0, 1507.6}),
           tab1(0.0, 0.0, 0, 0, {293.6, 668.3, 600.0, 760.0})})},
    // Asymmetric S (LASYM 1, betas below 0) of ln S (LLN 1).
    {"AsymmetricInelastic", 7, 4,
     join({head(0, 0, 1, 0), list(0.0, 0.0, 1, 0, {7.63, 8.93478, 5.0, 0.0, 1.0, 1.0}, 0), tab2(0.0, 0.0, 0, 0, 2),
           tab1(293.6, -1.0, 0, 0, {0.1, -5.0, 1.0, -6.0}), tab1(293.6, 1.0, 0, 0, {0.1, -5.5, 1.0, -6.5}),
           tab1(0.0, 0.0, 0, 0, {293.6, 400.0})})},
    // Bragg edges (LTHR 1): a histogram at T0, a LIST at the further temperature.
    {"CoherentElastic", 7, 2,
     join({head(1), tab1(293.6, 0.0, 1, 0, {1e-5, 0.0, 1.8e-3, 2.1e-2, 3.2e-3, 6.7e-2, 5.0, 6.7e-2}, 1),
           list(600.0, 0.0, 2, 0, {0.0, 2e-2, 6.5e-2, 6.5e-2}, 0)})},
    {"IncoherentElastic", 7, 2, join({head(2), tab1(81.4, 0.0, 0, 0, {293.6, 8.5, 600.0, 12.0})})},
    // Both (LTHR 3, ENDF/B-VIII): the coherent records, then the incoherent.
    {"MixedElastic", 7, 2,
     join({head(3), tab1(293.6, 0.0, 0, 0, {1e-5, 0.0, 2e-3, 1e-2, 5.0, 1e-2}, 1),
           tab1(7.63, 0.0, 0, 0, {293.6, 3.5, 600.0, 5.0})})},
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
    // A radioactive nuclide's photon lines (LCON 0) and its betas' continuum (LCON 1).
    {"DecayOfLinesAndAContinuum", 8, 457,
     join({head(0, 0, 0, 2), list(1.66e8, 1.4e4, 0, 0, {9.6e4, 1e2, 2.5e6, 1e3, 0.0, 0.0}, 3),
           list(5.0, 1.0, 0, 0, {1.0, 0.0, 2.82e6, 2e2, 1.0, 0.0}, 1),
           list(0.0, 0.0, 0, 0, {1.0, 0.0, 2.5e6, 1e3, 0.0, 0.0}, 2),
           list(1.1732e6, 1.0, 0, 0, {0.0, 0.0, 0.9985, 3e-4, 0.0, 0.0}, 0),
           list(1.3325e6, 1.0, 0, 0, {0.0, 0.0, 0.9998, 6e-5, 0.0, 0.0}, 0),
           list(0.0, 1.0, 1, 0, {1.0, 0.0, 9.6e4, 1e2, 0.0, 0.0}, 0), tab1(1.0, 0.0, 0, 0, {0.0, 1e-5, 3.18e5, 0.0})})},
    {"StableNuclide", 8, 457,
     join({head(0, 0, 1, 0), list(0.0, 0.0, 0, 0, std::vector<double>(6, 0.0), 3),
           list(0.0, 1.0, 0, 0, std::vector<double>(6, 0.0), 0)})},
    // Products in two final states, without their decay (NO 1).
    {"ProductsOfTwoStates", 8, 103,
     join({head(0, 0, 2, 1), cont(27058.0, 0.0, 10, 0, 0, 0), cont(27058.0, 2.49e4, 10, 1, 0, 0)})},
    {"ProductionOfTwoStates", 10, 103,
     join({head(0, 0, 2), tab1(3.94e5, 3.94e5, 27058, 0, kFlat), tab1(3.94e5, 3.69e5, 27058, 1, kFlat)})},
    {"Multiplicities", 9, 102, join({head(0, 0, 1), tab1(6.5e6, 6.5e6, 92236, 0, kFlat)})},
    // MF 12-15, 23, 26-28.
    {"PhotonYields", 12, 102,
     join({head(1, 0, 2), tab1(0.0, 0.0, 0, 0, {1e-5, 2.0, 2e7, 2.0}), tab1(1e6, 0.0, 0, 2, kFlat),
           tab1(0.0, 0.0, 0, 1, kFlat)})},
    {"PhotonTransitions", 12, 51, join({head(2, 1, 1), list(1e6, 0.0, 0, 0, {0.0, 1.0}, 1)})},
    {"PhotonTransitionsWithConversion", 12, 51, join({head(2, 2, 1), list(4.5e4, 0.0, 0, 0, {0.0, 1.0, 0.9}, 1)})},
    {"PhotonProductionOfAContinuum", 13, 3, join({head(0, 0, 1), tab1(0.0, 0.0, 0, 1, {1e6, 0.0, 2e7, 0.3})})},
    {"PhotonAnglesAllIsotropic", 14, 102, head(1, 0, 2, 0)},
    // LI 0: the isotropic photons first (NI), then the tabulated ones (LTT 2).
    {"PhotonAnglesTabulatedAfterIsotropic", 14, 102,
     join({head(0, 2, 2, 1), cont(0.0, 0.0, 0, 0, 0, 0), tab2(9e6, 0.0, 0, 0, 2),
           tab1(0.0, 1e-5, 0, 0, {-1.0, 0.5, 1.0, 0.5}), tab1(0.0, 2e7, 0, 0, {-1.0, 0.4, 1.0, 0.6})})},
    {"PhotonAnglesInLegendre", 14, 102,
     join({head(0, 1, 1, 0), tab2(1e6, 0.0, 0, 0, 2), list(0.0, 1e-5, 0, 0, {0.1}, 0), list(0.0, 2e7, 0, 0, {0.2}, 0)})},
    {"PhotonSpectrum", 15, 102,
     join({head(0, 0, 1), tab1(0.0, 0.0, 0, 1, kFlat), tab2(0.0, 0.0, 0, 0, 1),
           tab1(0.0, 1e-5, 0, 0, {0.0, 0.0, 1e6, 1e-6})})},
    // Two partial spectra (NC 2), each with its probability.
    {"PhotonSpectrumOfTwoParts", 15, 3,
     join({head(0, 0, 2), tab1(0.0, 0.0, 0, 1, {1e6, 0.5, 2e7, 0.5}), tab2(0.0, 0.0, 0, 0, 1),
           tab1(0.0, 1e6, 0, 0, {0.0, 0.0, 1e5, 2e-6, 1e6, 0.0}), tab1(0.0, 0.0, 0, 1, {1e6, 0.5, 2e7, 0.5}),
           tab2(0.0, 0.0, 0, 0, 1), tab1(0.0, 1e6, 0, 0, {0.0, 0.0, 1e5, 2e-6, 1e6, 0.0})})},
    // A subshell's photoelectric cross section from its edge, log-log.
    {"PhotoelectricSubshell", 23, 534, join({head(), tab1(7112.0, 7112.0, 0, 0, {7112.0, 700.0, 1e11, 1e-9}, 5)})},
    {"AnomalousScattering", 27, 505, join({head(), tab1(0.0, 26.0, 0, 0, {1.0, -1e-3, 1e7, 0.0})})},
    // Electrons: large-angle elastic angles tabulated (LAW 2, LANG 12); bremsstrahlung photons
    // (LAW 1) and the electron's energy loss (LAW 8).
    {"ElectronElastic", 26, 525,
     join({head(0, 0, 1), tab1(11.0, 5.446e-4, 0, 2, {10.0, 1.0, 1e11, 1.0}), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 10.0, 12, 0, {-1.0, 0.5, 1.0, 0.5}, 2), list(0.0, 1e11, 12, 0, {0.999999, 1e-3, 1.0, 1e6}, 2)})},
    {"Bremsstrahlung", 26, 527,
     join({head(0, 0, 2), tab1(0.0, 0.0, 0, 1, {10.0, 1.0, 1e11, 1.0}), tab2(0.0, 0.0, 1, 2, 2),
           list(0.0, 10.0, 0, 0, {0.1, 1.0, 10.0, 0.0}, 2), list(0.0, 1e11, 0, 0, {0.1, 1.0, 1e11, 0.0}, 2),
           tab1(11.0, 5.446e-4, 0, 8, {10.0, 1.0, 1e11, 1.0}), tab1(0.0, 0.0, 0, 0, {10.0, 1.0, 1e11, 1e5})})},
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
    // LB 5 symmetric (LS 1), LB 8 and LB 2 of one reaction; LB 3 of two arrays (LT 2).
    {"CovarianceOfMixedLists", 33, 102,
     covariance(0, 4, join({list(0.0, 0.0, 1, 5, {1e-5, 1e3, 2e7, 0.01, 0.002, 0.04}, 3),
                            list(0.0, 0.0, 0, 8, {1e-5, 1e-4, 1e3, 1e-4, 2e7, 0.0}, 3),
                            list(0.0, 0.0, 0, 2, {1e-5, 0.01, 2e7, 0.0}, 2),
                            list(0.0, 0.0, 2, 3, {1e-5, 0.01, 2e7, 0.0, 1e-5, 1.0, 2e7, 0.0}, 4)}))},
    // LTY 2: a ratio to a standard of another material, with the covariances of its own.
    {"RatioMeasuredToAStandard", 33, 2,
     join({head(0, 0, 0, 1), cont(0.0, 0.0, 0, 2, 1, 1), cont(0.0, 0.0, 0, 2, 0, 0),
           list(1e-5, 2e7, 9228, 18, {3.0, 0.0, 1e-5, 1.0, 2e7, 1.0}, 2),
           list(0.0, 0.0, 0, 0, {1e-5, 1e-4, 2e7, 0.0}, 2)})},
    // LCOMP 1: a block of NRB 2 resonances of MPAR 3 and its triangle, a long-range list; the
    // radius's uncertainty (ISR 1) a CONT for the Breit-Wigner forms.
    {"ResonanceBlocksOfBreitWigner", 32, 151,
     resonanceRange(1e-5, 5e4, 1, 2, [] {
       std::vector<double> block = {292.0, 0.5, 0.4, 0.28, 0.12, 0.0, 3.87e3, 0.5, 4.0, 3.9, 0.1, 0.0};
       block.resize(block.size() + 21, 1e-4);
       return join({cont(0.0, 7.2, 0, 1, 0, 1), cont(0.0, 0.05, 0, 0, 0, 0), cont(89.13, 0.0, 0, 0, 1, 1),
                    list(0.0, 0.0, 3, 0, block, 2), list(0.0, 0.0, 1, 1, {1e-5, 1e-4, 5e4, 0.0}, 2)});
     }())},
    // LCOMP 0 of older evaluations: 18 values a resonance.
    {"ResonanceCovarianceOfEachResonance", 32, 151,
     resonanceRange(1e-5, 5e4, 1, 1, [] {
       std::vector<double> values = {292.0, 0.5, 0.4, 0.28, 0.12, 0.0};
       values.resize(18, 1e-4);
       return join({cont(0.0, 7.2, 0, 0, 1, 0), list(89.13, 0.0, 0, 0, values, 1)});
     }())},
    // LCOMP 2: the parameters and their uncertainties, then correlations in INTG records of
    // NDIGIT 2 and of NDIGIT 6 (no blank column).
    {"CorrelationsOfTwoDigits", 32, 151,
     resonanceRange(1e-5, 5e4, 1, 2,
                    join({cont(0.0, 7.2, 0, 2, 0, 0),
                          list(89.13, 0.0, 0, 0,
                               {292.0, 0.5, 0.4, 0.28, 0.12, 0.0, 0.1, 0.0, 0.01, 0.01, 0.001, 0.0,
                                3.87e3, 0.5, 4.0, 3.9, 0.1, 0.0, 0.1, 0.0, 0.1, 0.1, 0.001, 0.0}, 2),
                          cont(0.0, 0.0, 2, 6, 2, 0), Lines{intg(2, 1, {49}, 2), intg(6, 3, {-99, 0, 99}, 2)}}))},
    {"CorrelationsOfSixDigits", 32, 151,
     resonanceRange(1e-5, 5e4, 1, 3,
                    join({cont(0.0, 7.2, 0, 2, 1, 1), list(0.0, 0.0, 0, 0, {0.09}, 1),
                          list(89.13, 0.0, 0, 0,
                               {292.0, 0.5, 0.4, 0.28, 0.0, 0.0, 0.1, 0.0, 0.01, 0.01, 0.0, 0.0,
                                3.87e3, 0.5, 4.0, 3.9, 0.0, 0.0, 0.1, 0.0, 0.1, 0.1, 0.0, 0.0}, 2),
                          cont(0.0, 0.0, 6, 6, 2, 0), Lines{intg(2, 1, {499999}, 6), intg(6, 3, {-999999, 0, 999999}, 6)}}))},
    // The unresolved range's averages and their relative covariances.
    {"UnresolvedAveragesCovariance", 32, 151,
     resonanceRange(2e4, 1.49e5, 2, 1,
                    join({cont(0.0, 9.48, 0, 0, 1, 0), list(236.0, 0.0, 0, 0, {20.0, 0.5, 2e-3, 0.023, 0.0, 0.0}, 1),
                          list(0.0, 0.0, 2, 0, {0.01, 0.001, 0.02}, 2)}))},
    {"AngularCovariance", 34, 2,
     join({cont(92235.0, 233.0248, 0, 1, 0, 1), cont(0.0, 0.0, kMat, 2, 1, 1), cont(0.0, 0.0, 1, 1, 0, 1),
           list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)})},
    // Against a second reaction (NMT1 2): NL (NL + 1)/2 blocks with itself, NL NL1 with MT 51.
    {"AngularCovarianceOfTwoReactions", 34, 2, [] {
       Lines lines = join({cont(92235.0, 233.0248, 0, 1, 0, 2), cont(0.0, 0.0, 0, 2, 2, 2)});
       for (const auto& [l, l1] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}})
         lines = join({lines, cont(0.0, 0.0, l, l1, 0, 1), list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)});
       return join({lines, cont(0.0, 0.0, 0, 51, 1, 1), cont(0.0, 0.0, 1, 1, 0, 1),
                    list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)});
     }()},
    {"SpectrumCovariance", 35, 18, join({head(0, 0, 1), list(1e-5, 2e7, 1, 7, {1e3, 1e6, 2e7, 0.1, 0.0, 0.1}, 3)})},
    {"ProductionCovariance", 40, 102,
     join({head(0, 0, 1), cont(0.0, 0.0, 92236, 0, 0, 1), cont(0.0, 0.0, 0, 102, 0, 1),
           list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7, 0.0}, 2)})},
    {"ProductionCovarianceOfTwoStates", 40, 103,
     join({head(0, 0, 2), cont(3.94e5, 3.94e5, 27058, 0, 0, 1), cont(0.0, 0.0, 0, 103, 0, 1),
           list(0.0, 0.0, 0, 5, {1e-5, 1e6, 2e7, 0.01, 0.0, 0.0, 0.01}, 3), cont(3.94e5, 3.69e5, 27058, 1, 0, 1),
           cont(0.0, 1.0, 0, 103, 0, 1), list(0.0, 0.0, 0, 5, {1e-5, 1e6, 2e7, 0.01, 0.0, 0.0, 0.01}, 3)})},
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
    {"NapsTwoWithoutRadiusByEnergy", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 2), cont(3.5, 9.6, 0, 0, 1, 0),
           list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)}),
     "3: MAT 9228 MF 2 MT 151: NAPS is 2 with NRO 0; NAPS 2 takes the phase shifts' radius from AP(E), given "
     "where NRO is 1"},
    {"LawOneOfNoAngularRepresentation", 6, 16,
     join({head(0, 2, 1), tab1(1.0, 1.0, 0, 1, {1e7, 2.0, 2e7, 2.0}), tab2(0.0, 0.0, 0, 1, 1),
           list(0.0, 2e7, 0, 1, {0.0, 1e-6, 0.1, 1e7, 0.0, 0.3}, 2)}),
     "5: MAT 9228 MF 6 MT 16: LANG is 0; a LAW 1 subsection has LANG 1, 2, 11, 12, 13, 14 or 15"},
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

Description processed() {
  Description d;
  d.lrp = 2;
  return d;
}

Description yields() {
  Description d;
  d.lrp = -1;
  d.lfi = 1;
  d.nsub = 11;
  return d;
}

Description resonances() {
  Description d;
  d.lrp = 1;
  return d;
}

Description protons() {
  Description d;
  d.lrp = -1;
  d.nsub = 10010;
  d.awi = 0.99862;
  d.emax = 1.5e8;
  return d;
}

Description thermalLaw() {
  Description d;
  d.lrp = -1;
  d.nsub = 12;
  d.emax = 0.0;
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
    // Older tapes give the matrix of the transformation to the laboratory (LVT 1, NK values).
    {"AnglesOfAnOldTransformationMatrix", {}, {kRadiusAlone, crossSection(2, kPoints),
      {4, 2, join({head(1, 1), cont(0.0, 233.0248, 0, 2, 4, 2), list(0.0, 0.0, 0, 0, {1.0, 0.0, 0.0, 1.0}, 0),
                   tab2(0.0, 0.0, 0, 0, 1), list(0.0, 1e-5, 0, 0, {0.0, 0.0}, 0)})}},
     {}, {"fields of older ENDF formats, accepted: LVT 1 and its transformation matrix in MF 4 (1 section)"}},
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
    // A pointwise tape's material (LRP 2) may give its photons' summed yield as one table of
    // LF 0; an evaluation may not.
    {"SummedPhotonYieldOfAProcessedMaterial", processed(), {kRadiusAlone, crossSection(102, kPoints),
      {12, 102, join({head(1, 0, 1), tab1(0.0, 0.0, 0, 0, {1e-5, 3.0, 2e7, 3.0})})}}, {}, {}},
    {"SummedPhotonYieldOfAnEvaluation", {}, {kRadiusAlone, crossSection(102, kPoints),
      {12, 102, join({head(1, 0, 1), tab1(0.0, 0.0, 0, 0, {1e-5, 3.0, 2e7, 3.0})})}},
     {"21: MAT 9228 MF 12 MT 102: LF is 0; a photon table has LF 1 or 2"}, {}},
    // A continuum of photons (LF 1) has its spectrum in MF 15 (CHECKR: "CONTINUUM PHOTONS
    // REQUIRE A SECTION IN MF=15"); a pointwise tape leaves MF 15 out.
    {"PhotonContinuumWithoutItsSpectrum", {}, {kRadiusAlone, crossSection(102, kPoints),
      {12, 102, join({head(1, 0, 1), tab1(0.0, 0.0, 0, 1, kFlat)})}},
     {"21: MAT 9228: LF 1 (a photon continuum) names MF 15 MT 102, which the material has not"}, {}},
    {"PhotonContinuumOfAProcessedMaterial", processed(), {kRadiusAlone, crossSection(102, kPoints),
      {12, 102, join({head(1, 0, 1), tab1(0.0, 0.0, 0, 1, kFlat)})}}, {}, {}},
    // A pointwise tape keeps MF 10 of a reaction and leaves out its products' MF 8.
    {"ProductionOfAProcessedMaterial", processed(), {kRadiusAlone, crossSection(102, kPoints),
      {10, 102, join({head(0, 0, 1), tab1(6.5e6, 6.5e6, 92236, 0, kPoints)})}}, {}, {}},
    {"ThermalTablesOfAProcessingCode", processed(), {kRadiusAlone, crossSection(221, kPoints),
      {6, 221, join({head(0, 1, 1), tab1(1.0, 1.0, -1, 1, {1e-5, 1.0, 4.0, 1.0}), tab2(293.6, 0.0, 3, 1, 1),
                     list(0.0, 1e-5, 0, 0, std::vector<double>(8, 0.5), 2)})}},
     {}, {"the records of MF 6 LAW 1 LANG 3 (a processing code's thermal scattering) (1) are not read by their "
          "layout: their structure alone is checked"}},
    // A fission-yield sublibrary's material (NSUB 11, LFI 1) holds its yields alone.
    {"YieldsOfAFissioningNuclide", yields(), {{8, 454, join({head(1), list(0.0253, 0.0, 0, 0, {38090.0, 0.0, 0.06, 0.001}, 1)})}},
     {}, {}},
    // A thermal scattering law (NSUB 12) is given by alpha and beta: EMAX 0, as its maker writes it.
    {"ThermalScatteringOfNoUpperEnergy", thermalLaw(), {{7, 2, join({head(2), tab1(81.4, 0.0, 0, 0, {293.6, 8.5, 600.0, 12.0})})}},
     {}, {}},
    // INT 6, a charged particle's Coulomb penetrability law, in its cross section (NSUB 10010);
    // a neutron's may not take it.
    {"ChargedParticleCrossSectionOfLawSix", protons(), {
      {3, 2, join({cont(92235.0, 233.0248, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, {1e5, 1e6, 1e6, 3e4, 1.5e8, 1.0}, 6)})}}, {}, {}},
    {"NeutronCrossSectionOfLawSix", {}, {kRadiusAlone,
      {3, 2, join({cont(92235.0, 233.0248, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, {1e5, 10.0, 2e7, 3.0}, 6)})}},
     {"16: MAT 9228 MF 3 MT 2: interpolation range 1 of the TAB1 record of line 15 has INT 6, not 1 to 5"}, {}},
    // LRP 1 says MF 2 has resonance parameters; the radius alone is LRP 0 (CHECKR: "LRP FLAG
    // MUST BE ZERO IN 1/451 BECAUSE ONLY POTENTIAL SCATTERING IS GIVEN").
    {"ResonanceFlagOfTheRadiusAlone", resonances(), {kRadiusAlone},
     {"1: MAT 9228: LRP is 1 but MF 2 gives the scattering radius alone (LRU 0); LRP 1 is of resonance parameters "
      "whose cross sections MF 3 leaves out"}, {}},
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
    // Disappearance: capture and the reactions above MT 150 that emit no neutron (MT 155).
    {"DisappearanceWithAlphaTriton", {}, {kRadiusAlone, crossSection(101, {1e-5, 2.0, 1e7, 1.5, 2e7, 1.5}),
      crossSection(102, {1e-5, 2.0, 2e7, 1.0}), crossSection(155, {1e7, 0.0, 2e7, 0.5})}, {}, {}},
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
