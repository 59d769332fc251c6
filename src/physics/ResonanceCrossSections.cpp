#include "physics/ResonanceCrossSections.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>

#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/ComplexArithmetic.hpp"
#include "physics/LevelPoles.hpp"
#include "physics/RMatrixLimitedCrossSections.hpp"
#include "physics/UnresolvedSequences.hpp"
#include "physics/WidthFluctuations.hpp"
#include "physics/WindowedLevelSum.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

double sign(double value) { return value < 0 ? -1.0 : 1.0; }

// The first column of the inverse of the 3x3 complex symmetric matrix a, by elimination with
// partial pivoting of a x = e_0.
std::array<Complex, 3> firstColumnOfInverse(std::array<std::array<Complex, 3>, 3> a) {
  std::array<Complex, 3> b = {1.0, 0.0, 0.0};
  for (std::size_t c = 0; c < 3; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < 3; ++r)
      if (roughSize(a[r][c]) > roughSize(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < 3; ++r) {
      const Complex f = divide(a[r][c], a[c][c]);
      for (std::size_t k = c; k < 3; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::array<Complex, 3> x;
  for (std::size_t r = 3; r-- > 0;) {
    Complex s = b[r];
    for (std::size_t k = r + 1; k < 3; ++k) s -= a[r][k] * x[k];
    x[r] = divide(s, a[r][r]);
  }
  return x;
}

// The radii of one range: the scattering radius (phase shifts) and the radius of the
// penetrabilities and shifts by NAPS.
struct Radii {
  double ap;
  int naps;
  std::optional<Tab1Record> apTable;
  // The radius of the formula for the range's own mass, kept (a cube root an energy).
  double formulaAwri = 0, formulaRadius = 0;

  double scattering(double e, double apl) const {
    if (apl > 0) return apl;  // Reich-Moore's radius of one l
    if (apTable) return tab1Value(*apTable, e);
    return ap;
  }
  double penetrability(double e, double awri, double apl) const {
    // NAPS 0: the radius of the formula; 1: the scattering radius; 2: AP of the range.
    if (naps == 0) return awri == formulaAwri ? formulaRadius : channelRadius(awri);
    if (naps == 2) return ap;
    return scattering(e, apl);
  }
};

// --- Reich-Moore: the level sums of one channel, K_cc' / (i/2) with the neutron amplitude
// not yet scaled by sqrt(P(E)): for each level a_c a_c' (-GG/4 + i (ER - E)/2) /
// ((ER - E)^2 + GG^2/4), for the pairs nn, na, nb, aa, ab, bb (real and imaginary parts).
struct ReichMooreLevel {
  double energy, gg, n, a, b;
  // The amplitudes' products nn, na, nb, aa, ab, bb, taken once.
  std::array<double, 6> products{};
  void takeProducts() { products = {n * n, n * a, n * b, a * a, a * b, b * b}; }
};
struct ReichMooreTerms {
  const std::vector<ReichMooreLevel>& levels;
  bool fission;
  std::size_t size() const { return levels.size(); }
  double energy(std::size_t i) const { return levels[i].energy; }
  double context(double e) const { return e; }
  void add(std::size_t i, double e, double* out) const {
    const ReichMooreLevel& r = levels[i];
    const double de = r.energy - e, denominator = de * de + r.gg * r.gg / 4;
    if (!(denominator > 0)) return;
    const double inverse = 1 / denominator;
    const double re = -r.gg * 0.25 * inverse, im = de * 0.5 * inverse;
    out[0] += r.products[0] * re;
    out[1] += r.products[0] * im;
    if (!fission) return;
    for (std::size_t m = 1; m < 6; ++m) {
      out[2 * m] += r.products[m] * re;
      out[2 * m + 1] += r.products[m] * im;
    }
  }
};

// --- Breit-Wigner: the terms of one level at E with its widths at E.
struct BreitWignerLevel {
  double energy, gn, gg, gf, gx;
  double penetrability, shift;  // at |ER|
  double g;
  // Kept for the sums: GN / P(|ER|), GN / (2 P(|ER|)) (the shift's scale), GG + GF + GX.
  double gnPerPenetrability = 0, shiftScale = 0, others = 0;
};
struct BreitWignerContext {
  double e, penetrability, shift;
};
// Single level: [p psi, p GN/G psi, p chi, p GG/G psi, p GF/G psi, p GX/G psi] with
// p = 4 g GN / G; multi-level: [2 GN/G psi, 2 GN/G chi, p GG/G psi, p GF/G psi, p GX/G psi].
struct BreitWignerTerms {
  const std::vector<BreitWignerLevel>& levels;
  bool multiLevel;
  bool fissionOrCompetition;  // some level of the channel has GF or GX
  int l;
  double awri, apl;
  const Radii& radii;
  std::size_t size() const { return levels.size(); }
  double energy(std::size_t i) const { return levels[i].energy; }
  BreitWignerContext context(double e) const { return context(e, waveNumber(awri, e)); }
  // The same with the wave number at e given.
  BreitWignerContext context(double e, double k) const {
    const ChannelValues v = channel(l, k * radii.penetrability(e, awri, apl));
    return {e, v.penetrability, v.shift};
  }
  void add(std::size_t i, const BreitWignerContext& c, double* out) const {
    const BreitWignerLevel& r = levels[i];
    const double gn = r.gnPerPenetrability * c.penetrability;
    const double shifted = r.energy + r.shiftScale * (r.shift - c.shift);
    const double width = gn + r.others;
    if (!(width > 0)) return;
    // With x = 2 d / G: psi = G^2 / (G^2 + 4 d^2), chi = x psi; one division a level.
    const double d = c.e - shifted;
    const double q = gn / (width * width + 4 * d * d);  // GN/G psi / G
    const double p = 4 * r.g * q;                         // p psi / G
    if (multiLevel) {
      out[0] += 2 * q * width;
      out[1] += 4 * q * d;
      out[2] += p * r.gg;
      if (!fissionOrCompetition) return;
      out[3] += p * r.gf;
      out[4] += p * r.gx;
    } else {
      out[0] += p * width;
      out[1] += p * gn;
      out[2] += 2 * p * d;
      out[3] += p * r.gg;
      if (!fissionOrCompetition) return;
      out[4] += p * r.gf;
      out[5] += p * r.gx;
    }
  }
};

}  // namespace

// The levels of a block of a Reich-Moore channel's sum: each energy sums three blocks exactly
// and the far levels' fit, whose pieces (and the cost of making them) grow as the blocks
// shrink. A channel of up to 64 levels is summed whole (blocks of 16); four for one of a few
// hundred (a Pu-241-shaped material of 264 levels to 300 eV: 57.6 against 63 ms for its PENDF
// with blocks of 8 and 74 with 16), eight for thousands (the U-235-shaped one of 3,239: 432
// against 456 ms with blocks of 4 and 488 with 16).
std::size_t reichMooreBlock(std::size_t levels) {
  if (levels <= 64) return 16;
  return levels <= 500 ? 4 : 8;
}

struct RangeCrossSections::Resolved {
  struct ReichMooreChannel {
    double j, spinSign, g;
    bool fission = false;
    std::vector<ReichMooreLevel> levels;
    WindowedLevelSum<ReichMooreTerms, 12> sum;
    ReichMooreTerms terms() const { return {levels, fission}; }
  };
  using BreitWignerSum = WindowedLevelSum<BreitWignerTerms, 6, 2>;
  struct BreitWignerChannel {
    double j, g;
    std::vector<BreitWignerLevel> levels;
    BreitWignerSum sum;
    bool fissionOrCompetition = false;
  };
  struct Group {
    int l;
    double awri, apl;
    std::vector<ReichMooreChannel> reichMoore;
    std::vector<BreitWignerChannel> breitWigner;
  };

  Radii radii;
  int lrf;
  std::vector<Group> groups;

  BreitWignerTerms terms(const Group& group, const BreitWignerChannel& channel) const {
    return {channel.levels, lrf == 2, channel.fissionOrCompetition, group.l, group.awri, group.apl, radii};
  }

  Resolved(const EnergyRange& range, double awr)
      : radii{range.ap, range.naps, range.apTable, awr, channelRadius(awr)}, lrf(range.lrf) {
    for (const ResolvedLValue& lvalue : range.resolved) {
      Group group{lvalue.l, lvalue.awri > 0 ? lvalue.awri : awr, lvalue.apl, {}, {}};
      for (const Resonance& r : lvalue.resonances) {
        const double at = std::fabs(r.energy);
        const double rho =
            waveNumber(group.awri, at) * radii.penetrability(at, group.awri, group.apl);
        const ChannelValues values = channel(lvalue.l, rho);
        if (lrf == 3) {
          // Each channel spin its own channel: the sign of AJ says which.
          const double j = std::fabs(r.j), spinSign = r.j < 0 ? -1.0 : 1.0;
          auto found = std::find_if(
              group.reichMoore.begin(), group.reichMoore.end(),
              [&](const ReichMooreChannel& c) { return c.j == j && c.spinSign == spinSign; });
          if (found == group.reichMoore.end()) {
            group.reichMoore.push_back({j, spinSign, spinFactor(j, range.spi), false, {}, {}});
            found = group.reichMoore.end() - 1;
          }
          const double amplitude =
              values.penetrability > 0
                  ? sign(r.gn) * std::sqrt(std::fabs(r.gn) / values.penetrability)
                  : 0.0;
          found->levels.push_back({r.energy, r.gg, amplitude,
                                   sign(r.gfa) * std::sqrt(std::fabs(r.gfa)),
                                   sign(r.gfb) * std::sqrt(std::fabs(r.gfb))});
          found->levels.back().takeProducts();
          if (r.gfa != 0 || r.gfb != 0) found->fission = true;
          continue;
        }
        if (!(values.penetrability > 0)) continue;  // a level at zero energy gives nothing
        const double j = lrf == 1 ? 0.0 : std::fabs(r.j);  // SLBW needs no grouping
        auto found = std::find_if(group.breitWigner.begin(), group.breitWigner.end(),
                                  [&](const BreitWignerChannel& c) { return c.j == j; });
        if (found == group.breitWigner.end()) {
          group.breitWigner.push_back({j, spinFactor(j, range.spi), {}, {}, false});
          found = group.breitWigner.end() - 1;
        }
        found->levels.push_back({r.energy, r.gn, r.gg, r.gfa, r.gx, values.penetrability,
                                 values.shift, spinFactor(r.j, range.spi),
                                 r.gn / values.penetrability, r.gn / (2 * values.penetrability),
                                 r.gg + r.gfa + r.gx});
        if (r.gfa != 0 || r.gx != 0) found->fissionOrCompetition = true;
      }
      groups.push_back(std::move(group));
    }
    for (Group& group : groups) {
      for (ReichMooreChannel& c : group.reichMoore) {
        std::stable_sort(c.levels.begin(), c.levels.end(),
                         [](const auto& a, const auto& b) { return a.energy < b.energy; });
        c.sum.build(c.terms(), range.el, range.eh, reichMooreBlock(c.levels.size()));
      }
      for (BreitWignerChannel& c : group.breitWigner) {
        std::stable_sort(c.levels.begin(), c.levels.end(),
                         [](const auto& a, const auto& b) { return a.energy < b.energy; });
        c.sum.build(terms(group, c), range.el, range.eh);
      }
    }
  }

  // Where the overlapping levels of a Reich-Moore channel make narrow states of their own:
  // each pole's energy and the energies half its width to either side. The channel's levels
  // are taken in windows, with the neutron widths at the window's middle; a level of the
  // channel that reaches the window from outside (its width there larger than its distance)
  // joins it. A window in which no two levels overlap has its poles at the levels and is
  // passed over.
  std::vector<double> poleEnergies(double el, double eh) const {
    constexpr std::size_t kWindow = 32;
    std::vector<double> out;
    for (const Group& group : groups)
      for (const ReichMooreChannel& c : group.reichMoore) {
        const std::vector<ReichMooreLevel>& levels = c.levels;
        if (levels.size() < 2) continue;
        for (std::size_t first = 0; first < levels.size(); first += kWindow) {
          const std::size_t end = std::min(levels.size(), first + kWindow);
          const double low = levels[first].energy, high = levels[end - 1].energy;
          if (high < el || low > eh) continue;
          const double middle = std::max(std::fabs((low + high) / 2), 1e-5);
          const double p =
              channel(group.l, waveNumber(group.awri, middle) *
                                   radii.penetrability(middle, group.awri, group.apl))
                  .penetrability;
          const auto widthAt = [&](const ReichMooreLevel& r) {
            return r.n * r.n * p + r.gg + r.a * r.a + r.b * r.b;
          };
          std::vector<OverlappingLevel> cluster;
          bool overlapping = false;
          for (std::size_t k = 0; k < levels.size(); ++k) {
            const ReichMooreLevel& r = levels[k];
            const bool inside = k >= first && k < end;
            const double distance = r.energy < low ? low - r.energy : r.energy - high;
            if (!inside && !(widthAt(r) > std::max(distance, 0.0))) continue;
            if (!inside) overlapping = true;
            if (inside && k > first &&
                r.energy - levels[k - 1].energy < widthAt(r) + widthAt(levels[k - 1]))
              overlapping = true;
            cluster.push_back({r.energy, r.gg + r.a * r.a + r.b * r.b,
                               (r.n < 0 ? -1.0 : 1.0) * std::fabs(r.n) * std::sqrt(p)});
          }
          if (!overlapping) continue;
          // Only the states narrower than every level of the window are new: the others lie
          // where the levels' own energies and widths already put points.
          double narrowest = std::numeric_limits<double>::infinity();
          for (std::size_t k = first; k < end; ++k) narrowest = std::min(narrowest, widthAt(levels[k]));
          for (const std::complex<double>& pole : levelPoles(cluster)) {
            if (pole.real() < low || pole.real() > high || !(2 * std::fabs(pole.imag()) < narrowest / 2))
              continue;
            const double half = std::fabs(pole.imag());
            for (const double e : {pole.real() - half, pole.real(), pole.real() + half})
              if (std::isfinite(e) && e > el && e < eh) out.push_back(e);
          }
        }
      }
    return out;
  }

  PartialCrossSections at(double e, bool whole) const {
    PartialCrossSections out;
    // The wave number, and the sine and cosine of rho, shared by the groups of one mass and
    // radius (mostly all).
    double awri = std::numeric_limits<double>::quiet_NaN(), k = 0;
    double rho = std::numeric_limits<double>::quiet_NaN();
    PhaseFactors ofRho{};
    for (const Group& group : groups) {
      if (group.awri != awri) {
        awri = group.awri;
        k = waveNumber(awri, e);
      }
      if (!(k > 0)) continue;
      const double pik = kPi / (k * k);
      const double scatteringRho = k * radii.scattering(e, group.apl);
      if (scatteringRho != rho) {
        rho = scatteringRho;
        ofRho = phaseFactors(0, rho);
      }
      const PhaseFactors phi = phaseFactors(group.l, rho, ofRho);
      const double sin2 = phi.sin * phi.sin, sin2phi = 2 * phi.sin * phi.cos;
      // Hard-sphere scattering of every channel of this l; the channels with resonances
      // put theirs in place of it below.
      out.elastic += 4 * pik * (2 * group.l + 1) * sin2;
      const Complex phase(phi.cos * phi.cos - sin2, -sin2phi);  // e^(-2 i phi)
      if (lrf == 3) {
        const double p =
            channel(group.l, k * radii.penetrability(e, group.awri, group.apl)).penetrability;
        const double sqrtP = std::sqrt(p);
        for (const ReichMooreChannel& c : group.reichMoore) {
          const auto s = whole ? WindowedLevelSum<ReichMooreTerms, 12>::full(c.terms(), e)
                               : c.sum.at(c.terms(), e);
          // K with the neutron amplitudes at E: nn scaled by P, na and nb by sqrt(P).
          const double scale[6] = {p, sqrtP, sqrtP, 1, 1, 1};
          std::array<std::array<Complex, 3>, 3> kMatrix{};
          const std::size_t row[6] = {0, 0, 0, 1, 1, 2}, column[6] = {0, 1, 2, 1, 2, 2};
          for (std::size_t m = 0; m < (c.fission ? 6u : 1u); ++m)
            kMatrix[row[m]][column[m]] = kMatrix[column[m]][row[m]] =
                Complex(s[2 * m], s[2 * m + 1]) * scale[m];
          std::array<Complex, 3> x{};
          if (c.fission) {
            std::array<std::array<Complex, 3>, 3> l{};
            for (std::size_t a = 0; a < 3; ++a)
              for (std::size_t b = 0; b < 3; ++b) l[a][b] = (a == b ? 1.0 : 0.0) - kMatrix[a][b];
            x = firstColumnOfInverse(l);
          } else {
            x[0] = divide(1.0, 1.0 - kMatrix[0][0]);
          }
          const Complex u = phase * (2.0 * x[0] - 1.0);
          const double elastic = pik * c.g * std::norm(1.0 - u);
          const double fission = 4 * pik * c.g * (std::norm(x[1]) + std::norm(x[2]));
          // Capture from its own expression, (1 - U+U)_nn = -4 X+ Re(K) X, never as a
          // difference of the larger total and elastic.
          double absorbed = 0;
          for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = 0; b < 3; ++b)
              absorbed += kMatrix[a][b].real() * (std::conj(x[a]) * x[b]).real();
          const double capture = -4 * pik * c.g * absorbed;
          out.elastic += elastic - 4 * pik * c.g * sin2;
          out.fission += fission;
          out.capture += std::max(capture, 0.0);
        }
      } else {
        if (group.breitWigner.empty()) continue;
        // The channel functions at e, shared by the J of this l.
        const BreitWignerContext context = terms(group, group.breitWigner.front()).context(e, k);
        for (const BreitWignerChannel& c : group.breitWigner) {
          const BreitWignerTerms t = terms(group, c);
          const auto s = whole ? BreitWignerSum::fullWith(t, context) : c.sum.atWith(t, context, e);
          if (lrf == 1) {
            out.elastic += pik * (-2 * sin2 * s[0] + s[1] + sin2phi * s[2]);
            out.capture += pik * s[3];
            out.fission += pik * s[4];
            out.competitive += pik * s[5];
          } else {
            const Complex u = multiply(phase, 1.0 - Complex(s[0], s[1]));
            out.elastic += pik * c.g * (std::norm(1.0 - u) - 4 * sin2);
            out.capture += pik * s[2];
            out.fission += pik * s[3];
            out.competitive += pik * s[4];
          }
        }
      }
    }
    out.total = out.elastic + out.capture + out.fission;
    return out;
  }
};

double spinFactor(double j, double spi) { return (2 * std::fabs(j) + 1) / (2 * (2 * spi + 1)); }

RangeCrossSections::RangeCrossSections(const EnergyRange& range, double awr)
    : range_(range), awr_(awr) {
  if (range.lru == 1 && range.supported && range.rml)
    rml_ = std::make_unique<RMatrixLimitedCrossSections>(*range.rml, range.spi, range.ap, awr,
                                                         range.el, range.eh);
  else if (range.lru == 1 && range.supported && !range.adler)
    resolved_ = std::make_unique<Resolved>(range_, awr);
  if (range.lru != 2 || !range.supported) return;
  // The energies of the averages, as the processing codes take them: the range's ends, its
  // tabulated energies, and between two of those more than a factor 1.26 apart the energies
  // 1, 1.25, 1.5, 1.7, 2, 2.5, 3, 3.5, 4, 5, 6, 7.2 and 8.5 times the powers of ten.
  std::vector<double> given = {range.el, range.eh};
  for (const UnresolvedLValue& l : range.unresolved)
    for (const UnresolvedJ& j : l.js)
      for (const double e : j.energy)
        if (e > range.el && e < range.eh) given.push_back(e);
  std::sort(given.begin(), given.end());
  given.erase(std::unique(given.begin(), given.end()), given.end());
  nodes_ = given;
  if (range.el > 0 && range.eh > range.el) {
    constexpr double kMantissas[] = {1.0, 1.25, 1.5, 1.7, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.2, 8.5};
    for (int decade = static_cast<int>(std::floor(std::log10(range.el)));
         decade <= static_cast<int>(std::floor(std::log10(range.eh))); ++decade)
      for (const double m : kMantissas) {
        // Each as its seven digits give it (8.5e3, not 8499.999...).
        const double e = std::stod(std::to_string(m) + "e" + std::to_string(decade));
        const auto above = std::upper_bound(given.begin(), given.end(), e);
        if (above == given.begin() || above == given.end() || *(above - 1) == e) continue;
        if (*above / *(above - 1) > 1.26) nodes_.push_back(e);
      }
  }
  std::sort(nodes_.begin(), nodes_.end());
  nodes_.erase(std::unique(nodes_.begin(), nodes_.end()), nodes_.end());
  // LRF 2 gives its law; LRF 1 none: log-log follows the averages' powers of E.
  nodeLaw_ = 5;
  if (range.lrf == 2)
    for (const UnresolvedLValue& l : range.unresolved)
      if (!l.js.empty()) {
        nodeLaw_ = l.js.front().law >= 1 && l.js.front().law <= 5 ? l.js.front().law : 2;
        break;
      }
  for (const double e : nodes_) nodeValues_.push_back(averagesAt(e));
}

RangeCrossSections::~RangeCrossSections() = default;
RangeCrossSections::RangeCrossSections(RangeCrossSections&&) noexcept = default;
RangeCrossSections& RangeCrossSections::operator=(RangeCrossSections&&) noexcept = default;

PartialCrossSections RangeCrossSections::averagesAt(double e) const {
  PartialCrossSections out;
  UnresolvedState state;
  unresolvedStateAt(range_, awr_, e, state);
  out.elastic = state.potential;
  for (const SpinSequence& s : state.sequences) {
    // The averages over the fluctuating widths: neutron (AMUN degrees), fission (AMUF),
    // competitive (AMUX); capture is taken as constant.
    const WidthAverages averaged = averageOverWidths(s.gn, s.amun, s.gg, s.gf, s.amuf, s.gx, s.amux);
    const double factor = 2 * kPi * s.pik * s.g / s.spacing;
    out.elastic += factor * (averaged.elastic - 2 * s.gn * s.sinPhiSquared);
    out.capture += factor * averaged.capture;
    out.fission += factor * averaged.fission;
    out.competitive += factor * averaged.competitive;
  }
  out.total = out.elastic + out.capture + out.fission;
  return out;
}

PartialCrossSections RangeCrossSections::unresolvedTable(double e) const {
  if (nodes_.empty()) return {};
  if (e <= nodes_.front()) return nodeValues_.front();
  if (e >= nodes_.back()) return nodeValues_.back();
  const std::size_t above = static_cast<std::size_t>(
      std::upper_bound(nodes_.begin(), nodes_.end(), e) - nodes_.begin());
  const double x1 = nodes_[above - 1], x2 = nodes_[above];
  const PartialCrossSections &a = nodeValues_[above - 1], &b = nodeValues_[above];
  PartialCrossSections out;
  out.elastic = interpolate(nodeLaw_, e, x1, a.elastic, x2, b.elastic);
  out.capture = interpolate(nodeLaw_, e, x1, a.capture, x2, b.capture);
  out.fission = interpolate(nodeLaw_, e, x1, a.fission, x2, b.fission);
  out.competitive = interpolate(nodeLaw_, e, x1, a.competitive, x2, b.competitive);
  out.total = out.elastic + out.capture + out.fission;
  return out;
}

PartialCrossSections RangeCrossSections::potentialOnly(double e) const {
  PartialCrossSections out;
  const double k = waveNumber(awr_, e);
  if (!(k > 0)) return out;
  const double s = std::sin(k * range_.ap);
  out.elastic = out.total = 4 * kPi / (k * k) * s * s;
  return out;
}

// Adler-Adler: with c = pi sqrt(E) / k^2 and the s-wave hard-sphere phase phi = k AP,
//   total   = 4 pi / k^2 sin^2 phi + c [sum over levels of
//             ((G cos 2phi + H sin 2phi) nu + (H cos 2phi - G sin 2phi)(mu - E))
//             / ((mu - E)^2 + nu^2) + background],
//   fission = c [sum of (G nu + H (mu - E)) / ((mu - E)^2 + nu^2) + background],
// capture likewise, elastic the total less the two. The background of each is the polynomial
// A1 + A2/E + A3/E^2 + A4/E^3 + B1 E + B2 E^2 (times c, below). Set beside NJOY2016 RECONR on
// a made-up material of six levels and all three backgrounds.
PartialCrossSections RangeCrossSections::adlerAdler(double e) const {
  const AdlerAdler& aa = *range_.adler;
  PartialCrossSections out;
  const double k = waveNumber(awr_, e);
  if (!(k > 0)) return out;
  const double phi = k * range_.ap;
  const double c = kPi * std::sqrt(e) / (k * k);
  const double cos2 = std::cos(2 * phi), sin2 = std::sin(2 * phi);
  // The background polynomial comes in with c once more (c^2 in all), as NJOY2016 RECONR
  // takes it: measured on each of the six constants alone, the processing code's background
  // goes as c^2 times the polynomial, and the evaluations of this form were made for it.
  const auto background = [e, c](const AdlerBackground& b) {
    if (!b.given) return 0.0;
    const std::array<double, 6>& a = b.c;
    return c * (a[0] + a[1] / e + a[2] / (e * e) + a[3] / (e * e * e) + a[4] * e + a[5] * e * e);
  };
  // (G nu + H (mu - E)) / ((mu - E)^2 + nu^2); nothing for a level of no width at E itself.
  const auto term = [e](const AdlerTerm& t, double g, double h) {
    const double d = t.energy - e;
    const double denominator = d * d + t.halfWidth * t.halfWidth;
    return denominator > 0 ? (g * t.halfWidth + h * d) / denominator : 0.0;
  };
  double total = 0, fission = 0, capture = 0;
  for (const AdlerLevel& level : aa.levels) {
    const AdlerTerm& t = level.total;
    total += term(t, t.g * cos2 + t.h * sin2, t.h * cos2 - t.g * sin2);
    fission += term(level.fission, level.fission.g, level.fission.h);
    capture += term(level.capture, level.capture.g, level.capture.h);
  }
  const double s = std::sin(phi);
  const double potential = 4 * kPi / (k * k) * s * s;
  const double sigmaF = aa.gives(kAdlerFission) ? c * (fission + background(aa.fission)) : 0.0;
  const double sigmaC = aa.gives(kAdlerCapture) ? c * (capture + background(aa.capture)) : 0.0;
  const double sigmaT = aa.gives(kAdlerTotal) ? potential + c * (total + background(aa.total))
                                              : potential + sigmaF + sigmaC;
  // The fitted forms can go below zero between levels, where no cross section does: each
  // partial is taken at zero there and the total made their sum, as the processing codes do.
  out.fission = std::max(sigmaF, 0.0);
  out.capture = std::max(sigmaC, 0.0);
  out.elastic = std::max(sigmaT - sigmaF - sigmaC, 0.0);
  out.total = out.elastic + out.fission + out.capture;
  return out;
}

PartialCrossSections RangeCrossSections::at(double e) const {
  if (!range_.supported || !(e > 0)) return {};
  if (range_.lru == 0) return potentialOnly(e);
  if (range_.adler) return adlerAdler(e);
  if (rml_) return rml_->at(e);
  if (range_.lru == 2) return unresolvedTable(e);
  return resolved_ ? resolved_->at(e, false) : PartialCrossSections{};
}

std::vector<double> RangeCrossSections::poleEnergies() const {
  if (rml_) {
    std::vector<double> energies = rml_->shiftedLevelEnergies(range_.el, range_.eh);
    const std::vector<double> opening = rml_->thresholds(range_.el, range_.eh);
    energies.insert(energies.end(), opening.begin(), opening.end());
    return energies;
  }
  return resolved_ && range_.lrf == 3 ? resolved_->poleEnergies(range_.el, range_.eh)
                                      : std::vector<double>{};
}

PartialCrossSections RangeCrossSections::summedWhole(double e) const {
  if (rml_ && range_.supported && e > 0) return rml_->at(e, true);
  if (!resolved_ || !(e > 0)) return at(e);
  return resolved_->at(e, true);
}

}  // namespace xslibgen::physics
