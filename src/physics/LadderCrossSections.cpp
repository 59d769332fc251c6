/*
 * Adds each level's single-level line shapes to the running total, fission and capture at the
 * energies within its reach. Without broadening, the natural shapes cover that whole range. With
 * it, the range is cut by |z| into nested parts, and the dearer Faddeeva evaluation is spent only
 * around the level's centre while cheaper fractions serve the wings. The arrays are accumulated
 * into, so reset must size and fill them for the same energies before addLadder runs.
 */
#include "physics/LadderCrossSections.hpp"

#include <algorithm>
#include <cmath>

#include "physics/FaddeevaFunction.hpp"

namespace xslibgen::physics {

void SampledCrossSections::reset(std::size_t count, double total0, double fission0, double capture0) {
  total.assign(count, total0);
  fission.assign(count, fission0);
  capture.assign(count, capture0);
}

namespace {

// The first and one past the last index of the energies within [lo, hi].
struct IndexRange {
  std::size_t begin, end;
};
// The energies must be rising, as both ends are found by bisection. Both bounds are inclusive, and
// searching for the end from b on gives begin == end when nothing lies inside.
IndexRange indicesWithin(double lo, double hi, const std::vector<double>& energies) {
  const auto b = std::lower_bound(energies.begin(), energies.end(), lo);
  const auto e = std::upper_bound(b, energies.end(), hi);
  return {static_cast<std::size_t>(b - energies.begin()), static_cast<std::size_t>(e - energies.begin())};
}

// The level's peak factors for the symmetric psi and the antisymmetric chi; chi, the interference
// part, enters the total alone.
struct Coefficients {
  double psiT, chiT, psiF, psiC;
};

// 0 K: psi = a^2 / (u^2 + a^2), chi = a u / (u^2 + a^2), u = E - E0, a = G / 2.
void addNatural(double er, double a, Coefficients c, const double* energy, IndexRange r,
                double* t, double* f, double* cap) {
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const double u = energy[i] - er;
    const double inverse = 1 / (u * u + a * a);
    // At u = 0 this gives psi = 1 and chi = 0; at u = a both are 1/2, and chi is negative below
    // the level.
    const double psi = a * a * inverse, chi = a * u * inverse;
    t[i] += c.psiT * psi + c.chiT * chi;
    f[i] += c.psiF * psi;
    cap[i] += c.psiC * psi;
  }
}

// Far from the level (|z| > 6, z = (u + i a) / delta): psi + i chi = (a / delta) i z / o,
// o = z^2 - 1/2 - (1/2) / (z^2 - 5/2 - 3 / (z^2 - 9/2)), in real arithmetic.
void addFar(double er, double a, double inverseDelta, Coefficients c, const double* energy,
            IndexRange r, double* t, double* f, double* cap) {
  const double y = a * inverseDelta;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const double x = (energy[i] - er) * inverseDelta;
    const double zr = x * x - y * y, zi = 2 * x * y;
    // Each division by a complex number multiplies by its conjugate over its squared modulus,
    // hence the minus on the real and the plus on the imaginary parts.
    const double ir = zr - 4.5, ii = zi, in = 3 / (ir * ir + ii * ii);
    const double mr = zr - 2.5 - ir * in, mi = zi + ii * in, mn = 0.5 / (mr * mr + mi * mi);
    // The factor a / delta is folded into `on`, so the next line needs only i z times the
    // conjugate of o.
    const double orr = zr - 0.5 - mr * mn, oi = zi + mi * mn, on = y / (orr * orr + oi * oi);
    const double psi = (x * oi - y * orr) * on, chi = (x * orr + y * oi) * on;
    t[i] += c.psiT * psi + c.chiT * chi;
    f[i] += c.psiF * psi;
    cap[i] += c.psiC * psi;
  }
}

// Farther still (|z| > 30): the fraction's first level, i z / (z^2 - 1/2), within 1e-6.
void addDistant(double er, double a, double inverseDelta, Coefficients c, const double* energy,
                IndexRange r, double* t, double* f, double* cap) {
  const double y = a * inverseDelta;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const double x = (energy[i] - er) * inverseDelta;
    // At |z| = 30 the dropped term is about 0.5 / 897.5 = 5.6e-4 against a z^2 of 900, or 6e-7 of
    // it.
    const double orr = x * x - y * y - 0.5, oi = 2 * x * y, on = y / (orr * orr + oi * oi);
    const double psi = (x * oi - y * orr) * on, chi = (x * orr + y * oi) * on;
    t[i] += c.psiT * psi + c.chiT * chi;
    f[i] += c.psiF * psi;
    cap[i] += c.psiC * psi;
  }
}

// Here x counts half widths from the level, not Doppler widths as in the two fractions, because
// dopplerLineShape takes theta = G / delta with it.
void addNear(double er, double a, double delta, Coefficients c, const double* energy, IndexRange r,
             double* t, double* f, double* cap) {
  const double theta = 2 * a / delta;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const double x = (energy[i] - er) / a;
    const LineShape shape = dopplerLineShape(theta, x);
    t[i] += c.psiT * shape.psi + c.chiT * shape.chi;
    f[i] += c.psiF * shape.psi;
    cap[i] += c.psiC * shape.psi;
  }
}

}  // namespace

void addLadder(const LadderLevels& levels, const std::vector<double>& energies, double delta,
               SampledCrossSections& out) {
  const double* energy = energies.data();
  double* t = out.total.data();
  double* f = out.fission.data();
  double* cap = out.capture.data();
  const bool doppler = delta > 0;
  const double inverseDelta = doppler ? 1 / delta : 0;
  for (std::size_t n = 0; n < levels.size(); ++n) {
    const double er = levels.energy[n], a = levels.halfWidth[n], reach = levels.reach[n];
    const Coefficients c{levels.totalPsi[n], levels.totalChi[n], levels.fissionPsi[n],
                         levels.capturePsi[n]};
    const IndexRange all = indicesWithin(er - reach, er + reach, energies);
    if (!doppler) {
      addNatural(er, a, c, energy, all, t, f, cap);
      continue;
    }
    // The energies where |z|^2 = (u^2 + a^2) / delta^2 <= radius^2, within `outer`.
    const double y = a * inverseDelta;
    const auto within = [&](double radius, IndexRange outer) {
      // A level with a / delta at or above the radius has no energy inside it. The empty range
      // sits at outer.end, so the leading wing call covers all of `outer` and the trailing one
      // nothing.
      if (!(y < radius)) return IndexRange{outer.end, outer.end};
      // With delta = 2 and a = 4, y is 2 and the radius 6 gives a half range of 2 sqrt(32) = 11.3.
      const double half = delta * std::sqrt(radius * radius - y * y);
      IndexRange r = indicesWithin(er - half, er + half, energies);
      // Clamping keeps the ranges nested when the reach ends inside the radius.
      r.begin = std::clamp(r.begin, outer.begin, outer.end);
      r.end = std::clamp(r.end, r.begin, outer.end);
      return r;
    };
    const IndexRange mid = within(30, all);
    const IndexRange near = within(6, mid);
    // The five ranges adjoin, so each energy within reach is added exactly once.
    addDistant(er, a, inverseDelta, c, energy, {all.begin, mid.begin}, t, f, cap);
    addFar(er, a, inverseDelta, c, energy, {mid.begin, near.begin}, t, f, cap);
    addNear(er, a, delta, c, energy, near, t, f, cap);
    addFar(er, a, inverseDelta, c, energy, {near.end, mid.end}, t, f, cap);
    addDistant(er, a, inverseDelta, c, energy, {mid.end, all.end}, t, f, cap);
  }
}

}  // namespace xslibgen::physics
