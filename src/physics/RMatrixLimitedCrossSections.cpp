#include "physics/RMatrixLimitedCrossSections.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "endf/RedundantReactions.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/ComplexArithmetic.hpp"
#include "physics/CoulombFunctions.hpp"
#include "physics/WindowedLevelSum.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;

// A neutron channel's functions at energy e, for channels of l and radii apt, ape.
struct NeutronFunctions {
  double e = -1;
  int l = -1;
  double apt = 0, ape = 0, p = 0, s = 0, phase = 0;
};

struct Scratch {
  std::vector<Complex> l, r, m, x;
  std::vector<double> rootP, phase, sums;
  std::array<NeutronFunctions, kHighestL + 1> neutron;
};

// Solves A X = B in place (A n x n, B n x m, row-major) by Gauss-Jordan elimination with
// partial pivoting; B becomes X. The channels of a spin group are a handful.
void solve(std::vector<Complex>& a, std::vector<Complex>& b, std::size_t n, std::size_t m) {
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (roughSize(a[r * n + col]) > roughSize(a[pivot * n + col])) pivot = r;
    if (pivot != col) {
      for (std::size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
      for (std::size_t k = 0; k < m; ++k) std::swap(b[col * m + k], b[pivot * m + k]);
    }
    const Complex inverse = divide(1.0, a[col * n + col]);
    for (std::size_t k = 0; k < n; ++k) a[col * n + k] *= inverse;
    for (std::size_t k = 0; k < m; ++k) b[col * m + k] *= inverse;
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col) continue;
      const Complex factor = a[r * n + col];
      if (factor == 0.0) continue;
      for (std::size_t k = 0; k < n; ++k) a[r * n + k] -= factor * a[col * n + k];
      for (std::size_t k = 0; k < m; ++k) b[r * m + k] -= factor * b[col * m + k];
    }
  }
}

// A channel's background R-matrix at incident energy e (eV), by its LBK.
Complex backgroundAt(const RmlBackground& b, double e) {
  switch (b.lbk) {
    case 1:
      return {tab1Value(*b.real, e), tab1Value(*b.imaginary, e)};
    case 2: {  // SAMMY's logarithmic form: R0 R1 R2 S0 S1
      const std::vector<double>& p = b.parameters;
      return {p[0] - p[4] * (b.eu - b.ed) + (p[1] + p[2] * e) * e -
                  (p[3] + p[4] * e) * std::log((b.eu - e) / (e - b.ed)),
              0.0};
    }
    case 3: {  // Froehner's: R0 S0 GA
      const std::vector<double>& p = b.parameters;
      const double x = (2 * e - b.ed - b.eu) / (b.eu - b.ed);
      return {p[0] + 2 * p[1] * std::atanh(x), p[2] / ((b.eu - b.ed) * (1 - x * x))};
    }
    default:
      return 0.0;
  }
}

// The terms of a group's R-matrix: for each level and each pair of channels a <= b,
// gamma_a gamma_b / (E_level - E - i GG/2) as its real and imaginary parts. At a level's own
// energy R has a pole where (I - R L)^-1 R has none: the energy is taken a hair away (1e-10 of
// it), where the cross sections are the same to their digits.
struct RTerms {
  const std::vector<double>& energies;
  const std::vector<double>& halfWidths;
  const std::vector<double>& products;
  std::size_t entries;  // n (n + 1) / 2
  std::size_t size() const { return energies.size(); }
  double energy(std::size_t i) const { return energies[i]; }
  double context(double e) const { return e; }
  void add(std::size_t i, double e, double* out) const {
    double distance = energies[i] - e;
    const double hair = 1e-10 * std::max(std::fabs(e), 1e-5);
    if (std::fabs(distance) < hair) distance = std::copysign(hair, distance);
    const double h = halfWidths[i];
    const double inverse = 1 / (distance * distance + h * h);
    const double re = distance * inverse, im = h * inverse;
    const double* g = products.data() + i * entries;
    for (std::size_t p = 0; p < entries; ++p) {
      out[2 * p] += g[p] * re;
      out[2 * p + 1] += g[p] * im;
    }
  }
};

}  // namespace

// A group's far levels through WindowedLevelSum, of as many values as its R-matrix has.
class FarLevels {
 public:
  virtual ~FarLevels() = default;
  virtual void add(const RTerms& terms, double e, double* values) const = 0;
};

namespace {

template <std::size_t width>
class FarLevelsOf : public FarLevels {
 public:
  FarLevelsOf(const RTerms& terms, double el, double eh) { sum_.build(terms, el, eh); }
  void add(const RTerms& terms, double e, double* values) const override {
    const auto v = sum_.at(terms, e);
    for (std::size_t m = 0; m < 2 * terms.entries; ++m) values[m] += v[m];
  }

 private:
  WindowedLevelSum<RTerms, width, 2> sum_;
};

// Groups of up to six channels, each of its own size; larger ones sum every level.
std::shared_ptr<const FarLevels> farLevels(const RTerms& terms, double el, double eh) {
  switch (terms.entries) {
    case 1: return std::make_shared<FarLevelsOf<2>>(terms, el, eh);
    case 3: return std::make_shared<FarLevelsOf<6>>(terms, el, eh);
    case 6: return std::make_shared<FarLevelsOf<12>>(terms, el, eh);
    case 10: return std::make_shared<FarLevelsOf<20>>(terms, el, eh);
    case 15: return std::make_shared<FarLevelsOf<30>>(terms, el, eh);
    case 21: return std::make_shared<FarLevelsOf<42>>(terms, el, eh);
    default: return nullptr;
  }
}

}  // namespace

bool RMatrixLimitedCrossSections::otherChannelAt(const Channel& channel, double energy, double& p,
                                                 double& s) {
  p = s = 0;
  if (!(energy > 0)) return false;
  if (!channel.penetrable) {
    p = 1;
    return true;
  }
  const double k = pairWaveNumber(channel.mu, energy);
  const double eta = sommerfeldParameter(channel.za, channel.zb, channel.mu, energy);
  const CoulombValues values = coulombChannel(channel.l, eta, k * channel.apt, channel.shift);
  p = values.penetrability;
  s = values.shift;
  return true;
}

bool RMatrixLimitedCrossSections::otherChannelFitted(const Channel& channel, double energy,
                                                     double& p, double& s) const {
  if (channel.fit < 0 || !(energy > 0)) return otherChannelAt(channel, energy, p, s);
  return fits_[static_cast<std::size_t>(channel.fit)].at(energy, p, s);
}

int RMatrixLimitedCrossSections::fitFor(const Channel& channel, double el, double eh) {
  for (std::size_t k = 0; k < fitted_.size(); ++k) {
    const Channel& c = fitted_[k];
    if (c.l == channel.l && c.apt == channel.apt && c.mu == channel.mu && c.za == channel.za &&
        c.zb == channel.zb && c.q == channel.q)
      return static_cast<int>(k);
  }
  // The pair's own energies: E_cm + Q of the incident ones, from where it opens.
  const double from = std::max(el * centreOfMass_ + channel.q, 0.0);
  const double to = eh * centreOfMass_ + channel.q;
  const Channel copy = channel;
  fits_.emplace_back(
      [copy](double energy, double& p, double& s) { return otherChannelAt(copy, energy, p, s); },
      from > 0 ? from : to * 1e-12, to);
  fitted_.push_back(channel);
  return static_cast<int>(fits_.size() - 1);
}

RMatrixLimitedCrossSections::~RMatrixLimitedCrossSections() = default;
RMatrixLimitedCrossSections::RMatrixLimitedCrossSections(RMatrixLimitedCrossSections&&) noexcept =
    default;

RMatrixLimitedCrossSections::RMatrixLimitedCrossSections(const RMatrixLimited& rml, double spi,
                                                         double ap, double awr, double el,
                                                         double eh)
    : awr_(awr), centreOfMass_(awr / (awr + 1)), eliminated_(rml.krm == 3) {
  // The target's spin is the neutron pair's IB: an LRF 7 range's own head has 0.0 where the
  // other forms have SPI.
  double targetSpin = spi;
  for (const ParticlePair& pair : rml.pairs)
    if (pair.mt == 2) {
      if (pair.ma > 0 && pair.mb > 0) centreOfMass_ = pair.mb / (pair.ma + pair.mb);
      targetSpin = std::fabs(pair.ib);
    }
  for (const SpinGroup& given : rml.groups) {
    Group group;
    // g = (2J + 1) / ((2 i_a + 1)(2 i_b + 1)) of the neutron (spin 1/2) and the target.
    group.spinFactor = (2 * std::fabs(given.j) + 1) / (2 * (2 * targetSpin + 1));
    std::vector<int> kept;      // the index among the group's channels of each kept one
    int capture = -1;           // the eliminated capture channel, if any
    for (std::size_t c = 0; c < given.channels.size(); ++c) {
      const RmlChannel& channel = given.channels[c];
      const ParticlePair& pair = rml.pairs[static_cast<std::size_t>(channel.pair)];
      if (pair.mt == 102 && eliminated_) {
        capture = static_cast<int>(c);
        continue;
      }
      Channel made;
      // A fission channel has no penetrability; a neutron one has, unless its pair says PNT -1
      // (ENDF-6: 1 calculated, -1 not, 0 the default, which is calculated for a neutron).
      made.kind = isFission(pair.mt) || (pair.mt == 2 && pair.pnt == -1) ? Kind::Fission
                  : pair.mt == 2                                         ? Kind::Neutron
                                                                         : Kind::Other;
      made.mt = pair.mt;
      made.q = pair.q;
      made.mu = pair.ma + pair.mb > 0 ? pair.ma * pair.mb / (pair.ma + pair.mb) : 0;
      made.za = pair.za;
      made.zb = pair.zb;
      made.penetrable = pair.pnt != -1 && made.mu > 0;
      made.l = channel.l;
      // A channel that gives one radius only (the other 0) takes it for both.
      made.ape = channel.ape > 0 ? channel.ape : channel.apt > 0 ? channel.apt : ap;
      made.apt = channel.apt > 0 ? channel.apt : channel.ape > 0 ? channel.ape : ap;
      made.boundary = channel.boundary;
      made.shift = pair.shf == 1 && made.kind != Kind::Fission;
      if (made.kind == Kind::Other && made.penetrable) made.fit = fitFor(made, el, eh);
      group.channels.push_back(made);
      kept.push_back(static_cast<int>(c));
    }
    for (const RmlResonance& resonance : given.resonances) {
      Level level;
      level.energy = resonance.energy;
      if (capture >= 0) level.captureWidth = std::fabs(resonance.widths[static_cast<std::size_t>(capture)]);
      const double k = waveNumber(awr_, std::max(std::fabs(resonance.energy), 1e-5));
      for (std::size_t c = 0; c < kept.size(); ++c) {
        const double width = resonance.widths[static_cast<std::size_t>(kept[c])];
        if (rml.ifg == 1) {
          level.gamma.push_back(width);
          continue;
        }
        const Channel& made = group.channels[c];
        double p = 1, s = 0;
        if (made.kind == Kind::Neutron)
          p = physics::channel(made.l, k * made.apt).penetrability;
        // A level's energy in an other pair's channel is E_level E_cm/E + Q, taken, as the
        // neutron's |E_level| is for a bound level, by its size.
        else if (made.kind == Kind::Other &&
                 !otherChannelAt(made, std::fabs(resonance.energy * centreOfMass_ + made.q), p, s))
          p = 1;  // at its threshold: Gamma as 2 gamma^2
        level.gamma.push_back(p > 0 ? std::copysign(std::sqrt(std::fabs(width) / (2 * p)), width) : 0.0);
      }
      group.captures = group.captures || level.captureWidth > 0;
      group.levels.push_back(std::move(level));
    }
    std::stable_sort(group.levels.begin(), group.levels.end(),
                     [](const Level& a, const Level& b) { return a.energy < b.energy; });
    const std::size_t n = group.channels.size();
    for (const Level& level : group.levels) {
      group.energies.push_back(level.energy);
      group.halfWidths.push_back(eliminated_ ? level.captureWidth / 2 : 0.0);
      for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a; b < n; ++b) group.products.push_back(level.gamma[a] * level.gamma[b]);
    }
    group.far = farLevels({group.energies, group.halfWidths, group.products, n * (n + 1) / 2}, el, eh);
    for (const RmlBackground& background : given.backgrounds) {
      const auto at = std::find(kept.begin(), kept.end(), background.channel);
      if (at == kept.end()) continue;  // the eliminated photon channel: the reader said so
      group.backgrounds.push_back({static_cast<std::size_t>(at - kept.begin()), background});
      // An imaginary part takes flux out of the channels kept: it is capture.
      group.captures = group.captures || background.lbk == 1 || background.lbk == 3;
    }
    groups_.push_back(std::move(group));
  }
}

void RMatrixLimitedCrossSections::shiftAndPenetrability(const Channel& channel, double e,
                                                        double& shift, double& p) const {
  shift = 0;
  p = 1;
  if (channel.kind == Kind::Fission) return;
  if (channel.kind == Kind::Other) {
    double s = 0;
    const bool open = otherChannelFitted(channel, e * centreOfMass_ + channel.q, p, s);
    if (open && channel.shift) shift = s - channel.boundary;
    return;
  }
  const ChannelValues values = physics::channel(channel.l, waveNumber(awr_, e) * channel.apt);
  p = values.penetrability;
  if (channel.shift) shift = values.shift - channel.boundary;
}

std::vector<double> RMatrixLimitedCrossSections::thresholds(double el, double eh) const {
  std::vector<double> energies;
  for (const Group& group : groups_)
    for (const Channel& channel : group.channels)
      if (channel.kind == Kind::Other && channel.q < 0) {
        const double at = -channel.q / centreOfMass_;
        if (at > el && at < eh) energies.push_back(at);
      }
  std::sort(energies.begin(), energies.end());
  energies.erase(std::unique(energies.begin(), energies.end()), energies.end());
  return energies;
}

std::vector<double> RMatrixLimitedCrossSections::shiftedLevelEnergies(double el, double eh) const {
  std::vector<double> energies;
  for (const Group& group : groups_) {
    bool shifts = false;
    for (const Channel& channel : group.channels) shifts = shifts || channel.shift;
    if (!shifts) continue;
    for (const Level& level : group.levels) {
      // A few rounds of E = E_level - sum (S(E) - B) gamma^2 from E_level.
      double e = level.energy;
      for (int round = 0; round < 4 && e > 0; ++round) {
        double moved = level.energy;
        for (std::size_t c = 0; c < group.channels.size(); ++c) {
          double shift = 0, p = 0;
          shiftAndPenetrability(group.channels[c], e, shift, p);
          moved -= shift * level.gamma[c] * level.gamma[c];
        }
        e = moved;
      }
      if (!(e > el && e < eh)) continue;
      double width = level.captureWidth;
      for (std::size_t c = 0; c < group.channels.size(); ++c) {
        double shift = 0, p = 0;
        shiftAndPenetrability(group.channels[c], e, shift, p);
        width += 2 * p * level.gamma[c] * level.gamma[c];
      }
      for (const double at : {e - width / 2, e, e + width / 2})
        if (at > el && at < eh) energies.push_back(at);
    }
  }
  return energies;
}

void RMatrixLimitedCrossSections::rMatrix(const Group& group, double e, bool whole,
                                          double* values) const {
  const std::size_t n = group.channels.size(), entries = n * (n + 1) / 2;
  std::fill(values, values + 2 * entries, 0.0);
  const RTerms terms{group.energies, group.halfWidths, group.products, entries};
  if (group.far && !whole) {
    group.far->add(terms, e, values);
    return;
  }
  for (std::size_t i = 0; i < terms.size(); ++i) terms.add(i, e, values);
}

PartialCrossSections RMatrixLimitedCrossSections::at(double e, bool whole) const {
  PartialCrossSections out;
  const double k = waveNumber(awr_, e);
  if (!(k > 0)) return out;
  const double unit = std::numbers::pi / (k * k);
  // The channel functions at e, and the matrices of a group, in buffers kept from one energy
  // to the next.
  thread_local Scratch scratch;
  for (const Group& group : groups_) {
    const std::size_t n = group.channels.size();
    if (n == 0) continue;
    std::vector<Complex>& l = scratch.l;
    std::vector<double>& rootP = scratch.rootP;
    std::vector<double>& phase = scratch.phase;
    l.assign(n, 0.0);
    rootP.assign(n, 0.0);
    phase.assign(n, 0.0);
    for (std::size_t c = 0; c < n; ++c) {
      const Channel& channel = group.channels[c];
      double shift = 0, p = 0;
      if (channel.kind == Kind::Neutron) {
        // The groups of one l mostly share their radii: the functions are taken once.
        NeutronFunctions& known = scratch.neutron[static_cast<std::size_t>(std::min(channel.l, kHighestL))];
        if (known.e != e || known.l != channel.l || known.apt != channel.apt ||
            known.ape != channel.ape) {
          const ChannelValues values = physics::channel(channel.l, k * channel.apt);
          known = {e, channel.l, channel.apt, channel.ape, values.penetrability, values.shift,
                   phaseShift(channel.l, k * channel.ape)};
        }
        p = known.p;
        if (channel.shift) shift = known.s - channel.boundary;
        phase[c] = known.phase;
      } else {
        shiftAndPenetrability(channel, e, shift, p);
      }
      l[c] = Complex(shift, p);
      rootP[c] = std::sqrt(p);
    }
    // R, then X = (I - R L)^-1 R.
    std::vector<double>& sums = scratch.sums;
    sums.resize(n * (n + 1));
    rMatrix(group, e, whole, sums.data());
    std::vector<Complex>& r = scratch.r;
    r.assign(n * n, 0.0);
    for (std::size_t a = 0, p = 0; a < n; ++a)
      for (std::size_t b = a; b < n; ++b, ++p)
        r[a * n + b] = r[b * n + a] = Complex(sums[2 * p], sums[2 * p + 1]);
    for (const Background& background : group.backgrounds)
      r[background.channel * n + background.channel] += backgroundAt(background.given, e);
    std::vector<Complex>& m = scratch.m;
    m.resize(n * n);
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b) m[a * n + b] = (a == b ? 1.0 : 0.0) - r[a * n + b] * l[b];
    // X is symmetric (it is (R^-1 - L)^-1): the row of a neutron channel c is M^-1 times
    // R's column c, so that only the neutron channels' columns are solved for.
    std::size_t columns = 0;
    for (std::size_t c = 0; c < n; ++c) columns += group.channels[c].kind == Kind::Neutron;
    std::vector<Complex>& x = scratch.x;
    x.resize(n * columns);
    for (std::size_t c = 0, j = 0; c < n; ++c) {
      if (group.channels[c].kind != Kind::Neutron) continue;
      for (std::size_t a = 0; a < n; ++a) x[a * columns + j] = r[a * n + c];
      ++j;
    }
    solve(m, x, n, columns);
    for (std::size_t c = 0, j = 0; c < n; ++c) {
      if (group.channels[c].kind != Kind::Neutron) continue;
      const std::size_t column = j++;
      double elastic = 0, fission = 0, others = 0, captured = 0;
      Complex ucc;
      for (std::size_t d = 0; d < n; ++d) {
        const Complex w = (c == d ? 1.0 : 0.0) +
                          Complex(0.0, 2.0) * rootP[c] * x[d * columns + column] * rootP[d];
        // |U_cd| = |W_cd|: the phases count in U_cc alone.
        Complex u = w;
        if (d == c) u = ucc = std::polar(1.0, -2 * phase[c]) * w;
        switch (group.channels[d].kind) {
          case Kind::Neutron: elastic += std::norm((c == d ? 1.0 : 0.0) - u); break;
          case Kind::Fission: fission += std::norm(u); break;
          case Kind::Other:
            // A photon channel kept (KRM 4) is capture; the others are their pairs' MTs.
            if (group.channels[d].mt == 102) {
              captured += std::norm(u);
            } else {
              out.addOther(group.channels[d].mt, unit * group.spinFactor * std::norm(u));
              others += std::norm(u);
            }
            break;
        }
      }
      // Eliminated capture (KRM 3) is what the total leaves, in a group whose levels have
      // capture widths; elsewhere the unitarity of U leaves nothing but rounding, which at
      // low energies (pi / k^2 of 10^8 b) would be read as capture. A photon channel kept
      // (KRM 4) is capture itself.
      if (group.captures)
        captured = std::max(2 * (1 - ucc.real()) - elastic - fission - others, 0.0);
      out.elastic += unit * group.spinFactor * elastic;
      out.fission += unit * group.spinFactor * fission;
      out.capture += unit * group.spinFactor * captured;
    }
  }
  double others = 0;
  for (int r = 0; r < out.others; ++r) others += out.other[static_cast<std::size_t>(r)];
  // The total the sum of the parts.
  out.total = out.elastic + out.fission + out.capture + others;
  return out;
}

}  // namespace xslibgen::physics
