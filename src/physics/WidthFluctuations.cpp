/*
 * Averages ratios of fluctuating widths, such as GN GF / G, over their chi-square distributions.
 * averageOverWidths sums over quadrature points for the fission and competitive widths, and at
 * each pair neutronShares integrates over the neutron width analytically. The quadrature rules are
 * built on first use and kept for the life of the program in a cache that threads share under a
 * mutex.
 */
#include "physics/WidthFluctuations.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

#include "physics/ExponentialIntegral.hpp"

namespace xslibgen::physics {
namespace {

constexpr double kPi = std::numbers::pi;

// The mean of 1 / (y + s) for y = chi-square(nu) / nu, in closed form for nu = 1 to 4.
// neutronShares calls it with s from above 0 to 50 only, so where erfcScaled is used sigma is at
// most 75 and neither the exponential overflows nor erfc underflows.
double inverseMean(int degrees, double s) {
  const double sigma = s * degrees / 2;
  const double root = std::sqrt(sigma);
  const double erfcScaled = std::exp(sigma) * std::erfc(root);
  switch (degrees) {
    case 1: return std::sqrt(kPi / sigma) / 2 * erfcScaled;
    case 2: return scaledExponentialIntegral(sigma);
    case 3: return 3 * (1 - std::sqrt(kPi * sigma) * erfcScaled);
    default: return 2 * (1 - sigma * scaledExponentialIntegral(sigma));
  }
}

// The Gauss-Legendre points and weights of order n on [-1, 1], by Newton's iteration.
std::pair<std::vector<double>, std::vector<double>> gaussLegendre(std::size_t n) {
  std::vector<double> x(n), w(n);
  const double order = static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A cosine estimate close to the i-th root, so that Newton's iteration settles on a different
    // root for each i, from the largest down.
    double z = std::cos(kPi * (static_cast<double>(i) + 0.75) / (order + 0.5)), derivative = 0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1, p1 = z;
      for (std::size_t k = 2; k <= n; ++k) {
        const double kk = static_cast<double>(k);
        const double p2 = ((2 * kk - 1) * z * p1 - (kk - 1) * p0) / kk;
        p0 = p1;
        p1 = p2;
      }
      // Here p1 is the Legendre polynomial of order n at z and p0 that of order n - 1, which
      // together give the derivative without a second recurrence.
      derivative = order * (z * p1 - p0) / (z * z - 1);
      const double step = p1 / derivative;
      z -= step;
      if (std::fabs(step) < 1e-16) break;
    }
    x[i] = z;
    w[i] = 2 / ((1 - z * z) * derivative * derivative);
  }
  return {x, w};
}

// The density of y = chi-square(nu) / nu times y: the weight in ln y.
double densityTimesY(int degrees, double y) {
  const double half = degrees / 2.0;
  // Worked in logarithms, so y must be positive; for two degrees it reduces to y exp(-y).
  return std::exp(half * std::log(half) - std::lgamma(half) + half * std::log(y) - half * y);
}

FluctuationRule makeRule(int degrees, std::size_t intervals) {
  // The upper end is a chi-square of 90, where the density carries a factor exp(-45). Steps in ln
  // y smooth out the 1 / sqrt(y) rise of the one-degree density near zero.
  const double lowest = 1e-14, highest = 90.0 / degrees;
  const auto [gx, gw] = gaussLegendre(8);
  const double from = std::log(lowest), width = (std::log(highest) - from) / static_cast<double>(intervals);
  FluctuationRule rule;
  // The mass below the lowest point, lumped at half of it: P(y < a) ~ (nu a / 2)^(nu/2) /
  // Gamma(nu/2 + 1).
  const double half = degrees / 2.0;
  rule.y.push_back(lowest / 2);
  // For one degree this mass is about 8e-8.
  rule.weight.push_back(std::exp(half * std::log(half * lowest) - std::lgamma(half + 1)));
  for (std::size_t i = 0; i < intervals; ++i)
    for (std::size_t k = 0; k < gx.size(); ++k) {
      const double x = from + width * (static_cast<double>(i) + (gx[k] + 1) / 2);
      const double y = std::exp(x);
      rule.y.push_back(y);
      // The factor width / 2 scales the weights from [-1, 1] to one interval in ln y.
      rule.weight.push_back(gw[k] * width / 2 * densityTimesY(degrees, y));
    }
  // The least change of the weights that makes the moments 1, 1 and 1 + 2 / nu exact:
  // w += Y^T (Y Y^T)^-1 (m - Y w), Y the rows 1, y, y^2.
  const std::array<double, 3> target = {1.0, 1.0, 1.0 + 2.0 / degrees};
  std::array<std::array<double, 3>, 3> gram{};
  std::array<double, 3> missing = target;
  for (std::size_t i = 0; i < rule.y.size(); ++i) {
    const double powers[3] = {1.0, rule.y[i], rule.y[i] * rule.y[i]};
    for (std::size_t a = 0; a < 3; ++a) {
      missing[a] -= rule.weight[i] * powers[a];
      for (std::size_t b = 0; b < 3; ++b) gram[a][b] += powers[a] * powers[b];
    }
  }
  // Solve gram c = missing (3x3, symmetric positive definite) by elimination.
  std::array<double, 3> c = missing;
  // No pivoting is needed, the matrix being positive definite.
  for (std::size_t p = 0; p < 3; ++p)
    for (std::size_t r = p + 1; r < 3; ++r) {
      const double f = gram[r][p] / gram[p][p];
      for (std::size_t k = p; k < 3; ++k) gram[r][k] -= f * gram[p][k];
      c[r] -= f * c[p];
    }
  for (std::size_t r = 3; r-- > 0;) {
    for (std::size_t k = r + 1; k < 3; ++k) c[r] -= gram[r][k] * c[k];
    c[r] /= gram[r][r];
  }
  for (std::size_t i = 0; i < rule.y.size(); ++i)
    rule.weight[i] += c[0] + c[1] * rule.y[i] + c[2] * rule.y[i] * rule.y[i];
  return rule;
}

}  // namespace

const FluctuationRule& fluctuationRule(int degrees, std::size_t intervals) {
  static std::mutex guard;
  static std::map<std::pair<int, std::size_t>, FluctuationRule> rules;
  // Clamped before the lookup, so out-of-range requests share the entry of the nearest allowed
  // rule.
  degrees = std::clamp(degrees, 1, 4);
  intervals = std::clamp<std::size_t>(intervals, 4, 400);
  // Held while a rule is being made, so that two threads cannot build or insert at once.
  const std::lock_guard<std::mutex> lock(guard);
  auto found = rules.find({degrees, intervals});
  if (found == rules.end())
    found = rules.emplace(std::make_pair(degrees, intervals), makeRule(degrees, intervals)).first;
  // The reference stays valid after the lock is released: map entries do not move when others are
  // inserted, and none is erased.
  return found->second;
}

NeutronShares neutronShares(int degrees, double s) {
  degrees = std::clamp(degrees, 1, 4);
  // With nothing but the neutron width, y / (y + s) is 1 and y^2 / (y + s) averages to E[y] = 1.
  if (!(s > 0)) return {1.0, 1.0};
  if (s > 50) {
    // E[y / (y + s)] = sum_m (-1)^(m+1) E[y^m] / s^m, E[y^m] = prod_(j<m) (1 + 2 j / nu); the
    // second likewise, from m = 2: the closed forms would cancel here.
    double first = 0, second = 0, moment = 1, power = 1, last = 1e300;
    for (int m = 1; m < 60; ++m) {
      moment *= 1 + 2.0 * (m - 1) / degrees;
      power /= s;
      const double term = moment * power;
      // The series is asymptotic: its terms shrink and later grow, so it is cut where they turn.
      if (term > last) break;
      last = term;
      const double sign = m % 2 == 1 ? 1.0 : -1.0;
      first += sign * term;
      // For nu = 2 and s = 100 the terms are 0.01, 2e-4, 6e-6, so first begins 0.01 - 0.0002 and
      // second 0.02 - 0.0006.
      if (m >= 2) second -= sign * term * s;
      if (term < 1e-18 * first) break;
    }
    return {first, second};
  }
  const double r = inverseMean(degrees, s);
  // Both follow from E[y] = 1, and second + s first = 1, so the four averages of averageOverWidths
  // add up to gn.
  return {1 - s * r, 1 - s + s * s * r};
}

WidthAverages averageOverWidths(double gn, int amun, double gg, double gf, int amuf, double gx,
                                int amux) {
  WidthAverages out;
  if (!(gn > 0)) return out;
  // One point at y = 1 with weight 1 holds a width at its mean, so the double loop serves constant
  // widths too.
  static const FluctuationRule fixed{{1.0}, {1.0}};
  const bool fissionVaries = gf > 0 && amuf > 0, competitiveVaries = gx > 0 && amux > 0;
  // Both varying: a coarser rule each, the product of the two.
  const std::size_t intervals = fissionVaries && competitiveVaries ? 12 : 48;
  const FluctuationRule& f = fissionVaries ? fluctuationRule(amuf, intervals) : fixed;
  const FluctuationRule& c = competitiveVaries ? fluctuationRule(amux, intervals) : fixed;
  for (std::size_t a = 0; a < f.y.size(); ++a)
    for (std::size_t b = 0; b < c.y.size(); ++b) {
      const double wf = gf * f.y[a], wx = gx * c.y[b], weight = f.weight[a] * c.weight[b];
      // The neutron width is gn y, so dividing the other widths by gn gives s. The neutron width
      // fluctuates even for amun = 0, which neutronShares raises to 1.
      const NeutronShares share = neutronShares(amun, (gg + wf + wx) / gn);
      out.elastic += weight * gn * share.second;
      out.capture += weight * gg * share.first;
      out.fission += weight * wf * share.first;
      out.competitive += weight * wx * share.first;
    }
  return out;
}

}  // namespace xslibgen::physics
