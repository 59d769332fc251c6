/*
 * Draws random levels for one spin sequence and reduces each to line-shape coefficients. Positions
 * come first because their count fixes how many widths are drawn for each reaction. The draws
 * consume the random stream in that order, so reordering them changes the ladder. Levels are
 * appended to parallel vectors, which a new ladder must first clear.
 */
#include "physics/ResonanceLadder.hpp"

#include <utility>

#include "physics/ChiSquareQuantile.hpp"

namespace xslibgen::physics {

void LadderLevels::clear() {
  for (std::vector<double>* v :
       {&energy, &halfWidth, &totalPsi, &totalChi, &fissionPsi, &capturePsi, &reach})
    v->clear();
}

namespace {

// n widths of mean `mean`, one from each of the n equally probable parts of the chi-square
// distribution of `degrees` over its degrees, shuffled; `mean` itself n times without degrees.
void stratifiedWidths(double mean, int degrees, std::size_t n, LadderRandom& random,
                      std::vector<double>& out) {
  out.assign(n, mean);
  if (!(degrees > 0) || !(mean > 0)) return;
  const double parts = static_cast<double>(n);
  // The i-th draw lands in the i-th slice of probability: with n = 4 and i = 2, a uniform 0.5
  // gives the quantile at 0.625.
  for (std::size_t i = 0; i < n; ++i)
    out[i] = mean * chiSquareQuantile(degrees, (static_cast<double>(i) + random.uniform()) / parts);
  // Without this shuffle the widths would rise with level energy, and those of different reactions
  // would rise together.
  for (std::size_t i = n; i > 1; --i) {
    const std::size_t j = static_cast<std::size_t>(random.uniform() * static_cast<double>(i));
    // Should rounding bring the product up to i, the index is held at i - 1.
    std::swap(out[i - 1], out[j < i ? j : i - 1]);
  }
}

}  // namespace

void sampleLevels(const SpinSequence& s, double from, double to, double reach, LadderRandom& random,
                  LadderLevels& out) {
  if (!(s.spacing > 0) || !(to > from)) return;
  std::vector<double>& positions = out.scratchPositions;
  positions.clear();
  for (double e = from + s.spacing * random.uniform(); e < to;
       e += s.spacing * random.wignerSpacing())
    positions.push_back(e);
  const std::size_t n = positions.size();
  std::vector<double>&gn = out.scratchWidths[0], &gg = out.scratchWidths[1],
                     &gf = out.scratchWidths[2], &gx = out.scratchWidths[3];
  stratifiedWidths(s.gn, s.amun, n, random, gn);
  stratifiedWidths(s.gg, s.amug, n, random, gg);
  stratifiedWidths(s.gf, s.amuf, n, random, gf);
  stratifiedWidths(s.gx, s.amux, n, random, gx);
  const double peak = 4 * s.pik * s.g;
  for (std::size_t i = 0; i < n; ++i) {
    const double g = gn[i] + gg[i] + gf[i] + gx[i];
    // A level of no width is dropped before any push, so the vectors keep equal lengths.
    if (!(g > 0)) continue;
    const double sigma0 = peak * gn[i] / g;
    out.energy.push_back(positions[i]);
    out.halfWidth.push_back(g / 2);
    out.totalPsi.push_back(sigma0 * (s.cos2Phi - gx[i] / g));
    out.totalChi.push_back(sigma0 * s.sin2Phi);
    out.fissionPsi.push_back(sigma0 * gf[i] / g);
    out.capturePsi.push_back(sigma0 * gg[i] / g);
    out.reach.push_back(reach);
  }
}

}  // namespace xslibgen::physics
