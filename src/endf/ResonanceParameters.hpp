#pragma once
// The resonance parameters of section MF 2 / MT 151, as ENDF-6 lays them out: a head record
// [ZA, AWR, 0, 0, NIS, 0]; for each isotope [ZAI, ABN, 0, LFW, NER, 0]; for each of its energy
// ranges [EL, EH, LRU, LRF, NRO, NAPS], an AP(E) table when NRO = 1, then the parameters of the
// range's formalism:
// - LRU 0: the scattering radius only [SPI, AP, 0, 0, 0, 0];
// - LRU 1, LRF 1 and 2 (single- and multi-level Breit-Wigner): [SPI, AP, 0, 0, NLS, 0], then for
//   each l a LIST [AWRI, QX, L, LRX, 6 NRS, NRS] of ER, AJ, GT, GN, GG, GF;
// - LRU 1, LRF 3 (Reich-Moore): [SPI, AP, LAD, 0, NLS, NLSC], then for each l a LIST [AWRI, APL,
//   L, 0, 6 NRS, NRS] of ER, AJ, GN, GG, GFA, GFB;
// - LRU 2 (unresolved), LFW 0 and LRF 1: [SPI, AP, LSSF, 0, NLS, 0], then for each l a LIST
//   [AWRI, 0, L, 0, 6 NJS, NJS] of D, AJ, AMUN, GN0, GG, 0;
// - LRU 2, LFW 1 and LRF 1: a LIST [SPI, AP, LSSF, 0, NE, NLS] of the NE energies of the
//   fission widths, then for each l [AWRI, 0, L, 0, NJS, 0] and for each J a LIST [0, 0, L, MUF,
//   NE + 6, 0] of D, AJ, AMUN, GN0, GG, 0 and the NE fission widths;
// - LRU 2, LRF 2 (energy-dependent): [SPI, AP, LSSF, 0, NLS, 0], then for each l [AWRI, 0, L, 0,
//   NJS, 0] and for each J a LIST [AJ, 0, INT, 0, 6 NE + 6, NE] of 0, 0, AMUX, AMUN, AMUG, AMUF
//   and for each energy ES, D, GX, GN0, GG, GF.
// - LRU 1, LRF 4 (Adler-Adler) and LRF 7 (R-Matrix Limited): see AdlerAdler and
//   RMatrixLimited. An R-Matrix Limited range with a background R-matrix or phase (KBK, KPS),
//   a KRM other than 2 or 3, or KRL 1 is read past, marked as such, with what it has that is
//   not evaluated.
// Every parameter is checked where it is read: a value no evaluation can have (a negative
// spin, a range ending below its start, a radius that is not positive where it is used, an
// unresolved l beyond 4, degrees of freedom outside 1-4, a negative capture width, a width
// or energy beyond any physical size) is an error with its line; what a processing code
// carries on with (degrees of freedom between whole numbers, a J the spins cannot make,
// abundances not adding to 1) is a note.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "endf/Tab1Record.hpp"

namespace xslibgen {

struct Resonance {
  double energy;            // ER (eV)
  double j;                 // AJ
  double gn, gg, gfa, gfb;  // widths at |ER| (eV); GFA and GFB the two fission widths of LRF 3
  double gx;                // the competitive width (GT - GN - GG - GF where LRX = 1)
};

struct ResolvedLValue {
  int l = 0;
  double awri = 0;
  double apl = 0;  // LRF 3: the l-dependent scattering radius (0: AP)
  double qx = 0;
  int lrx = 0;
  std::vector<Resonance> resonances;
};

struct UnresolvedJ {
  double j = 0;
  double amux = 0, amun = 0, amug = 0, amuf = 0;         // degrees of freedom of each width
  int law = 2;                                           // of the energy dependence (LRF 2)
  std::vector<double> energy, spacing, gx, gn0, gg, gf;  // one value each for LRF 1 without ES
};

struct UnresolvedLValue {
  int l = 0;
  double awri = 0;
  std::vector<UnresolvedJ> js;
};

// Adler-Adler (LRU 1, LRF 4): each level's energy mu and half width nu and its symmetric and
// asymmetric coefficients G and H, for the total, fission and capture (DET DWT GRT GIT, DEF DWF
// GRF GIF, DEC DWC GRC GIC); the backgrounds A1 + A2/E + A3/E^2 + A4/E^3 + B1 E + B2 E^2.
struct AdlerTerm {
  double energy = 0, halfWidth = 0, g = 0, h = 0;
};
struct AdlerLevel {
  int l = 0;
  double j = 0;
  AdlerTerm total, fission, capture;
};
struct AdlerBackground {
  bool given = false;
  std::array<double, 6> c{};
};
struct AdlerAdler {
  int li = 0;  // which reactions the parameters give: 1 T, 2 F, 3 T F, 4 C, 5 T C, 6 F C, 7 all
  AdlerBackground total, fission, capture;
  std::vector<AdlerLevel> levels;
  bool gives(int reactionBit) const { return (li & reactionBit) != 0; }
};
inline constexpr int kAdlerTotal = 1, kAdlerFission = 2, kAdlerCapture = 4;

// R-Matrix Limited (LRU 1, LRF 7): the particle pairs [MA MB ZA ZB IA IB Q PNT SHF MT PA PB],
// and each spin group's channels [PPI L SCH BND APE APT] and resonances (ER and one width a
// channel: Gamma in eV where IFG is 0, the reduced width amplitude gamma in eV^1/2 where IFG
// is 1; the eliminated capture channel of KRM 3 always its width).
struct ParticlePair {
  double ma = 0, mb = 0, za = 0, zb = 0, ia = 0, ib = 0, q = 0;
  int pnt = 0, shf = 0, mt = 0;
  double pa = 0, pb = 0;
};
struct RmlChannel {
  int pair = 0;  // 0-based index into the pairs
  int l = 0;
  double s = 0, boundary = 0, ape = 0, apt = 0;
};
struct RmlResonance {
  double energy = 0;
  std::vector<double> widths;  // one a channel
};
// A channel's background R-matrix (KBK records: [0 0 LCH LBK 0 0], then by LBK): 1 a table
// of its real and of its imaginary part in E; 2 SAMMY's logarithmic form between ED and EU,
// R0 - S1 (EU - ED) + R1 E + R2 E^2 - (S0 + S1 E) ln((EU - E) / (E - ED)); 3 Froehner's,
// R0 + 2 S0 artanh(x) + i GA / ((EU - ED)(1 - x^2)), x = (2E - ED - EU) / (EU - ED).
struct RmlBackground {
  int channel = 0;  // 0-based index into the group's channels
  int lbk = 0;
  double ed = 0, eu = 0;
  std::vector<double> parameters;  // R0 R1 R2 S0 S1 (LBK 2) or R0 S0 GA (LBK 3)
  std::optional<Tab1Record> real, imaginary;  // LBK 1
};
struct SpinGroup {
  double j = 0, parity = 0;
  int kbk = 0, kps = 0;
  std::vector<RmlChannel> channels;
  std::vector<RmlResonance> resonances;
  std::vector<RmlBackground> backgrounds;
};
struct RMatrixLimited {
  int ifg = 0, krm = 0, krl = 0;
  std::vector<ParticlePair> pairs;
  std::vector<SpinGroup> groups;
};

struct EnergyRange {
  double el = 0, eh = 0;
  int lru = 0, lrf = 0, nro = 0, naps = 0;
  double spi = 0, ap = 0;
  std::optional<Tab1Record> apTable;  // AP(E) where NRO = 1
  int lssf = 0;                       // unresolved: 1 when MF 3 holds the whole cross section
  std::vector<ResolvedLValue> resolved;
  std::vector<UnresolvedLValue> unresolved;
  std::optional<AdlerAdler> adler;  // LRF 4
  std::optional<RMatrixLimited> rml;  // LRF 7
  bool supported = true;  // false for parameters read past, not evaluated
  std::string unsupportedWhy;  // what of them is not evaluated here
};

struct ResonanceIsotope {
  double zai = 0, abn = 1;
  int lfw = 0;
  std::vector<EnergyRange> ranges;
};

struct ResonanceParameters {
  double za = 0, awr = 0;
  std::vector<ResonanceIsotope> isotopes;
  // What the reader took as it is or mended, one line each.
  std::vector<std::string> notes;
};

// Whether any range gives resonances (LRU 1 or 2), not the scattering radius alone (LRU 0).
bool givesResonances(const ResonanceParameters& parameters);

// Reads the section from its lines (columns 1-66 read), its section end line excluded. The
// reason they do not fit, with the 1-based line of the section, or nothing.
struct ResonanceReadError {
  std::int64_t line;
  std::string message;
};
// The values of a LIST record of the section already read by a reader that judged its lines
// on the way (the content check's), by the 1-based line of its control record: the parameters'
// reader takes them instead of reading those lines again.
struct ValuesRead {
  std::int64_t line = 0;
  std::span<const double> values;
};
std::optional<ResonanceReadError> readResonanceParameters(std::span<const std::string> lines,
                                                          ResonanceParameters& out,
                                                          std::span<const ValuesRead> valuesRead = {});

// Whether J can be made from l and the target spin I: |l - s| <= J <= l + s, J - l - s whole,
// for s = I - 1/2 or I + 1/2. A J of 0 stands for "not given" in older evaluations.
bool spinAllowed(double j, int l, double spi);

// "SLBW", "MLBW", "Reich-Moore", "unresolved", "Adler-Adler", "R-Matrix Limited", ...
std::string formalismName(const EnergyRange& range);

}  // namespace xslibgen
