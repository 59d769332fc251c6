#pragma once
// The penetrability and shift of one channel as smooth functions of its energy, fitted once
// over an energy range so that a reconstruction need not evaluate the Coulomb functions at
// every energy: the range is cut into pieces in sqrt(E), on each of which ln P and S are
// Chebyshev polynomials, each piece checked against the functions themselves between its
// nodes and halved until P holds to 1e-11 of itself and S to 1e-11 (of |S| + 1); where P
// changes by less than a tenth over a piece it is fitted itself, and each series keeps the
// terms that count. Where no fit holds (near a charged channel's threshold, where P falls as
// exp(-2 pi eta)), or outside the range, the functions are evaluated directly.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace xslibgen::physics {

class ChannelFunctionFit {
 public:
  // P and S at energy e (> 0); false where the channel is closed.
  using Direct = std::function<bool(double e, double& p, double& s)>;

  ChannelFunctionFit() = default;
  ChannelFunctionFit(Direct direct, double from, double to);

  // P and S at e > 0, by the fit where it holds; false where the channel is closed.
  bool at(double e, double& p, double& s) const;

 private:
  static constexpr std::size_t kNodes = 12;
  struct Piece {
    double ua = 0, ub = 0, inverseWidth = 0;
    bool fitted = false;
    // P itself where it changes little over the piece (no exponential to take), else ln P;
    // each series of as few terms as hold.
    bool direct = false;
    std::size_t pTerms = kNodes, shiftTerms = kNodes;
    std::array<double, kNodes> logP{}, shift{};
  };
  void fit(double ua, double ub, int depth);
  static double series(const std::array<double, kNodes>& c, double t, std::size_t terms = kNodes);

  Direct direct_;
  std::vector<Piece> pieces_;
};

}  // namespace xslibgen::physics
