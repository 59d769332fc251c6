#include "physics/RMatrixLimitedCrossSections.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <type_traits>

#include "endf/RedundantReactions.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/ComplexArithmetic.hpp"
#include "physics/ProcessorBuilds.hpp"
#include "physics/CoulombFunctions.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;

// n values on the stack where n <= N (a spin group's few channels), else on the heap; left
// unset (every one is written before it is read).
template <class T, std::size_t N>
class Buffer {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  explicit Buffer(std::size_t n) {
    if (n > N) heap_.resize(n);
    data_ = n > N ? heap_.data() : local_.values;
  }
  T& operator[](std::size_t i) { return data_[i]; }
  T* data() { return data_; }

 private:
  union Local {
    Local() {}
    T values[N > 0 ? N : 1];
  } local_;
  std::vector<T> heap_;
  T* data_ = nullptr;
};

// Solves A X = B in place (A n x n, B n x m, row-major) by Gauss-Jordan elimination with
// partial pivoting; B becomes X. N is n where it is known when compiling (0: n).
template <std::size_t N>
void solve(Complex* a, Complex* b, std::size_t givenN, std::size_t m) {
  if constexpr (N == 1) {
    const Complex inverse = reciprocal(a[0]);
    for (std::size_t k = 0; k < m; ++k) b[k] = multiply(b[k], inverse);
    return;
  }
  if constexpr (N == 2) {  // by the inverse: adj(A) / det A
    const Complex inverse = reciprocal(multiply(a[0], a[3]) - multiply(a[1], a[2]));
    for (std::size_t k = 0; k < m; ++k) {
      const Complex b0 = b[k], b1 = b[m + k];
      b[k] = multiply(multiply(a[3], b0) - multiply(a[1], b1), inverse);
      b[m + k] = multiply(multiply(a[0], b1) - multiply(a[2], b0), inverse);
    }
    return;
  }
  const std::size_t n = N > 0 ? N : givenN;
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (roughSize(a[r * n + col]) > roughSize(a[pivot * n + col])) pivot = r;
    if (pivot != col) {
      for (std::size_t k = col; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
      for (std::size_t k = 0; k < m; ++k) std::swap(b[col * m + k], b[pivot * m + k]);
    }
    // Columns below col are cleared already: the pivot's row is scaled from col on.
    const Complex inverse = reciprocal(a[col * n + col]);
    for (std::size_t k = col + 1; k < n; ++k) a[col * n + k] = multiply(a[col * n + k], inverse);
    for (std::size_t k = 0; k < m; ++k) b[col * m + k] = multiply(b[col * m + k], inverse);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col) continue;
      const Complex factor = a[r * n + col];
      if (factor == 0.0) continue;
      for (std::size_t k = col + 1; k < n; ++k) a[r * n + k] -= multiply(factor, a[col * n + k]);
      for (std::size_t k = 0; k < m; ++k) b[r * m + k] -= multiply(factor, b[col * m + k]);
    }
  }
}

// Where no channel has a shift, L = iP and the collision matrix is W = 2 Q^-1 - I with
// Q = I - i P^1/2 R P^1/2, complex symmetric with its real part I plus the levels' absorption
// (positive): its eigenvalues lie a distance 1 or more from 0, so it is factored without
// pivoting, and its entries stay of the size of the channels' widths over their distance, where
// those of I - R L grow as R near a level. Q (n x n, row-major) gives the columns of Q^-1 of the
// channels listed into y (n x m); false where Q is too near singular (a background's negative
// absorption), for the general solution to take over.
template <std::size_t N>
bool symmetricInverse(const Complex* q, std::size_t givenN, const std::size_t* listed,
                      std::size_t m, Complex* y) {
  constexpr double kSingular = 1e-6;
  const std::size_t n = N > 0 ? N : givenN;
  if constexpr (N == 1) {
    if (roughSize(q[0]) < kSingular) return false;
    if (m > 0) y[0] = reciprocal(q[0]);
    return true;
  } else if constexpr (N == 2) {
    const Complex det = multiply(q[0], q[3]) - multiply(q[1], q[1]);
    if (roughSize(det) < kSingular) return false;
    const Complex inverse = reciprocal(det);
    const Complex b = -multiply(q[1], inverse);
    for (std::size_t k = 0; k < m; ++k) {
      y[k] = listed[k] == 0 ? multiply(q[3], inverse) : b;
      y[m + k] = listed[k] == 0 ? b : multiply(q[0], inverse);
    }
    return true;
  } else if constexpr (N == 3) {
    // By its adjugate: the cofactors of a symmetric matrix are symmetric.
    const Complex a = q[0], b = q[1], c = q[2], d = q[4], e = q[5], f = q[8];
    const std::array<Complex, 6> cofactor = {
        multiply(d, f) - multiply(e, e), multiply(c, e) - multiply(b, f),
        multiply(b, e) - multiply(c, d), multiply(a, f) - multiply(c, c),
        multiply(b, c) - multiply(a, e), multiply(a, d) - multiply(b, b)};
    const Complex det = multiply(a, cofactor[0]) + multiply(b, cofactor[1]) + multiply(c, cofactor[2]);
    if (roughSize(det) < kSingular) return false;
    const Complex inverse = reciprocal(det);
    constexpr std::array<std::size_t, 9> at = {0, 1, 2, 1, 3, 4, 2, 4, 5};
    for (std::size_t k = 0; k < m; ++k)
      for (std::size_t row = 0; row < 3; ++row)
        y[row * m + k] = multiply(cofactor[at[row * 3 + listed[k]]], inverse);
    return true;
  } else {
    // Q = L D L^T: below the diagonal L, on it 1 / D.
    Buffer<Complex, N * N> f(n * n);
    Buffer<Complex, N> v(n), pivots(n);
    for (std::size_t j = 0; j < n; ++j) {
      for (std::size_t k = 0; k < j; ++k) v[k] = multiply(f[j * n + k], pivots[k]);  // L_jk D_k
      Complex pivot = q[j * n + j];
      for (std::size_t k = 0; k < j; ++k) pivot -= multiply(f[j * n + k], v[k]);
      if (roughSize(pivot) < kSingular) return false;
      pivots[j] = pivot;
      f[j * n + j] = reciprocal(pivot);
      for (std::size_t i = j + 1; i < n; ++i) {
        Complex sum = q[i * n + j];
        for (std::size_t k = 0; k < j; ++k) sum -= multiply(f[i * n + k], v[k]);
        f[i * n + j] = multiply(sum, f[j * n + j]);
      }
    }
    for (std::size_t k = 0; k < m; ++k) {
      // L z = e_c, then D L^T y = z.
      for (std::size_t i = 0; i < n; ++i) {
        Complex sum = i == listed[k] ? 1.0 : 0.0;
        for (std::size_t j = 0; j < i; ++j) sum -= multiply(f[i * n + j], y[j * m + k]);
        y[i * m + k] = sum;
      }
      for (std::size_t i = n; i-- > 0;) {
        Complex sum = multiply(y[i * m + k], f[i * n + i]);
        for (std::size_t j = i + 1; j < n; ++j) sum -= multiply(f[j * n + i], y[j * m + k]);
        y[i * m + k] = sum;
      }
    }
    return true;
  }
}

// A channel's background R-matrix at incident energy e (eV), by its LBK (out of the line of
// the evaluation of an energy, whose code its interpolation would crowd).
[[gnu::noinline]] Complex backgroundAt(const RmlBackground& b, double e) {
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
    : awr_(awr),
      centreOfMass_(awr / (awr + 1)),
      eliminated_(rml.krm == 3),
      avx2_(processorHasAvx2()) {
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
    // The levels as the R-matrix sums take them: energies, half capture widths (where capture
    // is eliminated) and, a level a row, the products gamma_a gamma_b (a <= b).
    std::vector<double> energies, halfWidths, products;
    for (const Level& level : group.levels) {
      energies.push_back(level.energy);
      halfWidths.push_back(eliminated_ ? level.captureWidth / 2 : 0.0);
      for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a; b < n; ++b) products.push_back(level.gamma[a] * level.gamma[b]);
    }
    group.sums = RMatrixLevelSum(std::move(energies), std::move(halfWidths), std::move(products),
                                 n * (n + 1) / 2, el, eh);
    group.sumsAt = sumsSize_;
    sumsSize_ += n * (n + 1);
    for (std::size_t c = 0; c < n; ++c) {
      Channel& channel = group.channels[c];
      group.shifts = group.shifts || channel.shift;
      if (channel.kind == Kind::Other && channel.fit < 0) {
        channel.functions = unfitted_.size();  // counted from the slots of the fits, below
        unfitted_.push_back(channel);
      }
      if (channel.kind != Kind::Neutron) continue;
      group.neutronChannels.push_back(c);
      const auto same = [&](const NeutronFunctions& f) {
        return f.l == channel.l && f.apt == channel.apt && f.ape == channel.ape;
      };
      const auto known = std::find_if(neutronFunctions_.begin(), neutronFunctions_.end(), same);
      channel.functions = static_cast<std::size_t>(known - neutronFunctions_.begin());
      if (known != neutronFunctions_.end()) continue;
      const auto radius = static_cast<std::size_t>(
          std::find_if(phaseRadii_.begin(), phaseRadii_.end(),
                       [&](const PhaseRadius& r) { return r.ape == channel.ape; }) -
          phaseRadii_.begin());
      if (radius == phaseRadii_.size()) phaseRadii_.push_back({channel.ape, 0});
      phaseRadii_[radius].highest = std::max(phaseRadii_[radius].highest, channel.l);
      neutronFunctions_.push_back({channel.l, channel.apt, channel.ape, radius});
    }
    for (const RmlBackground& background : given.backgrounds) {
      const auto at = std::find(kept.begin(), kept.end(), background.channel);
      if (at == kept.end()) continue;  // the eliminated photon channel: the reader said so
      group.backgrounds.push_back({static_cast<std::size_t>(at - kept.begin()), background});
      // An imaginary part takes flux out of the channels kept: it is capture.
      group.captures = group.captures || background.lbk == 1 || background.lbk == 3;
    }
    groups_.push_back(std::move(group));
  }
  // Each channel's slot among those of an energy (FunctionsAt).
  for (Group& group : groups_)
    for (Channel& channel : group.channels) switch (channel.kind) {
        case Kind::Fission: channel.functions = 0; break;
        case Kind::Neutron: channel.functions += 1; break;
        case Kind::Other:
          channel.functions = channel.fit >= 0 ? 1 + neutronFunctions_.size() + static_cast<std::size_t>(channel.fit)
                                               : 1 + neutronFunctions_.size() + fits_.size() + channel.functions;
          break;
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

template <std::size_t N>
bool RMatrixLimitedCrossSections::addSymmetric(const Group& group, double e, const double* summed,
                                               const FunctionsAt* functions, double weight,
                                               PartialCrossSections& out) const {
  // Q = I - i P^1/2 R P^1/2 and W = 2 Q^-1 - I, all in registers; the absorption
  // A = P^1/2 Im R P^1/2 kept as such for capture. R's entries a <= b in rows.
  constexpr std::size_t entries = N * (N + 1) / 2;
  std::array<double, 2 * entries> sums;
  std::copy(summed, summed + 2 * entries, sums.begin());
  const auto entry = [](std::size_t a, std::size_t b) { return a * N - a * (a - 1) / 2 + b - a; };
  for (const Background& background : group.backgrounds) {
    const Complex r = backgroundAt(background.given, e);
    const std::size_t q = entry(background.channel, background.channel);
    sums[2 * q] += r.real();
    sums[2 * q + 1] += r.imag();
  }
  std::array<double, N> rootP;
  for (std::size_t c = 0; c < N; ++c) rootP[c] = functions[group.channels[c].functions].rootP;
  std::array<Complex, N * N> q;
  std::array<double, entries> absorption;
  for (std::size_t a = 0, k = 0; a < N; ++a)
    for (std::size_t b = a; b < N; ++b, ++k) {
      const double scale = rootP[a] * rootP[b];
      const double re = sums[2 * k] * scale, im = sums[2 * k + 1] * scale;
      absorption[k] = im;
      q[a * N + b] = q[b * N + a] = Complex((a == b ? 1.0 : 0.0) + im, -re);
    }
  const std::size_t columns = group.neutronChannels.size();
  std::array<Complex, N * N> y;
  if (!symmetricInverse<N>(q.data(), N, group.neutronChannels.data(), columns, y.data())) return false;
  for (std::size_t column = 0; column < columns; ++column) {
    const std::size_t c = group.neutronChannels[column];
    double elastic = 0, fission = 0, captured = 0;
    for (std::size_t d = 0; d < N; ++d) {
      // W_cd = 2 (Q^-1)_cd - delta; |U_cd| = |W_cd|: the phases count in U_cc alone.
      Complex u = 2.0 * y[d * columns + column] - (d == c ? 1.0 : 0.0);
      const Channel& channel = group.channels[d];
      if (d == c) {
        const FunctionsAt& v = functions[channel.functions];
        u = multiply(Complex(v.cos2, -v.sin2), u);
      }
      switch (channel.kind) {
        case Kind::Neutron: elastic += std::norm((c == d ? 1.0 : 0.0) - u); break;
        case Kind::Fission: fission += std::norm(u); break;
        case Kind::Other:
          // A photon channel kept (KRM 4) is capture; the others are their pairs' MTs.
          if (channel.mt == 102) {
            captured += std::norm(u);
          } else {
            out.addOther(channel.mt, weight * std::norm(u));
          }
          break;
      }
    }
    if (group.captures) {
      // The flux the kept channels lose, 1 - sum |W_cd|^2 = 4 (Q^-1 A Q^-H)_cc, taken as
      // such (as what the total leaves it would be the difference of two numbers near 1 at
      // low energies), besides what a photon channel kept takes.
      double lost = 0;
      for (std::size_t a = 0, k = 0; a < N; ++a) {
        const Complex ya = y[a * columns + column];
        lost += absorption[k++] * std::norm(ya);
        for (std::size_t b = a + 1; b < N; ++b, ++k) {
          const Complex yb = y[b * columns + column];
          lost += 2 * absorption[k] * (ya.real() * yb.real() + ya.imag() * yb.imag());
        }
      }
      captured += std::max(4 * lost, 0.0);
    }
    out.elastic += weight * elastic;
    out.fission += weight * fission;
    out.capture += weight * captured;
  }
  return true;
}

template <std::size_t N>
void RMatrixLimitedCrossSections::addGroup(const Group& group, double e, const double* summed,
                                           const FunctionsAt* functions, double unit,
                                           PartialCrossSections& out) const {
  const double weight = unit * group.spinFactor;
  if constexpr (N == 1) {
    // A neutron channel alone (spin-0 targets' groups): W = 2 / q - 1 with q = 1 - i P R.
    const Channel& channel = group.channels[0];
    if (channel.kind != Kind::Neutron) return;  // no neutron channel: nothing
    if (!group.shifts) {
      const FunctionsAt& v = functions[channel.functions];
      Complex r(summed[0], summed[1]);
      for (const Background& background : group.backgrounds) r += backgroundAt(background.given, e);
      const Complex q(1 + v.p * r.imag(), -v.p * r.real());
      if (roughSize(q) >= 1e-6) {
        const Complex y = reciprocal(q);
        const Complex u = multiply(Complex(v.cos2, -v.sin2), 2.0 * y - 1.0);
        out.elastic += weight * std::norm(1.0 - u);
        // 1 - |W|^2 = 4 P Im R |y|^2, with P Im R taken as such (not as Re q - 1).
        if (group.captures) out.capture += weight * std::max(4 * v.p * r.imag() * std::norm(y), 0.0);
        return;
      }
    }
  }
  if constexpr (N >= 2)
    if (!group.shifts && addSymmetric<N>(group, e, summed, functions, weight, out)) return;
  addGeneral<N>(group, e, summed, functions, weight, out);
}

template <std::size_t N>
void RMatrixLimitedCrossSections::addGeneral(const Group& group, double e, const double* summed,
                                             const FunctionsAt* functions, double weight,
                                             PartialCrossSections& out) const {
  onThisProcessor(avx2_, [&] { generalWay<N>(group, e, summed, functions, weight, out); });
}

template <std::size_t N>
void RMatrixLimitedCrossSections::generalWay(const Group& group, double e, const double* summed,
                                             const FunctionsAt* functions, double weight,
                                             PartialCrossSections& out) const {
  const std::size_t n = N > 0 ? N : group.channels.size();
  const std::size_t columns = group.neutronChannels.size();
  // L = S - B + iP of each channel, sqrt(P), and the phase factor of the neutron ones.
  Buffer<Complex, N> l(n), phase(n);
  Buffer<double, N> rootP(n);
  for (std::size_t c = 0; c < n; ++c) {
    const Channel& channel = group.channels[c];
    const FunctionsAt& v = functions[channel.functions];
    // A closed channel's shift is left out.
    l[c] = Complex(channel.shift && v.open ? v.s - channel.boundary : 0.0, v.p);
    rootP[c] = v.rootP;
    phase[c] = {v.cos2, -v.sin2};  // exp(-2 i phi); 1 but for neutron channels
  }
  // R, then W = I + 2i P^1/2 (I - R L)^-1 R P^1/2 in the neutron channels' columns.
  const double* sums = summed;
  Buffer<Complex, N * N> r(n * n), m(n * n), w(n * columns), y(n * columns);
  for (std::size_t a = 0, q = 0; a < n; ++a)
    for (std::size_t b = a; b < n; ++b, ++q)
      r[a * n + b] = r[b * n + a] = Complex(sums[2 * q], sums[2 * q + 1]);
  for (const Background& background : group.backgrounds)
    r[background.channel * n + background.channel] += backgroundAt(background.given, e);
  bool solved = false;
  if (!group.shifts) {
    // Q = I - i P^1/2 R P^1/2, and W = 2 Q^-1 - I.
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b) {
        const Complex k = r[a * n + b] * (rootP[a] * rootP[b]);
        m[a * n + b] = Complex((a == b ? 1.0 : 0.0) + k.imag(), -k.real());
      }
    solved = symmetricInverse<N>(m.data(), n, group.neutronChannels.data(), columns, y.data());
    if (solved)
      for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t d = 0; d < n; ++d)
          w[d * columns + j] = 2.0 * y[d * columns + j] - (d == group.neutronChannels[j] ? 1.0 : 0.0);
  }
  const bool symmetric = solved;
  if (!solved) {
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b)
        m[a * n + b] = (a == b ? 1.0 : 0.0) - multiply(r[a * n + b], l[b]);
    // X is symmetric (it is (R^-1 - L)^-1): the row of a neutron channel c is M^-1 times R's
    // column c, so that only the neutron channels' columns are solved for.
    for (std::size_t j = 0; j < columns; ++j)
      for (std::size_t a = 0; a < n; ++a) w[a * columns + j] = r[a * n + group.neutronChannels[j]];
    solve<N>(m.data(), w.data(), n, columns);
    if (group.captures) {
      // Row c of Z = (I - R L)^-1 for each neutron channel c, as (I - L R) z = e_c, for the
      // flux the channels lose (below).
      for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) m[a * n + b] = (a == b ? 1.0 : 0.0) - multiply(l[a], r[a * n + b]);
      for (std::size_t j = 0; j < columns; ++j)
        for (std::size_t a = 0; a < n; ++a) y[a * columns + j] = a == group.neutronChannels[j] ? 1.0 : 0.0;
      solve<N>(m.data(), y.data(), n, columns);
    }
    for (std::size_t j = 0; j < columns; ++j) {
      const std::size_t c = group.neutronChannels[j];
      for (std::size_t d = 0; d < n; ++d) {
        Complex& at = w[d * columns + j];
        const double scale = 2 * rootP[c] * rootP[d];
        at = Complex(-scale * at.imag() + (c == d ? 1.0 : 0.0), scale * at.real());
      }
    }
  }
  for (std::size_t column = 0; column < columns; ++column) {
    const std::size_t c = group.neutronChannels[column];
    double elastic = 0, fission = 0, captured = 0;
    for (std::size_t d = 0; d < n; ++d) {
      // |U_cd| = |W_cd|: the phases count in U_cc alone.
      Complex u = w[d * columns + column];
      if (d == c) u = multiply(phase[c], u);
      switch (group.channels[d].kind) {
        case Kind::Neutron: elastic += std::norm((c == d ? 1.0 : 0.0) - u); break;
        case Kind::Fission: fission += std::norm(u); break;
        case Kind::Other:
          // A photon channel kept (KRM 4) is capture; the others are their pairs' MTs.
          if (group.channels[d].mt == 102) {
            captured += std::norm(u);
          } else {
            out.addOther(group.channels[d].mt, weight * std::norm(u));
          }
          break;
      }
    }
    // Eliminated capture (KRM 3), or a background's imaginary part, takes the flux the kept
    // channels lose, in a group whose levels have capture widths (or that has such a
    // background); elsewhere the unitarity of U leaves nothing but rounding, which at low
    // energies (pi / k^2 of 10^8 b) would be read as capture. A photon channel kept (KRM 4) is
    // capture itself.
    if (group.captures && symmetric) {
      // The flux the kept channels lose, 1 - sum |W_cd|^2 = 4 (Q^-1 A Q^-H)_cc with A = Re Q - I
      // (the absorption), taken as such (as what the total leaves it would be the difference
      // of two numbers near 1 at low energies), besides what a photon channel kept takes.
      double lost = 0;
      for (std::size_t a = 0; a < n; ++a) {
        const Complex ya = y[a * columns + column];
        // A_ab = sqrt(P_a P_b) Im R_ab: on the diagonal Re Q - 1, taken without the 1.
        lost += rootP[a] * rootP[a] * r[a * n + a].imag() * std::norm(ya);
        for (std::size_t b = a + 1; b < n; ++b) {
          const Complex yb = y[b * columns + column];
          lost += 2 * m[a * n + b].real() * (ya.real() * yb.real() + ya.imag() * yb.imag());
        }
      }
      captured += std::max(4 * lost, 0.0);
    } else if (group.captures) {
      // 1 - sum_d |W_cd|^2 = 4 P_c (Z Im R Z^H)_cc with Z = (I - R L)^-1: W = I + 2i P^1/2 X
      // P^1/2, X = (R^-1 - L)^-1 = Z R, and X - X^H = 2i X (R^-1 Im R R^-H + P) X^H, whose P
      // term cancels |W|^2's own on the diagonal. Taken as such, not as what the total leaves:
      // that is a difference of numbers near pi / k^2, whose rounding (1e-16 of 10^8 b at
      // thermal energies) can be as large as capture.
      // (Besides what a photon channel kept takes.)
      double lost = 0;
      for (std::size_t a = 0; a < n; ++a) {
        const Complex za = y[a * columns + column];
        lost += r[a * n + a].imag() * std::norm(za);
        for (std::size_t b = a + 1; b < n; ++b) {
          const Complex zb = y[b * columns + column];
          lost += 2 * r[a * n + b].imag() * (za.real() * zb.real() + za.imag() * zb.imag());
        }
      }
      captured += std::max(4 * rootP[c] * rootP[c] * lost, 0.0);
    }
    out.elastic += weight * elastic;
    out.fission += weight * fission;
    out.capture += weight * captured;
  }
}

template <std::size_t N>
void RMatrixLimitedCrossSections::addLargeGroup(const Group& group, double e, const double* summed,
                                                const FunctionsAt* functions, double unit,
                                                PartialCrossSections& out) const {
  onThisProcessor(avx2_, [&] { addGroup<N>(group, e, summed, functions, unit, out); });
}

PartialCrossSections RMatrixLimitedCrossSections::at(double e, bool whole) const {
  return onThisProcessor(avx2_, [&] { return evaluate(e, whole); });
}

PartialCrossSections RMatrixLimitedCrossSections::evaluate(double e, bool whole) const {
  PartialCrossSections out;
  const double k = waveNumber(awr_, e);
  if (!(k > 0)) return out;
  const double unit = std::numbers::pi / (k * k);
  // The channel functions at e, once for all the channels that share them.
  constexpr std::size_t ls = kHighestL + 1;
  Buffer<DoublePhase, 2 * ls> phases(phaseRadii_.size() * ls);
  for (std::size_t r = 0; r < phaseRadii_.size(); ++r)
    doublePhases(phaseRadii_[r].highest, k * phaseRadii_[r].ape, phases.data() + r * ls);
  Buffer<FunctionsAt, 16> functions(1 + neutronFunctions_.size() + fits_.size() + unfitted_.size());
  functions[0] = {};  // a fission channel's
  std::size_t slot = 1;
  for (const NeutronFunctions& given : neutronFunctions_) {
    const ChannelValues values = physics::channel(given.l, k * given.apt);
    const DoublePhase phase = phases[given.radius * ls + static_cast<std::size_t>(given.l)];
    functions[slot++] = {true, values.penetrability, std::sqrt(values.penetrability), values.shift,
                         phase.cos2, phase.sin2};
  }
  const auto otherAt = [&](bool open, double p, double s) {
    functions[slot++] = {open, p, std::sqrt(p), s, 1, 0};
  };
  for (std::size_t f = 0; f < fits_.size(); ++f) {
    const double energy = e * centreOfMass_ + fitted_[f].q;
    double p = 0, s = 0;
    const bool open = energy > 0 ? fits_[f].at(energy, p, s) : otherChannelAt(fitted_[f], energy, p, s);
    otherAt(open, p, s);
  }
  for (const Channel& channel : unfitted_) {
    double p = 0, s = 0;
    const bool open = otherChannelAt(channel, e * centreOfMass_ + channel.q, p, s);
    otherAt(open, p, s);
  }
  // Every group's R-matrix first, then each group's algebra: the groups' chains of dependent
  // operations (a division each) then overlap.
  Buffer<double, 64> sums(sumsSize_);
  for (const Group& group : groups_) {
    double* to = sums.data() + group.sumsAt;
    if (whole)
      group.sums.whole(e, to);
    else
      group.sums.at(e, to);
  }
  for (const Group& group : groups_) {
    const double* summed = sums.data() + group.sumsAt;
    switch (group.channels.size()) {
      case 0: break;
      case 1: addGroup<1>(group, e, summed, functions.data(), unit, out); break;
      case 2: addGroup<2>(group, e, summed, functions.data(), unit, out); break;
      case 3: addGroup<3>(group, e, summed, functions.data(), unit, out); break;
      case 4: addLargeGroup<4>(group, e, summed, functions.data(), unit, out); break;
      case 5: addLargeGroup<5>(group, e, summed, functions.data(), unit, out); break;
      case 6: addLargeGroup<6>(group, e, summed, functions.data(), unit, out); break;
      default: addLargeGroup<0>(group, e, summed, functions.data(), unit, out); break;
    }
  }
  double others = 0;
  for (int r = 0; r < out.others; ++r) others += out.other[static_cast<std::size_t>(r)];
  // The total the sum of the parts.
  out.total = out.elastic + out.fission + out.capture + others;
  return out;
}

}  // namespace xslibgen::physics
