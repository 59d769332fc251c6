#include "physics/RMatrixLevelSum.hpp"

#include "physics/ProcessorBuilds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace xslibgen::physics {
namespace {

constexpr std::size_t kNodes = 16;

// Levels within kNear piece widths of a piece are summed exactly: the far poles then lie
// 1 + 2 kNear half-widths from its centre, and the series converges fast.
constexpr double kNear = 2.5;
// Each stretch between two levels is cut in kSplit pieces to begin with.
constexpr int kSplit = 2;
constexpr int kDeepest = 12;
// With this few levels every one is summed.
constexpr std::size_t kFew = 6;
// A fit holds where it is within kHolds of each value's size over the piece (or of a
// hundred-thousandth of the largest value's: values that are differences of far larger
// terms hold no more digits); terms whose sum stays below kDropped of it are left out.
constexpr double kHolds = 1e-10;
constexpr double kDropped = 1e-12;

}  // namespace

RMatrixLevelSum::RMatrixLevelSum(std::vector<double> energies, std::vector<double> halfWidths,
                                 std::vector<double> products, std::size_t entries, double el,
                                 double eh)
    : energies_(std::move(energies)),
      halfWidths_(std::move(halfWidths)),
      products_(std::move(products)),
      entries_(entries),
      avx2_(processorHasAvx2()) {
  if (energies_.size() <= kFew || !(eh > el) || entries_ == 0) return;
  std::vector<double> cuts = {el, eh};
  for (const double e : energies_)
    if (e > el && e < eh) cuts.push_back(e);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    const double step = (cuts[c + 1] - cuts[c]) / kSplit;
    for (int s = 0; s < kSplit; ++s)
      fit(cuts[c] + s * step, s + 1 == kSplit ? cuts[c + 1] : cuts[c] + (s + 1) * step, 0);
  }
  if (pieces_.empty()) return;
  const double from = pieces_.front().low, to = pieces_.back().high;
  const std::size_t steps = 2 * pieces_.size();
  lookupFrom_ = from;
  lookupScale_ = static_cast<double>(steps) / (to - from);
  lookup_.resize(steps);
  std::uint32_t piece = 0;
  for (std::size_t s = 0; s < steps; ++s) {
    const double start = from + static_cast<double>(s) / lookupScale_;
    while (piece + 1 < pieces_.size() && pieces_[piece].high < start) ++piece;
    lookup_[s] = piece;
  }
}

namespace {

// 1 / (E_level - E - i h) as its real and imaginary parts. At a level's own energy R has a
// pole where (I - R L)^-1 R has none: the energy is taken a hair away (1e-10 of it), where
// the cross sections are the same to their digits.
inline void levelTerm(double level, double h, double e, double& re, double& im) {
  double distance = level - e;
  const double hair = 1e-10 * std::max(std::fabs(e), 1e-5);
  if (std::fabs(distance) < hair) distance = std::copysign(hair, distance);
  const double inverse = 1 / (distance * distance + h * h);
  re = distance * inverse;
  im = h * inverse;
}

// The Chebyshev nodes' cos(pi (j + 1/2) / n) and the weights 2/n cos(pi k (j + 1/2) / n) of
// the coefficients, the first halved, taken once.
struct ChebyshevTables {
  std::array<double, kNodes> node{};
  std::array<std::array<double, kNodes>, kNodes> weight{};
  ChebyshevTables() {
    const double n = static_cast<double>(kNodes);
    for (std::size_t j = 0; j < kNodes; ++j) {
      node[j] = std::cos(std::numbers::pi * (static_cast<double>(j) + 0.5) / n);
      for (std::size_t k = 0; k < kNodes; ++k)
        weight[k][j] = std::cos(std::numbers::pi * static_cast<double>(k) * (static_cast<double>(j) + 0.5) / n) *
                       2 / n * (k == 0 ? 0.5 : 1.0);
    }
  }
};
const ChebyshevTables& chebyshev() {
  static const ChebyshevTables tables;
  return tables;
}

}  // namespace

void RMatrixLevelSum::add(std::size_t i, double e, double* out) const {
  double re = 0, im = 0;
  levelTerm(energies_[i], halfWidths_[i], e, re, im);
  const double* g = products_.data() + i * entries_;
  for (std::size_t p = 0; p < entries_; ++p) {
    out[2 * p] += g[p] * re;
    out[2 * p + 1] += g[p] * im;
  }
}

namespace {

// What a piece's sum reads: the levels, and the piece's near ones and series.
struct PieceSum {
  const double *energies, *halfWidths, *products, *coefficients;
  std::size_t nearBegin, nearEnd, terms;
  double centre, inverseHalfWidth;
};

// The sum of E entries (real and imaginary) at e into out, the sums in registers.
template <std::size_t E>
[[gnu::always_inline]] inline void sumPiece(const PieceSum& piece, double e, double* out) {
  std::array<double, 2 * E> sum{};
  for (std::size_t i = piece.nearBegin; i < piece.nearEnd; ++i) {
    double re = 0, im = 0;
    levelTerm(piece.energies[i], piece.halfWidths[i], e, re, im);
    const double* g = piece.products + i * E;
    for (std::size_t p = 0; p < E; ++p) {
      sum[2 * p] += g[p] * re;
      sum[2 * p + 1] += g[p] * im;
    }
  }
  if (piece.terms > 0) {
    const double* c = piece.coefficients;
    const double t = (e - piece.centre) * piece.inverseHalfWidth;
    for (std::size_t m = 0; m < 2 * E; ++m) sum[m] += c[m];
    // T_k = 2 t T_(k-1) - T_(k-2), stable for |t| <= 1; the series has two terms or more.
    double before = 1, now = t;
    for (std::size_t m = 0; m < 2 * E; ++m) sum[m] += c[2 * E + m] * t;
    c += 4 * E;
    for (std::size_t k = 2; k < piece.terms; ++k, c += 2 * E) {
      const double next = 2 * t * now - before;
      before = now;
      now = next;
      for (std::size_t m = 0; m < 2 * E; ++m) sum[m] += c[m] * now;
    }
  }
  std::copy(sum.begin(), sum.end(), out);
}

}  // namespace

void RMatrixLevelSum::whole(double e, double* out) const {
  std::fill(out, out + 2 * entries_, 0.0);
  for (std::size_t i = 0; i < energies_.size(); ++i) add(i, e, out);
}

namespace {

// The levels [begin, end) at e added to out, E entries a level (the fits' nodes sum every far
// level: most of the time of making them).
template <std::size_t E>
void addLevels(const double* energies, const double* halfWidths, const double* products,
               std::size_t begin, std::size_t end, double e, double* out) {
  std::array<double, 2 * E> sum{};
  for (std::size_t i = begin; i < end; ++i) {
    double re = 0, im = 0;
    levelTerm(energies[i], halfWidths[i], e, re, im);
    const double* g = products + i * E;
    for (std::size_t p = 0; p < E; ++p) {
      sum[2 * p] += g[p] * re;
      sum[2 * p + 1] += g[p] * im;
    }
  }
  for (std::size_t m = 0; m < 2 * E; ++m) out[m] += sum[m];
}

}  // namespace

void RMatrixLevelSum::farSum(double e, std::size_t nearBegin, std::size_t nearEnd,
                             double* out) const {
  std::fill(out, out + 2 * entries_, 0.0);
  const auto both = [&](auto addOf) {
    addOf(energies_.data(), halfWidths_.data(), products_.data(), 0, nearBegin, e, out);
    addOf(energies_.data(), halfWidths_.data(), products_.data(), nearEnd, energies_.size(), e, out);
  };
  switch (entries_) {
    case 1: both(addLevels<1>); return;
    case 3: both(addLevels<3>); return;
    case 6: both(addLevels<6>); return;
    case 10: both(addLevels<10>); return;
    default:
      for (std::size_t i = 0; i < nearBegin; ++i) add(i, e, out);
      for (std::size_t i = nearEnd; i < energies_.size(); ++i) add(i, e, out);
  }
}

void RMatrixLevelSum::addSeries(const Piece& piece, double e, double* out) const {
  if (piece.terms == 0) return;
  const std::size_t width = 2 * entries_;
  const double* c = coefficients_.data() + piece.coefficient;
  const double t = (e - piece.centre) * piece.inverseHalfWidth;
  for (std::size_t m = 0; m < width; ++m) out[m] += c[m];
  if (piece.terms == 1) return;
  c += width;
  for (std::size_t m = 0; m < width; ++m) out[m] += c[m] * t;
  // T_k = 2 t T_(k-1) - T_(k-2), stable for |t| <= 1.
  double before = 1, now = t;
  for (std::uint32_t k = 2; k < piece.terms; ++k) {
    const double next = 2 * t * now - before;
    before = now;
    now = next;
    c += width;
    for (std::size_t m = 0; m < width; ++m) out[m] += c[m] * now;
  }
}

void RMatrixLevelSum::at(double e, double* out) const {
  if (pieces_.empty() || !(e >= pieces_.front().low) || !(e <= pieces_.back().high)) {
    whole(e, out);
    return;
  }
  const double step = (e - lookupFrom_) * lookupScale_;
  std::size_t index = lookup_[std::min(lookup_.size() - 1, static_cast<std::size_t>(step))];
  while (index + 1 < pieces_.size() && pieces_[index].high < e) ++index;
  const Piece& piece = pieces_[index];
  const PieceSum sum{energies_.data(), halfWidths_.data(), products_.data(),
                     coefficients_.data() + piece.coefficient, piece.nearBegin, piece.nearEnd,
                     piece.terms, piece.centre, piece.inverseHalfWidth};
  // The series by the AVX2 build where the processor has one (four values an instruction).
  switch (entries_) {  // the R-matrices of 1 to 6 channels
    case 1: onThisProcessor(avx2_, [&] { sumPiece<1>(sum, e, out); }); return;
    case 3: onThisProcessor(avx2_, [&] { sumPiece<3>(sum, e, out); }); return;
    case 6: onThisProcessor(avx2_, [&] { sumPiece<6>(sum, e, out); }); return;
    case 10: onThisProcessor(avx2_, [&] { sumPiece<10>(sum, e, out); }); return;
    case 15: onThisProcessor(avx2_, [&] { sumPiece<15>(sum, e, out); }); return;
    case 21: onThisProcessor(avx2_, [&] { sumPiece<21>(sum, e, out); }); return;
    default:
      std::fill(out, out + 2 * entries_, 0.0);
      for (std::size_t i = piece.nearBegin; i < piece.nearEnd; ++i) add(i, e, out);
      addSeries(piece, e, out);
  }
}

void RMatrixLevelSum::fit(double low, double high, int depth) {
  const std::size_t width = 2 * entries_;
  Piece piece;
  piece.low = low;
  piece.high = high;
  piece.centre = (low + high) / 2;
  const double half = (high - low) / 2;
  piece.inverseHalfWidth = half > 0 ? 1 / half : 0;
  const double reach = kNear * (high - low);
  piece.nearBegin = static_cast<std::uint32_t>(
      std::lower_bound(energies_.begin(), energies_.end(), low - reach) - energies_.begin());
  piece.nearEnd = static_cast<std::uint32_t>(
      std::upper_bound(energies_.begin(), energies_.end(), high + reach) - energies_.begin());
  const auto halve = [&] {
    const double middle = (low + high) / 2;
    fit(low, middle, depth + 1);
    fit(middle, high, depth + 1);
  };
  if (piece.nearBegin == 0 && piece.nearEnd == energies_.size()) {  // no far levels
    pieces_.push_back(piece);
    return;
  }
  // The far levels' sum at the Chebyshev nodes, and its coefficients.
  const ChebyshevTables& tables = chebyshev();
  std::vector<double> at(kNodes * width), c(kNodes * width, 0.0);
  for (std::size_t j = 0; j < kNodes; ++j)
    farSum(piece.centre + half * tables.node[j], piece.nearBegin, piece.nearEnd, at.data() + j * width);
  for (std::size_t k = 0; k < kNodes; ++k)
    for (std::size_t j = 0; j < kNodes; ++j) {
      const double w = tables.weight[k][j];
      for (std::size_t m = 0; m < width; ++m) c[k * width + m] += w * at[j * width + m];
    }
  std::vector<double> sizes(width, 0.0);
  double largest = 0;
  for (std::size_t m = 0; m < width; ++m) {
    for (std::size_t j = 0; j < kNodes; ++j) sizes[m] = std::max(sizes[m], std::fabs(at[j * width + m]));
    largest = std::max(largest, sizes[m]);
  }
  for (std::size_t m = 0; m < width; ++m) sizes[m] = std::max(sizes[m], 1e-5 * largest);
  // As few terms as leave out less than kDropped of each value.
  std::size_t terms = 2;  // evaluating a piece takes two at least
  for (std::size_t m = 0; m < width; ++m) {
    double tail = 0;
    std::size_t k = kNodes;
    while (k > terms) {
      tail += std::fabs(c[(k - 1) * width + m]);
      if (tail > kDropped * sizes[m]) break;
      --k;
    }
    terms = std::max(terms, k);
  }
  piece.terms = static_cast<std::uint32_t>(terms);
  piece.coefficient = coefficients_.size();
  // The checks between the nodes, the last close to the piece's lower end against the values
  // there.
  bool holds = largest == 0 || terms < kNodes;
  std::vector<double> direct(width), fitted(width);
  coefficients_.insert(coefficients_.end(), c.begin(), c.begin() + static_cast<std::ptrdiff_t>(terms * width));
  for (const double where : {0.3719, 0.9871, 0.0013}) {
    if (!holds) break;
    const double e = low + where * (high - low);
    farSum(e, piece.nearBegin, piece.nearEnd, direct.data());
    std::fill(fitted.begin(), fitted.end(), 0.0);
    addSeries(piece, e, fitted.data());
    double here = 0;
    for (std::size_t m = 0; m < width; ++m) here = std::max(here, std::fabs(direct[m]));
    for (std::size_t m = 0; m < width; ++m) {
      const double size = where > 0.1 ? sizes[m] : std::max(std::fabs(direct[m]), 1e-5 * here);
      holds = holds && std::fabs(fitted[m] - direct[m]) <= kHolds * size;
    }
  }
  if (holds) {
    pieces_.push_back(piece);
    return;
  }
  coefficients_.resize(piece.coefficient);
  if (depth < kDeepest) {
    halve();
    return;
  }
  // Not smooth enough to fit at all: this piece sums every level.
  piece.nearBegin = 0;
  piece.nearEnd = static_cast<std::uint32_t>(energies_.size());
  piece.terms = 0;
  pieces_.push_back(piece);
}

}  // namespace xslibgen::physics
