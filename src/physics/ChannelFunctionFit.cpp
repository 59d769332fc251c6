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

double ChannelFunctionFit::series(const std::array<double, kNodes>& c, double t) {
  double b1 = 0, b2 = 0;
  for (std::size_t k = kNodes; k-- > 1;) {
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
    for (std::size_t k = 0; k < kNodes; ++k) {
      double a = 0, b = 0;
      for (std::size_t j = 0; j < kNodes; ++j) {
        const double w = std::cos(std::numbers::pi * static_cast<double>(k) *
                                  (static_cast<double>(j) + 0.5) / kNodes) * 2 / kNodes;
        a += w * logP[j];
        b += w * shift[j];
      }
      piece.logP[k] = a;
      piece.shift[k] = b;
    }
    // The check between the nodes, at two places.
    for (const double at : {0.3719, 0.8123}) {
      const double u = ua + at * (ub - ua);
      double p = 0, s = 0;
      const double t = 2 * at - 1;
      smooth = smooth && direct_(u * u, p, s) && p > 0 &&
               std::fabs(std::exp(series(piece.logP, t)) - p) <= kHolds * p &&
               std::fabs(series(piece.shift, t) - s) <= kHolds * (std::fabs(s) + 1);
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
  p = std::exp(series(found->logP, t));
  s = series(found->shift, t);
  return true;
}

}  // namespace xslibgen::physics
