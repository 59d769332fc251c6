#pragma once
// The R-matrix of one spin group as the sum over its levels, R_ab(E) = sum gamma_a gamma_b /
// (E_level - E - i h), h half the eliminated capture width, evaluated where it matters. The
// range is cut into pieces of energy; on each, the levels whose poles lie within a few piece
// widths are summed exactly and the others through Chebyshev polynomials in E fitted to their
// sum once. With the far poles some kNear piece widths away the series converges as
// 1 / (1 + 2 kNear)^(2k), so a piece needs some ten terms, fewer where the far levels lie
// further, each piece keeps only the terms its values need. Each fit is checked against the far
// levels summed at points between its nodes and its piece halved until it holds. An energy
// finds its piece through a table of the range in equal steps, not a search.
//
// The R-matrix entries of the far levels are not penetrability-weighted: the sum is a rational
// function of E, smooth wherever its poles are far, so E itself is the variable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace xslibgen::physics {

class RMatrixLevelSum {
 public:
  RMatrixLevelSum() = default;
  // Levels sorted by energy; `products` holds, a level a row, the `entries` products
  // gamma_a gamma_b (a <= b) of its reduced width amplitudes. The far levels are fitted over
  // [el, eh]; with a few levels every one is summed.
  RMatrixLevelSum(std::vector<double> energies, std::vector<double> halfWidths,
                  std::vector<double> products, std::size_t entries, double el, double eh);

  std::size_t entries() const { return entries_; }
  std::size_t levels() const { return energies_.size(); }
  // R's entries at e into out (real and imaginary part of each, 2 entries() values), the far
  // levels by their fit where a piece covers e.
  void at(double e, double* out) const;
  // The same with every level summed.
  void whole(double e, double* out) const;

 private:
  struct Piece {
    double low = 0, high = 0, centre = 0, inverseHalfWidth = 0;
    std::uint32_t nearBegin = 0, nearEnd = 0;  // the levels summed exactly
    std::uint32_t terms = 0;                    // of its series, from coefficient
    std::size_t coefficient = 0;               // index in coefficients_ of its first
  };
  // Adds level i's terms at e to out.
  void add(std::size_t i, double e, double* out) const;
  // The sum at e of the levels outside [nearBegin, nearEnd).
  void farSum(double e, std::size_t nearBegin, std::size_t nearEnd, double* out) const;
  void fit(double low, double high, int depth);
  void addSeries(const Piece& piece, double e, double* out) const;

  std::vector<double> energies_, halfWidths_, products_;
  std::size_t entries_ = 0;
  bool avx2_ = false;  // the processor has AVX2
  std::vector<Piece> pieces_;
  std::vector<double> coefficients_;  // a piece's terms, each of 2 entries values
  // Index of the piece holding the start of each of equal steps over the pieces' span.
  std::vector<std::uint32_t> lookup_;
  double lookupFrom_ = 0, lookupScale_ = 0;
};

}  // namespace xslibgen::physics
