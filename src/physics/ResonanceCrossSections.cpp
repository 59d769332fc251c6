#include "physics/ResonanceCrossSections.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <mutex>
#include <numbers>

#include "formats/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

double sign(double value) { return value < 0 ? -1.0 : 1.0; }

// Row 0 of the inverse of the 3x3 complex matrix a (symmetric here), by elimination with
// partial pivoting of a x = e_0.
std::array<Complex, 3> firstColumnOfInverse(std::array<std::array<Complex, 3>, 3> a) {
  std::array<Complex, 3> b = {1.0, 0.0, 0.0};
  for (std::size_t c = 0; c < 3; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < 3; ++r)
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < 3; ++r) {
      const Complex f = a[r][c] / a[c][c];
      for (std::size_t k = c; k < 3; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::array<Complex, 3> x;
  for (std::size_t r = 3; r-- > 0;) {
    Complex s = b[r];
    for (std::size_t k = r + 1; k < 3; ++k) s -= a[r][k] * x[k];
    x[r] = s / a[r][r];
  }
  return x;
}

// Gauss quadrature for the weight z^alpha e^-z on (0, inf), normalized to sum 1: the
// eigenvalues and first eigenvector components of the Laguerre polynomials' Jacobi matrix
// (Golub and Welsch), found by cyclic Jacobi rotations.
FluctuationRule gaussLaguerre(double alpha, std::size_t n) {
  std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0)), v = a;
  for (std::size_t k = 0; k < n; ++k) {
    const auto order = static_cast<double>(k);
    a[k][k] = 2 * order + alpha + 1;
    v[k][k] = 1;
    if (k + 1 < n) a[k][k + 1] = a[k + 1][k] = std::sqrt((order + 1) * (order + 1 + alpha));
  }
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0;
    for (std::size_t p = 0; p < n; ++p)
      for (std::size_t q = p + 1; q < n; ++q) off += a[p][q] * a[p][q];
    if (off < 1e-30) break;
    for (std::size_t p = 0; p < n; ++p)
      for (std::size_t q = p + 1; q < n; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = sign(theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (std::size_t k = 0; k < n; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
  }
  FluctuationRule rule;
  for (std::size_t k = 0; k < n; ++k) {
    rule.y.push_back(a[k][k]);
    rule.weight.push_back(v[0][k] * v[0][k]);
  }
  return rule;
}

// A width of the unresolved range at e: the table's value by its law, the ends outside it.
double parameterAt(const std::vector<double>& energies, const std::vector<double>& values, int law,
                   double e) {
  if (values.empty()) return 0;
  if (values.size() == 1 || energies.size() != values.size()) return values.front();
  if (e <= energies.front()) return values.front();
  if (e >= energies.back()) return values.back();
  const std::size_t above = static_cast<std::size_t>(
      std::upper_bound(energies.begin(), energies.end(), e) - energies.begin());
  return interpolate(law, e, energies[above - 1], values[above - 1], energies[above],
                     values[above]);
}

}  // namespace

PartialCrossSections& PartialCrossSections::operator+=(const PartialCrossSections& other) {
  total += other.total;
  elastic += other.elastic;
  fission += other.fission;
  capture += other.capture;
  competitive += other.competitive;
  return *this;
}

PartialCrossSections PartialCrossSections::scaled(double factor) const {
  return {total * factor, elastic * factor, fission * factor, capture * factor,
          competitive * factor};
}

double spinFactor(double j, double spi) { return (2 * std::fabs(j) + 1) / (2 * (2 * spi + 1)); }

const FluctuationRule& fluctuationRule(int degrees) {
  static std::mutex guard;
  static std::map<int, FluctuationRule> rules;
  const std::lock_guard<std::mutex> lock(guard);
  auto found = rules.find(degrees);
  if (found == rules.end()) {
    FluctuationRule rule = gaussLaguerre(degrees / 2.0 - 1, 24);
    for (double& y : rule.y) y *= 2.0 / degrees;  // chi-square of `degrees` over its mean
    found = rules.emplace(degrees, std::move(rule)).first;
  }
  return found->second;
}

RangeCrossSections::RangeCrossSections(const EnergyRange& range, double awr)
    : range_(range), awr_(awr) {
  if (range.lru != 1) return;
  for (const ResolvedLValue& lvalue : range.resolved) {
    LGroup group{lvalue.l, lvalue.awri > 0 ? lvalue.awri : awr, lvalue.apl, {}};
    for (const Resonance& r : lvalue.resonances) {
      const double at = std::fabs(r.energy);
      const double rho =
          waveNumber(group.awri, at) * penetrabilityRadius(at, group.awri, group.apl);
      const ChannelValues values = channel(lvalue.l, rho);
      const double j = range.lrf == 1 ? 0.0 : std::fabs(r.j);  // SLBW needs no grouping
      auto spin = std::find_if(group.spins.begin(), group.spins.end(),
                               [j](const SpinGroup& s) { return s.j == j; });
      if (spin == group.spins.end()) {
        group.spins.push_back({j, spinFactor(j, range.spi), {}, false});
        spin = group.spins.end() - 1;
      }
      const double amplitude = values.penetrability > 0
                                   ? sign(r.gn) * std::sqrt(std::fabs(r.gn) / values.penetrability)
                                   : 0.0;
      spin->levels.push_back({r.energy, r.gn, r.gg, r.gfa, r.gfb, r.gx, values.penetrability,
                              values.shift, spinFactor(r.j, range.spi), amplitude,
                              sign(r.gfa) * std::sqrt(std::fabs(r.gfa)),
                              sign(r.gfb) * std::sqrt(std::fabs(r.gfb))});
      if (r.gfa != 0 || r.gfb != 0) spin->fission = true;
    }
    groups_.push_back(std::move(group));
  }
}

double RangeCrossSections::scatteringRadius(double e, double apl) const {
  if (apl > 0) return apl;  // Reich-Moore's radius of one l
  if (range_.apTable) return tab1Value(*range_.apTable, e);
  return range_.ap;
}

double RangeCrossSections::penetrabilityRadius(double e, double awri, double apl) const {
  // NAPS 0: the radius of the formula; 1: the scattering radius; 2: AP of the range.
  if (range_.naps == 0) return channelRadius(awri);
  if (range_.naps == 2) return range_.ap;
  return scatteringRadius(e, apl);
}

PartialCrossSections RangeCrossSections::breitWigner(double e, bool multiLevel) const {
  PartialCrossSections out;
  for (const LGroup& group : groups_) {
    const double k = waveNumber(group.awri, e);
    if (k <= 0) continue;
    const double pik = kPi / (k * k);
    const ChannelValues here = channel(group.l, k * penetrabilityRadius(e, group.awri, group.apl));
    const double phi = phaseShift(group.l, k * scatteringRadius(e, group.apl));
    const double sin2 = std::sin(phi) * std::sin(phi), cos2phi = std::cos(2 * phi),
                 sin2phi = std::sin(2 * phi);
    out.elastic += 4 * pik * (2 * group.l + 1) * sin2;
    const Complex phase = std::polar(1.0, -2 * phi);
    for (const SpinGroup& spin : group.spins) {
      Complex amplitude = 0;
      for (const Level& level : spin.levels) {
        if (level.penetrability <= 0) continue;
        const double gn = level.gn * here.penetrability / level.penetrability;
        const double shifted =
            level.energy + level.gn * (level.shift - here.shift) / (2 * level.penetrability);
        const double width = gn + level.gg + level.gfa + level.gx;
        if (width <= 0) continue;
        const double x = 2 * (e - shifted) / width;
        const double psi = 1 / (1 + x * x), chi = x * psi;
        const double peak = 4 * pik * level.g * gn / width;
        out.capture += peak * level.gg / width * psi;
        out.fission += peak * level.gfa / width * psi;
        out.competitive += peak * level.gx / width * psi;
        if (multiLevel)
          amplitude += 2 * gn / width * Complex(psi, chi);
        else
          out.elastic += peak * ((cos2phi - (1 - gn / width)) * psi + sin2phi * chi);
      }
      if (multiLevel) {
        const Complex u = phase * (1.0 - amplitude);
        out.elastic += pik * spin.g * (std::norm(1.0 - u) - 4 * sin2);
      }
    }
  }
  out.total = out.elastic + out.capture + out.fission + out.competitive;
  return out;
}

PartialCrossSections RangeCrossSections::reichMoore(double e) const {
  PartialCrossSections out;
  for (const LGroup& group : groups_) {
    const double k = waveNumber(group.awri, e);
    if (k <= 0) continue;
    const double pik = kPi / (k * k);
    const double p =
        channel(group.l, k * penetrabilityRadius(e, group.awri, group.apl)).penetrability;
    const double phi = phaseShift(group.l, k * scatteringRadius(e, group.apl));
    const double sin2 = std::sin(phi) * std::sin(phi);
    const double potential = 4 * pik * (2 * group.l + 1) * sin2;
    out.elastic += potential;
    out.total += potential;
    const Complex phase = std::polar(1.0, -2 * phi);
    for (const SpinGroup& spin : group.spins) {
      // K = (i/2) sum over levels of gamma_c gamma_c' / (ER - E - i GG/2), channels n, fa, fb.
      // The sums in real arithmetic, six of them for the three channels: each term is
      // a_c a_c' (-GG/4 + i (ER - E)/2) / ((ER - E)^2 + GG^2/4).
      const double sqrtP = std::sqrt(p);
      double sum[6][2] = {};
      for (const Level& r : spin.levels) {
        const double de = r.energy - e, denominator = de * de + r.gg * r.gg / 4;
        if (denominator <= 0) continue;
        const double inverse = 1 / denominator;
        const double re = -r.gg * 0.25 * inverse, im = de * 0.5 * inverse;
        const double n = r.neutronAmplitude * sqrtP;
        sum[0][0] += n * n * re;
        sum[0][1] += n * n * im;
        if (!spin.fission) continue;
        const double a = r.fissionAmplitudeA, b = r.fissionAmplitudeB;
        const double products[5] = {n * a, n * b, a * a, a * b, b * b};
        for (std::size_t m = 0; m < 5; ++m) {
          sum[m + 1][0] += products[m] * re;
          sum[m + 1][1] += products[m] * im;
        }
      }
      std::array<std::array<Complex, 3>, 3> level{};
      level[0][0] = {sum[0][0], sum[0][1]};
      level[0][1] = {sum[1][0], sum[1][1]};
      level[0][2] = {sum[2][0], sum[2][1]};
      level[1][1] = {sum[3][0], sum[3][1]};
      level[1][2] = {sum[4][0], sum[4][1]};
      level[2][2] = {sum[5][0], sum[5][1]};
      std::array<Complex, 3> x{};
      if (spin.fission) {
        std::array<std::array<Complex, 3>, 3> l{};
        for (std::size_t c = 0; c < 3; ++c)
          for (std::size_t d = 0; d < 3; ++d)
            l[c][d] = (c == d ? 1.0 : 0.0) - (c <= d ? level[c][d] : level[d][c]);
        x = firstColumnOfInverse(l);
      } else {
        x[0] = 1.0 / (1.0 - level[0][0]);
      }
      const Complex u = phase * (2.0 * x[0] - 1.0);
      const double total = 2 * pik * spin.g * (1 - u.real());
      const double elastic = pik * spin.g * std::norm(1.0 - u);
      const double fission = 4 * pik * spin.g * (std::norm(x[1]) + std::norm(x[2]));
      const double own = 4 * pik * spin.g * sin2;  // its potential scattering, counted above
      out.total += total - own;
      out.elastic += elastic - own;
      out.fission += fission;
      out.capture += total - elastic - fission;
    }
  }
  return out;
}

PartialCrossSections RangeCrossSections::unresolved(double e) const {
  PartialCrossSections out;
  for (const UnresolvedLValue& lvalue : range_.unresolved) {
    const double awri = lvalue.awri > 0 ? lvalue.awri : awr_;
    const double k = waveNumber(awri, e);
    if (k <= 0) continue;
    const double pik = kPi / (k * k);
    const double radius = range_.naps == 0 ? channelRadius(awri) : range_.ap;
    const double phi = phaseShift(lvalue.l, k * range_.ap);
    const double sin2 = std::sin(phi) * std::sin(phi);
    out.elastic += 4 * pik * (2 * lvalue.l + 1) * sin2;
    const double v = penetrationFactor(lvalue.l, k * radius);
    for (const UnresolvedJ& spin : lvalue.js) {
      const double spacing = parameterAt(spin.energy, spin.spacing, spin.law, e);
      if (spacing <= 0) continue;
      const double amun = spin.amun > 0 ? spin.amun : 1;
      const double gn = amun * parameterAt(spin.energy, spin.gn0, spin.law, e) * std::sqrt(e) * v;
      const double gg = parameterAt(spin.energy, spin.gg, spin.law, e);
      const double gf = parameterAt(spin.energy, spin.gf, spin.law, e);
      const double gx = parameterAt(spin.energy, spin.gx, spin.law, e);
      // The averages over the fluctuating widths: neutron (AMUN degrees), fission (AMUF),
      // competitive (AMUX); capture is taken as constant.
      const FluctuationRule& n = fluctuationRule(static_cast<int>(std::lround(amun)));
      const FluctuationRule one{{1.0}, {1.0}};
      const FluctuationRule& f =
          gf > 0 && spin.amuf > 0 ? fluctuationRule(static_cast<int>(std::lround(spin.amuf))) : one;
      const FluctuationRule& c =
          gx > 0 && spin.amux > 0 ? fluctuationRule(static_cast<int>(std::lround(spin.amux))) : one;
      double nn = 0, ng = 0, nf = 0, nx = 0;
      for (std::size_t a = 0; a < n.y.size(); ++a)
        for (std::size_t b = 0; b < f.y.size(); ++b)
          for (std::size_t d = 0; d < c.y.size(); ++d) {
            const double wn = gn * n.y[a], wf = gf * f.y[b], wx = gx * c.y[d];
            const double width = wn + gg + wf + wx;
            if (width <= 0) continue;
            const double w = n.weight[a] * f.weight[b] * c.weight[d] / width;
            nn += w * wn * wn;
            ng += w * wn * gg;
            nf += w * wn * wf;
            nx += w * wn * wx;
          }
      const double factor = 2 * kPi * pik * spinFactor(spin.j, range_.spi) / spacing;
      out.elastic += factor * (nn - 2 * gn * sin2);
      out.capture += factor * ng;
      out.fission += factor * nf;
      out.competitive += factor * nx;
    }
  }
  out.total = out.elastic + out.capture + out.fission + out.competitive;
  return out;
}

PartialCrossSections RangeCrossSections::potentialOnly(double e) const {
  PartialCrossSections out;
  const double k = waveNumber(awr_, e);
  if (k <= 0) return out;
  const double s = std::sin(k * range_.ap);
  out.elastic = out.total = 4 * kPi / (k * k) * s * s;
  return out;
}

PartialCrossSections RangeCrossSections::at(double e) const {
  if (!range_.supported || e <= 0) return {};
  if (range_.lru == 0) return potentialOnly(e);
  if (range_.lru == 2) return unresolved(e);
  if (range_.lrf == 3) return reichMoore(e);
  return breitWigner(e, range_.lrf == 2);
}

}  // namespace xslibgen::physics
