#include "physics/ResonanceLadder.hpp"

namespace xslibgen::physics {

void LadderLevels::clear() {
  for (std::vector<double>* v :
       {&energy, &halfWidth, &totalPsi, &totalChi, &fissionPsi, &capturePsi, &reach})
    v->clear();
}

void sampleLevels(const SpinSequence& s, double from, double to, double reach, LadderRandom& random,
                  LadderLevels& out) {
  if (!(s.spacing > 0) || !(to > from)) return;
  const auto width = [&random](double mean, int degrees) {
    return degrees > 0 && mean > 0 ? mean * random.chiSquareOverDegrees(degrees) : mean;
  };
  const double peak = 4 * s.pik * s.g;
  for (double e = from + s.spacing * random.uniform(); e < to;
       e += s.spacing * random.wignerSpacing()) {
    const double gn = width(s.gn, s.amun), gg = width(s.gg, s.amug), gf = width(s.gf, s.amuf),
                 gx = width(s.gx, s.amux);
    const double g = gn + gg + gf + gx;
    if (!(g > 0)) continue;
    const double sigma0 = peak * gn / g;
    out.energy.push_back(e);
    out.halfWidth.push_back(g / 2);
    out.totalPsi.push_back(sigma0 * (s.cos2Phi - gx / g));
    out.totalChi.push_back(sigma0 * s.sin2Phi);
    out.fissionPsi.push_back(sigma0 * gf / g);
    out.capturePsi.push_back(sigma0 * gg / g);
    out.reach.push_back(reach);
  }
}

}  // namespace xslibgen::physics
