// MF 12 and 13 (photon multiplicities and production cross sections), 14 (their angular
// distributions), 15 (their continuum spectra), 28 (atomic relaxation).
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

// NK photon tables, after a table of their sum where there are more than one.
LayoutTask photonTables(Reading& r, std::int32_t nk) {
  std::int64_t continuumLine = 0;
  if (nk > 1) co_await r.in.tab1({Laws::Plain, "energy"});
  for (std::int32_t k = 0; k < nk; ++k) {
    const TabulatedRecord photon = co_await r.in.tab1({Laws::Plain, "energy"});  // EG ES LP LF
    flagIn(r, photon.head.line, "LP", photon.head.l1, {0, 1, 2}, "a photon table");
    // A processed material (LRP 2) may give the photons' summed yield alone, as one table of
    // EG 0 and LF 0 (what a processing code's reconstruction writes).
    const bool summed = r.facts.lrp == 2 && nk == 1 && photon.head.l2 == 0 && photon.head.c1 == 0;
    if (!summed) flagIn(r, photon.head.line, "LF", photon.head.l2, {1, 2}, "a photon table");
    // LF 1: a continuum, whose spectrum MF 15 of the MT gives (a pointwise tape leaves it out).
    if (photon.head.l2 == 1 && r.facts.lrp != 2 && continuumLine == 0) continuumLine = photon.head.line;
  }
  if (continuumLine > 0) r.facts.named.push_back({15, r.in.section().mt, continuumLine, "LF 1 (a photon continuum)"});
}

}  // namespace

LayoutTask photonMultiplicity(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LO (LG) NK|NS 0
  const bool yields = r.in.section().mf == 12;
  if (!countFollows(r, head.line, yields ? (head.l1 == 2 ? "NS" : "NK") : "NK", head.n1)) co_return;
  if (yields && head.l1 == 2) {  // transition probabilities
    flagIn(r, head.line, "LG", head.l2, {1, 2}, "MF 12 LO 2");
    const ListRecord transitions = co_await r.in.list();  // ES 0 LP 0 (LG+1)*NT NT
    countIs(r, transitions.head.line, "NPL", transitions.head.n1,
            std::int64_t{head.l2 + 1} * transitions.head.n2,
            "LG = " + std::to_string(head.l2) + " gives LG + 1 values for each of NT = " +
                std::to_string(transitions.head.n2) + " transitions");
    co_return;
  }
  if (yields && !flagIn(r, head.line, "LO", head.l1, {1, 2}, "MF 12")) {
    r.in.stop();
    co_return;
  }
  co_await photonTables(r, head.n1);
}

LayoutTask photonAngularDistribution(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LI LTT NK NI
  if (!flagIn(r, head.line, "LI", head.l1, {0, 1}, "MF 14") || head.l1 == 1) co_return;
  if (!countFollows(r, head.line, "NK", head.n1) || !countFollows(r, head.line, "NI", head.n2))
    co_return;
  for (std::int32_t k = 0; k < head.n2; ++k) co_await r.in.cont();  // EG ES 0 0 0 0: isotropic
  if (!flagIn(r, head.line, "LTT", head.l2, {1, 2}, "MF 14 with LI 0")) {
    r.in.stop();
    co_return;
  }
  for (std::int32_t k = head.n2; k < head.n1; ++k) {
    const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);  // EG ES 0 0 NR NE
    for (std::int32_t e = 0; e < energies.head.n2; ++e) {
      if (head.l2 == 1)
        co_await r.in.list();  // 0 E 0 0 NL 0
      else
        co_await r.in.tab1({Laws::Plain, "cosine"});
    }
  }
}

LayoutTask photonEnergyDistribution(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NC 0
  if (!countFollows(r, head.line, "NC", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    const TabulatedRecord probability = co_await r.in.tab1({Laws::Plain, "energy"});  // 0 0 0 LF
    if (!flagIn(r, probability.head.line, "LF", probability.head.l2, {1}, "MF 15")) {
      r.in.stop();
      co_return;
    }
    const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
    for (std::int32_t e = 0; e < energies.head.n2; ++e) co_await r.in.tab1({Laws::Plain, "photon energy"});
  }
}

LayoutTask atomicRelaxation(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NSS 0
  if (!countFollows(r, head.line, "NSS", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    const ListRecord shell = co_await r.in.list();  // SUBI 0 0 0 6*(NTR+1) NTR
    countIs(r, shell.head.line, "NPL", shell.head.n1, 6 * (std::int64_t{shell.head.n2} + 1),
            "a subshell of NTR = " + std::to_string(shell.head.n2) + " transitions has 6 (NTR + 1) values");
  }
}

}  // namespace xslibgen::layouts
