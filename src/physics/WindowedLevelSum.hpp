#pragma once
// A sum over the resonances of one channel, sum_r f_r(E), evaluated where it matters: the
// levels near E exactly, the far ones through a Chebyshev polynomial in sqrt(E) fitted to their
// sum once per stretch of energy. Far from E each f_r is smooth (its poles lie a block of
// levels away), so a polynomial of a few terms holds their sum to rounding; each fit is
// checked against the full sum at a point between its nodes and the stretch halved until it
// holds. For a material of thousands of levels an evaluation then costs some fifty terms
// instead of thousands. sqrt(E) is the variable because the neutron widths go as powers of k.
//
// `Terms` gives size(), energy(i) (sorted rising), `Context context(double e)` (what every
// term at e shares) and add(i, context, out) adding the `width` values of term i to out.
// `block` levels make a block (build may take another); the levels of a block and of one
// block to either side are summed exactly. A channel of a few hundred levels wants small
// blocks (its fits are then many but cheap); one of thousands, larger ones.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace xslibgen::physics {

template <class Terms, std::size_t width, std::size_t block = 16>
class WindowedLevelSum {
 public:
  using Values = std::array<double, width>;

  // The sum over [el, eh] of energies, in blocks of `levels`; with few levels it is summed
  // whole.
  void build(const Terms& terms, double el, double eh, std::size_t levels = block) {
    const std::size_t blockSize = std::max<std::size_t>(levels, 1);
    pieces_.clear();
    const std::size_t n = terms.size();
    exact_ = n <= 4 * blockSize || !(eh > el) || !(eh > 0);
    if (exact_) return;
    const std::size_t blocks = (n + blockSize - 1) / blockSize;
    const double low = std::max(el, 0.0);
    for (std::size_t b = 0; b < blocks; ++b) {
      const std::size_t first = b * blockSize, end = std::min(n, first + blockSize);
      const double from = b == 0 ? -kInfinity : (terms.energy(first - 1) + terms.energy(first)) / 2;
      const double to = end == n ? kInfinity : (terms.energy(end - 1) + terms.energy(end)) / 2;
      const double a = std::max(from, low), z = std::min(to, eh);
      if (!(z > a)) continue;
      Piece piece;
      piece.nearBegin = b == 0 ? 0 : first - blockSize;
      piece.nearEnd = std::min(n, end + blockSize);
      fit(terms, piece, std::sqrt(a), std::sqrt(z), 0);
    }
    // The values past the last one that any fit gives are zero throughout (a channel without
    // fission widths, say): the recurrences leave them out.
    used_ = 0;
    for (const Piece& piece : pieces_)
      for (const Values& c : piece.coefficients)
        for (std::size_t m = used_; m < width; ++m)
          if (c[m] != 0) used_ = m + 1;
  }

  Values at(const Terms& terms, double e) const { return atWith(terms, terms.context(e), e); }
  // The same with the context at e given (one shared by several sums).
  template <class Context>
  Values atWith(const Terms& terms, const Context& context, double e) const {
    // The terms are added up in `near`, which the compiler keeps in registers (the value
    // returned lives in the caller's memory), and copied to it once.
    Values near{};
    if (exact_ || pieces_.empty()) {
      for (std::size_t i = 0; i < terms.size(); ++i) terms.add(i, context, near.data());
      Values out = near;
      return out;
    }
    const double u = std::sqrt(std::max(e, 0.0));
    const Piece& piece = pieceAt(u);
    for (std::size_t i = piece.nearBegin; i < piece.nearEnd; ++i)
      terms.add(i, context, near.data());
    Values out = near;
    addFar(piece, (2 * u - piece.ua - piece.ub) * piece.inverseWidth, used_, out);
    return out;
  }

  // The sum of every term, for the checks.
  static Values full(const Terms& terms, double e) { return fullWith(terms, terms.context(e)); }
  template <class Context>
  static Values fullWith(const Terms& terms, const Context& context) {
    Values out{};
    for (std::size_t i = 0; i < terms.size(); ++i) terms.add(i, context, out.data());
    return out;
  }

 private:
  static constexpr std::size_t kNodes = 14;
  static constexpr int kDeepest = 12;
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  struct Piece {
    double ua = 0, ub = 0, inverseWidth = 0;
    std::size_t nearBegin = 0, nearEnd = 0;
    std::array<Values, kNodes> coefficients{};
  };

  static Values farSum(const Terms& terms, const Piece& p, double e) {
    Values out{};
    const auto context = terms.context(e);
    for (std::size_t i = 0; i < p.nearBegin; ++i) terms.add(i, context, out.data());
    for (std::size_t i = p.nearEnd; i < terms.size(); ++i) terms.add(i, context, out.data());
    return out;
  }

  // Clenshaw's recurrence for the first n values at the piece's variable t; c_k - b_(k+2) is
  // ready a step ahead, so that the chain of each step is one multiply and one add.
  template <std::size_t n>
  static std::array<double, n> farValues(const Piece& p, double t) {
    const double twoT = 2 * t;
    std::array<double, n> b1{}, b2{};
    for (std::size_t k = kNodes; k-- > 1;) {
#pragma GCC unroll 16
      for (std::size_t m = 0; m < n; ++m) {
        const double b0 = twoT * b1[m] + (p.coefficients[k][m] - b2[m]);
        b2[m] = b1[m];
        b1[m] = b0;
      }
    }
    std::array<double, n> values;
    for (std::size_t m = 0; m < n; ++m) values[m] = t * b1[m] - b2[m] + p.coefficients[0][m] / 2;
    return values;
  }

  // The far part added to out. The values past the first `used` are zero throughout (a
  // channel without fission widths): their recurrences are left out. Kept out of line: inlined
  // into the callers' loops over levels, it made them a tenth slower (the registers those
  // loops keep their sums in go to the recurrence).
  [[gnu::noinline]] static void addFar(const Piece& p, double t, std::size_t used, Values& out) {
    const auto add = [&out](const auto& values) {
      for (std::size_t m = 0; m < values.size(); ++m) out[m] += values[m];
    };
    if (used <= 2 && width > 2)
      add(farValues<2>(p, t));
    else if (used <= width / 2)
      add(farValues<width / 2>(p, t));
    else
      add(farValues<width>(p, t));
  }

  const Piece& pieceAt(double u) const {
    auto found = std::lower_bound(pieces_.begin(), pieces_.end(), u,
                                  [](const Piece& p, double v) { return p.ub < v; });
    if (found == pieces_.end()) --found;
    return *found;
  }

  // The nodes of the fits, cos(pi (j + 1/2) / n), and the weights that make the coefficients
  // from the values there, 2/n cos(pi k (j + 1/2) / n): taken once.
  struct ChebyshevTables {
    std::array<double, kNodes> nodes;
    std::array<std::array<double, kNodes>, kNodes> weights;
  };
  static const ChebyshevTables& chebyshevTables() {
    static const ChebyshevTables tables = [] {
      ChebyshevTables made;
      const double n = static_cast<double>(kNodes);
      for (std::size_t j = 0; j < kNodes; ++j) {
        const double half = static_cast<double>(j) + 0.5;
        made.nodes[j] = std::cos(std::numbers::pi * half / n);
        for (std::size_t k = 0; k < kNodes; ++k)
          made.weights[k][j] = std::cos(std::numbers::pi * static_cast<double>(k) * half / n) * 2 / n;
      }
      return made;
    }();
    return tables;
  }

  // Distance in the plane of sqrt(E) from [ua, ub] to the nearest far level.
  static double farDistance(const Terms& terms, const Piece& p, double ua, double ub) {
    double nearest = kInfinity;
    const auto distance = [&](std::size_t i) {
      const double e = terms.energy(i);
      if (e <= 0) return std::sqrt(ua * ua - e);
      const double u = std::sqrt(e);
      return u < ua ? ua - u : u > ub ? u - ub : 0.0;
    };
    if (p.nearBegin > 0) nearest = std::min(nearest, distance(p.nearBegin - 1));
    if (p.nearEnd < terms.size()) nearest = std::min(nearest, distance(p.nearEnd));
    return nearest;
  }

  void fit(const Terms& terms, Piece piece, double ua, double ub, int depth) {
    const double reach = farDistance(terms, piece, ua, ub);
    if (depth < kDeepest && 1 * (ub - ua) > reach) {
      const double middle = (ua + ub) / 2;
      fit(terms, piece, ua, middle, depth + 1);
      fit(terms, piece, middle, ub, depth + 1);
      return;
    }
    piece.ua = ua;
    piece.ub = ub;
    piece.inverseWidth = 1 / (ub - ua);
    const ChebyshevTables& chebyshev = chebyshevTables();
    std::array<Values, kNodes> at{};
    for (std::size_t j = 0; j < kNodes; ++j) {
      const double u = (ua + ub) / 2 + (ub - ua) / 2 * chebyshev.nodes[j];
      at[j] = farSum(terms, piece, u * u);
    }
    for (std::size_t k = 0; k < kNodes; ++k) {
      Values c{};
      for (std::size_t j = 0; j < kNodes; ++j)
        for (std::size_t m = 0; m < width; ++m) c[m] += chebyshev.weights[k][j] * at[j][m];
      piece.coefficients[k] = c;
    }
    // The checks between the nodes: the fit against the far levels summed. Each value within
    // 1e-10 of its own size over the piece, or of a hundred-thousandth of the largest's
    // (values that are differences of far larger terms hold no more digits); and, close to the
    // piece's lower end, of its own size there, as sums that vanish with E (the neutron
    // widths of p-waves go as k^3) must keep their digits down to E = 0.
    Values sizes{};
    double largest = 0;
    for (std::size_t m = 0; m < width; ++m) {
      for (std::size_t k = 0; k < kNodes; ++k) sizes[m] = std::max(sizes[m], std::fabs(at[k][m]));
      largest = std::max(largest, sizes[m]);
    }
    bool holds = true;
    for (const double where : {0.3719, 0.0013}) {
      const double u = ua + where * (ub - ua);
      const Values direct = farSum(terms, piece, u * u);
      Values fitted{};
      addFar(piece, (2 * u - piece.ua - piece.ub) * piece.inverseWidth, width, fitted);
      double here = 0;
      for (std::size_t m = 0; m < width; ++m) here = std::max(here, std::fabs(direct[m]));
      for (std::size_t m = 0; m < width; ++m) {
        const double size = where > 0.1 ? std::max(sizes[m], 1e-5 * largest)
                                        : std::max(std::fabs(direct[m]), 1e-5 * here);
        holds = holds && std::fabs(fitted[m] - direct[m]) <= 1e-10 * size;
      }
    }
    if (depth < kDeepest && !holds) {
      const double middle = (ua + ub) / 2;
      fit(terms, piece, ua, middle, depth + 1);
      fit(terms, piece, middle, ub, depth + 1);
      return;
    }
    if (!holds) {
      // Not smooth enough to fit at all: this stretch sums every level.
      piece.nearBegin = 0;
      piece.nearEnd = terms.size();
      piece.coefficients = {};
    }
    pieces_.push_back(piece);
  }

  bool exact_ = true;
  std::size_t used_ = width;
  std::vector<Piece> pieces_;
};

}  // namespace xslibgen::physics
