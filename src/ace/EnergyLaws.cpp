#include "ace/EnergyLaws.hpp"

#include <algorithm>
#include <cmath>

#include "ace/EnergyDistributionSection.hpp"
#include "ace/ProductDistributionSection.hpp"
#include "ace/AceMaterial.hpp"
#include "ace/SectionCursor.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "io/ShortNumber.hpp"
#include "physics/FissionSpectra.hpp"
#include "physics/KalbachSystematics.hpp"
#include "physics/LegendreSeries.hpp"
#include "physics/TwoBodyKinematics.hpp"

namespace xslibgen::ace {
namespace {

[[noreturn]] void unsupported(const ReactionId& r, std::int32_t mf, const std::string& what) {
  throw TableFailure{"MF " + std::to_string(mf) + " MT " + std::to_string(r.mt) + ": " + what};
}

Tab1Record constantProbability(double low, double high) {
  Tab1Record p;
  p.ranges.push_back({2, 2});
  p.x = {low, std::max(high, low * (1 + 1e-9))};
  p.y = {1.0, 1.0};
  return p;
}

// Lin-lin between (x, y) points, the end values beyond them.
std::function<double(double)> piecewiseLinear(std::vector<double> x, std::vector<double> y) {
  return [x = std::move(x), y = std::move(y)](double e) { return linearBetween(x, y, e); };
}

// The mean of E' under shape(E') on [0, upper], by Simpson's rule in t = sqrt(E') (the
// spectra go as E'^(1/2) or E' from 0); the upper end held within 60 temperatures.
double restrictedMean(const std::function<double(double)>& shape, double upper) {
  if (!(upper > 0)) return 0;
  constexpr int kSteps = 400;
  const double top = std::sqrt(upper), h = top / kSteps;
  double norm = 0, first = 0;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = k * h, e = t * t;
    const double w = (k == 0 || k == kSteps) ? 1 : (k % 2 ? 4 : 2);
    const double f = shape(e) * 2 * t;  // dE' = 2 t dt
    norm += w * f;
    first += w * f * e;
  }
  return norm > 0 ? first / norm : 0;
}

// The outgoing energy's mean in the laboratory frame from its centre-of-mass mean, the mean of
// sqrt(E') mu, for a neutron from a target of mass ratio awr.
double labMean(double awr, double e, double meanCm, double rootMu) {
  const double a1 = awr + 1;
  return meanCm + e / (a1 * a1) + 2 * std::sqrt(e) * rootMu / a1;
}

// ---- MF 5 ---------------------------------------------------------------------------------

EnergyLaw tabulatedLaw(std::vector<InterpolationRange> ranges, std::vector<double> energies,
                       std::vector<TabulatedDensity> densities) {
  std::vector<double> means;
  for (const TabulatedDensity& d : densities) means.push_back(densityMean(d) / kMeVPerEv);
  EnergyLaw law;
  law.law = 4;
  law.meanEnergy = piecewiseLinear(energies, means);
  law.write = [ranges = std::move(ranges), energies = std::move(energies),
               densities = std::move(densities)](XssWords& w) { appendSpectra(w, ranges, energies, densities); };
  return law;
}

EnergyLaw madlandNixLaw(const PartialEnergyDistribution& p, double tolerance) {
  const double efl = p.first.c1 * kMeVPerEv, efh = p.first.c2 * kMeVPerEv;
  std::vector<double> energies;
  std::vector<TabulatedDensity> densities;
  for (std::size_t k = 0; k < p.first.x.size(); ++k) {
    const double tm = p.first.y[k] * kMeVPerEv;
    // The spectrum falls as exp(-E'/TM) beyond the fragments' energies: 60 TM on is nothing.
    const double top = std::max(efl, efh) * 4 + 60 * tm;
    densities.push_back(tabulateDensity([&](double e) { return physics::madlandNix(e, efl, efh, tm); }, 0.0, top, tolerance, 32));
    energies.push_back(p.first.x[k]);
  }
  return tabulatedLaw(p.first.ranges, std::move(energies), std::move(densities));
}

// Laws 7 and 9: NR, NBT, INT, NE, E, theta(E), U; law 11 a(E), b(E) and U.
EnergyLaw analyticLaw(const PartialEnergyDistribution& p) {
  EnergyLaw law;
  const double u = p.u;
  if (p.lf == 7 || p.lf == 9) {
    law.law = p.lf;
    const Tab1Record theta = p.first;
    law.write = [theta, u](XssWords& w) {
      w.table(theta, kMeVPerEv, kMeVPerEv);
      w.real(u * kMeVPerEv);
    };
    const bool maxwellian = p.lf == 7;
    law.meanEnergy = [theta, u, maxwellian](double e) {
      const double t = valueWithin(theta, e);
      if (!(t > 0)) return 0.0;
      return maxwellian ? physics::restrictedMaxwellianMean(t, e - u) : physics::restrictedEvaporationMean(t, e - u);
    };
    return law;
  }
  law.law = 11;
  const Tab1Record a = p.first, b = p.second;
  law.write = [a, b, u](XssWords& w) {
    w.table(a, kMeVPerEv, kMeVPerEv);
    w.table(b, kMeVPerEv, 1 / kMeVPerEv);
    w.real(u * kMeVPerEv);
  };
  law.meanEnergy = [a, b, u](double e) {
    const double av = valueWithin(a, e);
    const double bv = valueWithin(b, e);
    if (!(av > 0)) return 0.0;
    const double upper = std::min(e - u, 60 * av + bv * av * av * 2);
    return restrictedMean([&](double x) { return physics::wattShape(x, av, bv); }, upper);
  };
  return law;
}

ReactionEnergyLaws fromFile5(const std::string& file, const SectionText& text, const ReactionId& r, const EnergyOptions& options) {
  const EnergyDistributionSection section = readEnergyDistribution(file, text);
  ReactionEnergyLaws out;
  for (const PartialEnergyDistribution& p : section.partials) {
    EnergyLaw law;
    switch (p.lf) {
      case 1: {
        std::vector<double> energies;
        std::vector<TabulatedDensity> densities;
        for (const TabulatedSpectrum& s : p.spectra) {
          if (s.g.x.size() < 2)
            unsupported(r, 5, "the spectrum at " + shortNumber(s.energy) + " eV has fewer than two outgoing energies");
          energies.push_back(s.energy);
          densities.push_back(densityFromTable(s.g, options.tolerance, kMeVPerEv));
        }
        law = tabulatedLaw(p.ranges, std::move(energies), std::move(densities));
        break;
      }
      case 7:
      case 9:
      case 11: law = analyticLaw(p); break;
      case 12: law = madlandNixLaw(p, options.tolerance); break;
      default: unsupported(r, 5, "LF " + std::to_string(p.lf) + " (general evaporation) has no ACE law here");
    }
    law.probability = p.probability;
    out.laws.push_back(std::move(law));
  }
  return out;
}

// ---- MF 6 ---------------------------------------------------------------------------------

// The outgoing energies of LAW 1 at one incident energy as a density: the first ND points are
// discrete lines (b_0 their probability), the rest a continuum interpolated by LEP.
TabulatedDensity continuumDensity(const ContinuumAtEnergy& at, int lep) {
  const int interpolation = lep == 1 ? 1 : 2;
  TabulatedDensity d;
  d.interpolation = interpolation;
  const std::size_t n = at.eout.size(), nd = std::min<std::size_t>(static_cast<std::size_t>(std::max(at.nd, 0)), n);
  double sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double pdf = std::max(at.b[k].empty() ? 0.0 : at.b[k][0], 0.0);
    if (k < nd) {
      sum += pdf;
    } else if (k > nd) {
      const double width = at.eout[k] - at.eout[k - 1];
      const double previous = d.pdf.back();
      sum += interpolation == 1 ? previous * width : 0.5 * (previous + pdf) * width;
    }
    d.x.push_back(at.eout[k] * kMeVPerEv);
    d.pdf.push_back(pdf);
    d.cdf.push_back(sum);
  }
  if (sum > 0) {
    for (std::size_t k = 0; k < n; ++k) {
      d.pdf[k] /= (k < nd ? sum : sum * kMeVPerEv);
      d.cdf[k] /= sum;
    }
    d.cdf.back() = 1;
  }
  return d;
}

// The mean of E' (eV) and of sqrt(E') mu_bar(E') under a continuum density (x in MeV).
std::pair<double, double> continuumMeans(const TabulatedDensity& d, std::size_t nd, const std::vector<double>& muBar) {
  double mean = 0, rootMu = 0;
  for (std::size_t k = 0; k < d.x.size(); ++k) {
    const double e = d.x[k] / kMeVPerEv;
    if (k < nd) {
      const double p = d.cdf[k] - (k ? d.cdf[k - 1] : 0.0);
      mean += p * e;
      rootMu += p * std::sqrt(e) * muBar[k];
    } else if (k > nd) {
      // The interval's moments for its density (pdf per MeV, x in MeV): exact for E', and for
      // sqrt(E') mu the trapezoid of the product.
      const double x0 = d.x[k - 1], x1 = d.x[k], h = x1 - x0;
      const double p0 = d.pdf[k - 1], p1 = d.interpolation == 1 ? p0 : d.pdf[k];
      mean += h * (p0 * (2 * x0 + x1) + p1 * (x0 + 2 * x1)) / 6 / kMeVPerEv;
      rootMu += 0.5 * h * (p0 * std::sqrt(x0 / kMeVPerEv) * muBar[k - 1] + p1 * std::sqrt(e) * muBar[k]);
    }
  }
  return {mean, rootMu};
}

// Below 50 eV of outgoing energy no rise needs more points.
constexpr double kLowestRisePoint = 50;

// A Kalbach-Mann spectrum in the centre of mass that rises linearly from zero at E' = 0 to its
// first point: that rise taken as sqrt(E') (the shape of evaporation near zero, as the
// processing code extends such spectra), with points at E'_1 / 2, E'_1 / 4 ... down below
// 50 eV, the density and r following sqrt(E' / E'_1).
ContinuumAtEnergy withRootRise(const ContinuumAtEnergy& at) {
  if (at.nd != 0 || at.eout.size() < 2 || at.eout[0] != 0 || at.b[0].empty() || at.b[0][0] != 0 ||
      at.b[1].empty() || !(at.b[1][0] > 0))
    return at;
  ContinuumAtEnergy out = at;
  std::vector<double> eout;
  std::vector<std::vector<double>> b;
  for (double e = at.eout[1] / 2;; e /= 2) {
    eout.push_back(e);
    std::vector<double> row = at.b[1];
    const double factor = std::sqrt(e / at.eout[1]);
    row[0] *= factor;
    if (row.size() > 1) row[1] *= factor;
    b.push_back(std::move(row));
    if (e < kLowestRisePoint) break;
  }
  out.eout.assign(1, 0.0);
  out.b.assign(1, at.b[0]);
  out.eout.insert(out.eout.end(), eout.rbegin(), eout.rend());
  out.b.insert(out.b.end(), b.rbegin(), b.rend());
  out.eout.insert(out.eout.end(), at.eout.begin() + 1, at.eout.end());
  out.b.insert(out.b.end(), at.b.begin() + 1, at.b.end());
  return out;
}

struct Nucleus {
  int z, a;
};
Nucleus nucleusOf(double za, double awr) {
  const int z = static_cast<int>(za) / 1000;
  int a = static_cast<int>(za) % 1000;
  if (a == 0) a = static_cast<int>(std::lround(awr * 1.00866491595));  // a natural element
  return {z, a};
}

EnergyLaw continuumLaw(const ProductDistributionSection& s, const ProductDistribution& p, bool centreOfMass,
                       double tolerance) {
  const bool kalbach = p.lang == 2;
  const Nucleus target = nucleusOf(s.za, s.awr);
  const physics::KalbachChannel channel{target.z, target.a, 0, 1, s.awr, p.awp > 0 ? p.awp : 1.0};
  struct AtEnergy {
    double energy;
    TabulatedDensity density;
    std::size_t nd;
    std::vector<double> r, a;                // law 44
    std::vector<TabulatedDensity> cosines;   // law 61
    std::vector<double> muBar;
  };
  std::vector<AtEnergy> table;
  std::vector<double> energies, means;
  for (const ContinuumAtEnergy& given : p.continuum) {
    const ContinuumAtEnergy at = kalbach && centreOfMass ? withRootRise(given) : given;
    AtEnergy t{at.energy, continuumDensity(at, p.lep), static_cast<std::size_t>(std::max(at.nd, 0)), {}, {}, {}, {}};
    for (std::size_t k = 0; k < at.eout.size(); ++k) {
      const std::vector<double>& b = at.b[k];
      if (kalbach) {
        const double r = b.size() > 1 ? b[1] : 0.0;
        const double a = b.size() > 2 ? b[2] : physics::kalbachSlope(channel, at.energy * kMeVPerEv, at.eout[k] * kMeVPerEv);
        t.r.push_back(r);
        t.a.push_back(a);
        t.muBar.push_back(physics::kalbachMeanCosine(a, r));
        continue;
      }
      // Isotropic where no coefficient is given: written as a table too (the processing code's
      // reader of tables takes no LC 0 in law 61).
      TabulatedDensity cosines = isotropicCosines();
      if (p.lang == 1) {
        std::vector<double> a;
        const bool any = b.size() > 1 && b[0] != 0 &&
                         std::any_of(b.begin() + 1, b.end(), [](double v) { return v != 0; });
        if (any) {
          for (std::size_t l = 1; l < b.size(); ++l) a.push_back(b[l] / b[0]);
          cosines = tabulateDensity([&](double mu) { return physics::legendreDistribution(a, mu); }, -1.0, 1.0, tolerance);
        }
      } else {
        Tab1Record f;
        f.ranges.push_back({static_cast<std::int32_t>((b.size() - 1) / 2), p.lang - 10});
        for (std::size_t j = 1; j + 1 < b.size(); j += 2) {
          f.x.push_back(b[j]);
          f.y.push_back(b[j + 1]);
        }
        cosines = cosinesOrIsotropic(densityFromTable(f, tolerance));
      }
      t.muBar.push_back(densityMean(cosines));
      t.cosines.push_back(std::move(cosines));
    }
    const auto [meanCm, rootMu] = continuumMeans(t.density, t.nd, t.muBar);
    energies.push_back(at.energy);
    means.push_back(centreOfMass ? labMean(s.awr, at.energy, meanCm, rootMu) : meanCm);
    table.push_back(std::move(t));
  }
  EnergyLaw law;
  law.law = kalbach ? 44 : 61;
  law.meanEnergy = piecewiseLinear(energies, means);
  const std::vector<InterpolationRange> ranges = p.ranges;
  law.write = [table = std::move(table), ranges, kalbach](XssWords& w) {
    appendIncidentRanges(w, ranges);
    w.integer(static_cast<std::int64_t>(table.size()));
    for (const AtEnergy& t : table) w.real(t.energy * kMeVPerEv);
    const std::size_t locators = w.size();
    for (std::size_t k = 0; k < table.size(); ++k) reserveWord(w);
    for (std::size_t k = 0; k < table.size(); ++k) {
      const AtEnergy& t = table[k];
      w.setInteger(locators + k, w.nextPlace());
      appendDensity(w, t.density, static_cast<int>(t.nd));
      if (kalbach) {
        for (const double r : t.r) w.real(r);
        for (const double a : t.a) w.real(a);
        continue;
      }
      const std::size_t lc = w.size();
      for (std::size_t j = 0; j < t.cosines.size(); ++j) reserveWord(w);
      for (std::size_t j = 0; j < t.cosines.size(); ++j) {
        w.setInteger(lc + j, w.nextPlace());
        appendDensity(w, t.cosines[j]);
      }
    }
  };
  return law;
}

// MF 6 LAW 7 (f(mu, E') in the laboratory at each incident energy) as LAW 1 with tabulated
// angles (LANG 12), as the processing code writes it (law 61): at each outgoing energy of any
// cosine's table, the density of E' (f integrated over mu) and the cosines' density there
// (isotropic where f is zero at every cosine).
ProductDistribution energyThenAngle(const ProductDistribution& p) {
  ProductDistribution out = p;
  out.law = 1;
  out.lang = 12;
  out.lep = 2;
  out.continuum.clear();
  for (const LabAngleEnergyAtEnergy& at : p.labAngleEnergy) {
    std::vector<double> eout;
    for (const Tab1Record& f : at.cosines) eout.insert(eout.end(), f.x.begin(), f.x.end());
    std::sort(eout.begin(), eout.end());
    eout.erase(std::unique(eout.begin(), eout.end()), eout.end());
    const bool histogram = !at.cosineRanges.empty() && at.cosineRanges.front().law == 1;
    ContinuumAtEnergy c;
    c.energy = at.energy;
    c.na = 2 * static_cast<std::int32_t>(at.cosines.size());
    for (const double e : eout) {
      std::vector<double> row{0.0};
      double integral = 0;
      for (std::size_t j = 0; j < at.cosines.size(); ++j) {
        const double value = tab1Value(at.cosines[j], e);
        row.push_back(at.cosines[j].c2);
        row.push_back(value);
        if (j > 0) {
          const double width = at.cosines[j].c2 - at.cosines[j - 1].c2, previous = row[row.size() - 3];
          integral += histogram ? previous * width : 0.5 * (previous + value) * width;
        }
      }
      row[0] = integral;
      if (!(integral > 0)) row = {0.0, -1.0, 0.5, 1.0, 0.5};
      c.eout.push_back(e);
      c.b.push_back(std::move(row));
    }
    out.continuum.push_back(std::move(c));
  }
  return out;
}

// Law 3: (A + 1) / A |Q| and (A / (A + 1))^2; the outgoing energy in the centre of mass.
EnergyLaw levelLaw(double awr, double q, const CosineDistributions& cosines) {
  const physics::LevelScattering level = physics::levelScattering(awr, q);
  const auto muBar = cosines.densities.empty() ? std::function<double(double)>([](double) { return 0.0; })
                                               : piecewiseLinear(cosines.energies, cosines.meanCosines);
  EnergyLaw law;
  law.law = 3;
  law.write = [level](XssWords& w) {
    w.real(level.threshold * kMeVPerEv);
    w.real(level.ratio);
  };
  law.meanEnergy = [level, awr, muBar](double e) {
    return physics::labEnergyFromCentreOfMass(awr, e, physics::levelEnergyCentreOfMass(level, e), muBar(e));
  };
  return law;
}

// Law 66: NPSX, the total mass ratio, and the density of the fraction xi of the largest
// outgoing energy, sqrt(xi) (1 - xi)^(3 n / 2 - 4).
EnergyLaw phaseSpaceLaw(const ProductDistributionSection& s, const ProductDistribution& p, double q, double tolerance) {
  const int n = p.npsx;
  const double ap = p.apsx, awr = s.awr;
  const double power = 1.5 * n - 4;
  TabulatedDensity xi = tabulateDensity([power](double x) { return std::sqrt(x) * std::pow(std::max(1 - x, 0.0), power); },
                                        0.0, 1.0, tolerance, 32);
  EnergyLaw law;
  law.law = 66;
  law.write = [n, ap, xi](XssWords& w) {
    w.integer(n);
    w.real(ap);
    appendDensity(w, xi);
  };
  const double meanXi = densityMean(xi);
  law.meanEnergy = [ap, awr, q, meanXi](double e) {
    const double largest = (ap - 1) / ap * (awr / (awr + 1) * e + q);
    return largest > 0 ? meanXi * largest + e / ((awr + 1) * (awr + 1)) : 0.0;
  };
  return law;
}

ReactionEnergyLaws fromFile6(const SectionText& text, const AceMaterial& material, const ReactionId& r,
                             const EnergyOptions& options, const AngularOptions& angular) {
  const ProductDistributionSection s = readProductDistribution(material.file, text);
  ReactionEnergyLaws out;
  const auto neutron = std::find_if(s.products.begin(), s.products.end(), [](const ProductDistribution& p) { return isNeutron(p); });
  if (neutron == s.products.end()) return out;
  // The table's TYR counts one neutron product's yield: more than one is refused rather than
  // losing the others' neutrons.
  const auto neutrons = std::count_if(s.products.begin(), s.products.end(), [](const ProductDistribution& q) { return isNeutron(q); });
  if (neutrons > 1)
    unsupported(r, 6, "the section gives " + std::to_string(neutrons) + " neutron products; one is converted");
  const ProductDistribution& p = *neutron;
  out.centreOfMass = s.lct != 1;
  if (!p.yield.y.empty() &&
      std::any_of(p.yield.y.begin(), p.yield.y.end(), [&](double y) { return y != p.yield.y.front(); }))
    out.yield = p.yield;
  else if (!p.yield.y.empty() && p.yield.y.front() != 1)
    out.yield = p.yield;  // a constant multiplicity the MT does not imply is kept as its table too
  for (const ContinuumAtEnergy& at : p.continuum)
    if (at.eout.size() < 2)
      unsupported(r, 6, "the neutrons' spectrum at " + shortNumber(at.energy) + " eV has fewer than two outgoing energies");
  EnergyLaw law;
  switch (p.law) {
    case 1: law = continuumLaw(s, p, out.centreOfMass, options.tolerance); break;
    case 2:
    case 3: law = levelLaw(s.awr, r.q, reactionCosines(material, r.mt, angular)); break;
    case 6: law = phaseSpaceLaw(s, p, r.q, options.tolerance); break;
    case 7:
      out.centreOfMass = false;  // always in the laboratory
      law = continuumLaw(s, energyThenAngle(p), false, options.tolerance);
      break;
    default:
      unsupported(r, 6, "the neutron's LAW " + std::to_string(p.law) + " has no ACE law here");
  }
  const double low = p.yield.x.empty() ? 1e-5 : p.yield.x.front();
  const double high = p.yield.x.empty() ? options.highestEnergy : std::max(p.yield.x.back(), low);
  law.probability = constantProbability(low, high);
  out.laws.push_back(std::move(law));
  return out;
}

}  // namespace

EnergyLaw outgoingEnergiesLaw(const ProductDistribution& p) {
  std::vector<double> energies, means;
  std::vector<TabulatedDensity> densities;
  std::vector<std::size_t> lines;
  for (const ContinuumAtEnergy& at : p.continuum) {
    energies.push_back(at.energy);
    densities.push_back(continuumDensity(at, p.lep));
    lines.push_back(static_cast<std::size_t>(std::max(at.nd, 0)));
    const std::vector<double> noCosines(at.eout.size(), 0.0);
    means.push_back(continuumMeans(densities.back(), lines.back(), noCosines).first);
  }
  EnergyLaw law;
  law.law = 4;
  law.meanEnergy = piecewiseLinear(energies, means);
  law.write = [ranges = p.ranges, energies, densities, lines](XssWords& w) {
    appendSpectra(w, ranges, energies, densities, lines);
  };
  return law;
}

double ReactionEnergyLaws::yieldAt(double e) const {
  if (!yield) return 1;
  return valueWithin(*yield, e);
}

ReactionEnergyLaws reactionEnergyLaws(const AceMaterial& material, const ReactionId& r,
                                      const EnergyOptions& options, const AngularOptions& angular) {
  if (const SectionText* mf6 = material.section(6, r.mt)) return fromFile6(*mf6, material, r, options, angular);
  if (const SectionText* mf5 = material.section(5, r.mt)) return fromFile5(material.file, *mf5, r, options);
  ReactionEnergyLaws out;
  if (r.mt >= 51 && r.mt <= 90) {
    const CosineDistributions cosines = reactionCosines(material, r.mt, angular);
    out.centreOfMass = true;
    EnergyLaw law = levelLaw(material.awr, r.q, cosines);
    const double threshold = physics::levelScattering(material.awr, r.q).threshold;
    law.probability = constantProbability(std::max(threshold, 1e-5), options.highestEnergy);
    out.laws.push_back(std::move(law));
  }
  return out;
}

double meanOutgoingEnergy(const ReactionEnergyLaws& laws, double e) {
  double sum = 0;
  for (const EnergyLaw& law : laws.laws) {
    const double p = law.probability.x.empty() ? 1.0 : tab1Value(law.probability, std::clamp(e, law.probability.x.front(), law.probability.x.back()));
    sum += p * law.meanEnergy(e);
  }
  return sum;
}

}  // namespace xslibgen::ace
