#include "physics/ChannelFunctionFit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace xslibgen::physics {
namespace {
constexpr int kDeepest = 14;
constexpr double kHolds = 1e-11;
}  // namespace

ChannelFunctionFit::ChannelFunctionFit(Direct direct, double from, double to)
    : direct_(std::move(direct)) {
  if (!(from > 0) || !(to > from) || !std::isfinite(to)) return;
  fit(std::sqrt(from), std::sqrt(to), 0);
}

double ChannelFunctionFit::series(const std::array<double, kNodes>& c, double t, std::size_t terms) {
  double b1 = 0, b2 = 0;
  for (std::size_t k = terms; k-- > 1;) {
    const double b0 = 2 * t * b1 - b2 + c[k];
    b2 = b1;
    b1 = b0;
  }
  return t * b1 - b2 + c[0] / 2;
}

void ChannelFunctionFit::fit(double ua, double ub, int depth) {
  Piece piece;
  piece.ua = ua;
  piece.ub = ub;
  piece.inverseWidth = 1 / (ub - ua);
  std::array<double, kNodes> logP{}, shift{};
  bool smooth = true;
  for (std::size_t j = 0; j < kNodes && smooth; ++j) {
    const double t = std::cos(std::numbers::pi * (static_cast<double>(j) + 0.5) / kNodes);
    const double u = (ua + ub) / 2 + (ub - ua) / 2 * t;
    double p = 0, s = 0;
    smooth = direct_(u * u, p, s) && p > 0 && std::isfinite(p) && std::isfinite(s);
    if (smooth) {
      logP[j] = std::log(p);
      shift[j] = s;
    }
  }
  const bool nodesTaken = smooth;
  if (smooth) {
    // P itself where ln P moves by less than a tenth over the piece.
    const auto [lowest, highest] = std::minmax_element(logP.begin(), logP.end());
    piece.direct = *highest - *lowest < 0.1;
    std::array<double, kNodes> fitted = logP;
    if (piece.direct)
      for (std::size_t j = 0; j < kNodes; ++j) fitted[j] = std::exp(logP[j]);
    for (std::size_t k = 0; k < kNodes; ++k) {
      double a = 0, b = 0;
      for (std::size_t j = 0; j < kNodes; ++j) {
        const double w = std::cos(std::numbers::pi * static_cast<double>(k) *
                                  (static_cast<double>(j) + 0.5) / kNodes) * 2 / kNodes;
        a += w * fitted[j];
        b += w * shift[j];
      }
      piece.logP[k] = a;
      piece.shift[k] = b;
    }
    // As few terms as leave out less than a tenth of what each must hold to.
    const auto needed = [](const std::array<double, kNodes>& c, double size) {
      std::size_t terms = kNodes;
      double tail = 0;
      while (terms > 2 && (tail += std::fabs(c[terms - 1])) <= 0.1 * kHolds * size) --terms;
      return terms;
    };
    const double pSize = piece.direct ? std::exp(*highest) : 1.0;  // ln P: 1e-11 absolute
    double shiftSize = 1;
    for (const double v : shift) shiftSize = std::min(shiftSize, std::fabs(v) + 1);
    piece.pTerms = needed(piece.logP, pSize);
    piece.shiftTerms = needed(piece.shift, shiftSize);
    // The check between the nodes, at two places.
    for (const double at : {0.3719, 0.8123}) {
      const double u = ua + at * (ub - ua);
      double p = 0, s = 0;
      const double t = 2 * at - 1;
      const double fittedP = piece.direct ? series(piece.logP, t, piece.pTerms)
                                          : std::exp(series(piece.logP, t, piece.pTerms));
      smooth = smooth && direct_(u * u, p, s) && p > 0 && std::fabs(fittedP - p) <= kHolds * p &&
               std::fabs(series(piece.shift, t, piece.shiftTerms) - s) <= kHolds * (std::fabs(s) + 1);
    }
  }
  // A node where the channel is closed, or P is lost below the smallest number, says that
  // the piece reaches a threshold or is far under a barrier: it is left to the functions
  // themselves, not halved again and again.
  if (!smooth && nodesTaken && depth < kDeepest && pieces_.size() < 4096) {
    const double middle = (ua + ub) / 2;
    fit(ua, middle, depth + 1);
    fit(middle, ub, depth + 1);
    return;
  }
  piece.fitted = smooth;
  pieces_.push_back(piece);
}

bool ChannelFunctionFit::at(double e, double& p, double& s) const {
  const double u = std::sqrt(e);
  if (pieces_.empty() || !(u >= pieces_.front().ua) || !(u <= pieces_.back().ub))
    return direct_(e, p, s);
  auto found = std::lower_bound(pieces_.begin(), pieces_.end(), u,
                                [](const Piece& piece, double v) { return piece.ub < v; });
  if (found == pieces_.end()) --found;
  if (!found->fitted) return direct_(e, p, s);
  const double t = (2 * u - found->ua - found->ub) * found->inverseWidth;
  const double fitted = series(found->logP, t, found->pTerms);
  p = found->direct ? fitted : std::exp(fitted);
  s = series(found->shift, t, found->shiftTerms);
  return true;
}

}  // namespace xslibgen::physics
