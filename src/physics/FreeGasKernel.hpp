#pragma once
// The Doppler integral of a free gas of targets over cross sections that are linear in energy
// between their points (lin-lin TAB1 records). In the units of the target's thermal speed,
// x = sqrt(alpha E) for the relative and y = sqrt(alpha e) for the neutron's speed, with
// alpha = AWR / (k T), the cross section at e is
//
//   sigma(y) = 1 / (y^2 sqrt(pi)) Int_0^inf sigma(x) x^2 [exp(-(x - y)^2) - exp(-(x + y)^2)] dx,
//
// the second term that of targets moving towards the neutron faster than it (it keeps 1/v
// exactly 1/v at every energy). A linear piece of sigma in E is a polynomial of degree 4 in x
// times the Gaussian, so the integral over every piece is exact: the x axis is cut into cells
// one thermal speed wide, each cell holds the moments Int sigma(x) x^2 t^n dt about its
// centre (t = x - centre, n = 0 to kTerms - 1, integrated in closed form over the pieces of
// the cross section inside it), and the Gaussian is expanded about the centre,
// exp(-(u + t)^2) = exp(-u^2) sum c_n(u) t^n with c_n the Hermite polynomials over n!
// (to 1e-10 of the integral). Cells further than kReach speeds from y add less than
// exp(-25) and are left out.
//
// Below a reaction's first energy (when that lies under 1 eV, with a value that is not zero)
// the cross section goes on to zero energy as its first interval shows it: as 1/v where it
// falls faster than E^-1/4 there, else constant. Above its last energy, and below a first
// energy higher than that (a threshold), it is zero.
//
// Where the reactions have few points within the Gaussian's reach of y (the cells would each
// be filled for one energy alone: at high energies, between levels far apart), the integral
// is taken piece by piece instead. With x = y + t, a piece linear in E makes
// sigma (1 + t/y)^2 a polynomial of degree 4 in t, integrated against exp(-t^2) in closed
// form through G_n(t) = Int_-inf^t s^n exp(-s^2) ds (erfc and one exponential a point, the
// recurrence G_n = (n - 1)/2 G_n-2 - t^(n-1) exp(-t^2) / 2): the same integral as the cells
// give, to their 1e-10, at a few points' cost.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "endf/Tab1Record.hpp"

namespace xslibgen::physics {

// Boltzmann's constant, eV per kelvin.
constexpr double kBoltzmann = 8.617333262e-5;

class FreeGasKernel {
 public:
  static constexpr std::size_t kTerms = 16;
  static constexpr double kReach = 5.0;
  // The largest y = sqrt(alpha e) the kernel evaluates (in thermal speeds of the targets).
  static constexpr double kFastest = 1e12;

  // The reactions (lin-lin, energies rising; they are held by pointer and must outlive the
  // kernel), for targets of mass ratio awr broadened by `kelvin` (the step of temperature).
  // The most pieces, over all grids, taken piece by piece at one energy; 0 always fills
  // the cells.
  static constexpr std::size_t kDirectPieces = 24;
  FreeGasKernel(std::vector<const Tab1Record*> reactions, double awr, double kelvin,
                std::size_t directPieces = kDirectPieces);

  // The broadened value of every reaction at energy e > 0 (eV), in the order given; NaN
  // where sqrt(alpha e) is beyond kFastest.
  void at(double e, std::vector<double>& values);

  std::size_t reactions() const { return reactions_.size(); }

 private:
  // Integrals of t^(k-1) over a piece, k = 1 to kPowers: the moments need powers up to
  // kTerms + 3, sigma x^2 being of degree 4 in t.
  static constexpr std::size_t kPowers = kTerms + 4;
  struct Grid {
    const std::vector<double>* energies;
    std::vector<double> x;             // sqrt(alpha E) of its points
    std::vector<std::size_t> members;  // the reactions on it
  };
  struct Reaction {
    const Tab1Record* table;
    std::size_t grid;
    enum class Below { Zero, Constant, OneOverV } below = Below::Zero;
  };
  // The moments of every reaction in one cell, kept for the cells used last.
  struct Cell {
    std::int64_t index = -1;
    std::vector<double> moments;  // reaction r's n-th at [r * kTerms + n]
  };
  // The integral piece by piece where the grids have at most directPieces_ pieces within
  // reach of y and cover it; false (values unset) otherwise.
  bool directAt(double y, std::vector<double>& values);
  const double* momentsOf(std::int64_t cell);
  void fillCell(std::int64_t cell, double* moments);
  static void powerIntegrals(double t1, double t2, double d[kPowers]);

  std::vector<Grid> grids_;
  std::vector<Reaction> reactions_;
  double alpha_;
  std::size_t directPieces_;
  bool avx2_;  // the cells' sums built for AVX2 taken
  std::vector<Cell> cells_;
  std::vector<double> pieceSums_, sums_;
  // directAt's pieces: each grid's first and end point within reach.
  std::vector<std::size_t> firstInReach_, endInReach_;
};

}  // namespace xslibgen::physics
