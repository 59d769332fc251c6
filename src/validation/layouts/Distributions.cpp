// MF 3 (and the like-shaped MF 23 and 27), MF 4, 5, 6 (and 26): cross sections, angular and
// energy distributions, and the distributions of the products.
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

// The NE records a TAB2 introduces, their C2 (the incident energy) not decreasing.
struct IncidentEnergies {
  Reading& r;
  std::int32_t seen = 0;
  double last = 0;
  bool said = false;
  void take(const ControlRecord& record) {
    if (seen > 0 && record.c2 < last && !said) {
      said = true;
      r.in.fault(record.line, "incident energy " + std::to_string(seen + 1) + " (" + realText(record.c2) +
                                  ") is below the one before");
    }
    last = record.c2;
    ++seen;
  }
};

// MF 4's records at each incident energy, [T E LT 0 NL 0] or [T E LT 0 NR NP]: LT, the flag
// of a temperature dependence, is 0 in ENDF-6 (the processing codes refuse any other).
void temperatureFlag(Reading& r, const ControlRecord& record) {
  flagIn(r, record.line, "LT", record.l1, {0}, "an MF 4 distribution");
}

LayoutTask legendreLists(Reading& r, std::int32_t ne) {
  IncidentEnergies energies{r};
  for (std::int32_t k = 0; k < ne; ++k) {
    const ControlRecord head = (co_await r.in.list()).head;
    energies.take(head);
    temperatureFlag(r, head);
  }
}

LayoutTask tables(Reading& r, std::int32_t ne, const char* xName) {
  IncidentEnergies energies{r};
  for (std::int32_t k = 0; k < ne; ++k) {
    const ControlRecord head = (co_await r.in.tab1({Laws::Plain, xName})).head;
    energies.take(head);
    temperatureFlag(r, head);
  }
}

LayoutTask angularTables(Reading& r, std::int32_t ltt) {
  if (ltt == 1 || ltt == 3) {
    const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
    co_await legendreLists(r, energies.head.n2);
  }
  if (ltt == 2 || ltt == 3) {
    const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
    co_await tables(r, energies.head.n2, "cosine");
  }
}

}  // namespace

LayoutTask crossSection(Reading& r, PointSink* sink) {
  ControlRecord head;
  co_await sectionHead(r, head, r.in.section().mf == 3);
  // A charged projectile (NSUB 10 IPART, IPART 1001 and above) may interpolate by law 6.
  const bool charged = r.in.section().mf == 3 && r.facts.nsub % 10 == 0 && r.facts.nsub / 10 > 1000;
  const TabulatedRecord table =
      co_await r.in.tab1({charged ? Laws::ChargedParticleCrossSection : Laws::Plain, "energy", 0, sink});
  flagIn(r, table.head.line, "L1", table.head.l1, {0},
         "the TAB1 record of MF " + std::to_string(r.in.section().mf));
}

LayoutTask angularDistribution(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LVT LTT 0 0
  // 0 AWR LI LCT NK NM: NM, the highest Legendre order, is a count of nothing that follows
  // (LTT 3 tapes give it); the transformation matrix of NK values follows only where LVT is 1.
  const ControlRecord frame = co_await r.in.cont();
  if (head.l1 == 1) {
    co_await r.in.list();
    r.facts.obsolete.insert("LVT 1 and its transformation matrix in MF 4");
  }
  const std::int32_t ltt = head.l2, li = frame.l1;
  flagIn(r, head.line, "LVT", head.l1, {0, 1}, "MF 4");
  if (!flagIn(r, head.line, "LTT", ltt, {0, 1, 2, 3}, "MF 4")) {
    r.in.stop();
    co_return;
  }
  flagIn(r, frame.line, "LI", li, {0, 1}, "MF 4");
  if (li == 0) flagIn(r, frame.line, "LCT", frame.l2, {1, 2}, "MF 4");
  if ((li == 1) != (ltt == 0))
    r.in.fault(frame.line, "LI is " + std::to_string(li) + " with LTT " + std::to_string(ltt) +
                               "; MF 4 has LI 1 (isotropic) exactly where LTT is 0");
  co_await angularTables(r, ltt);
}

LayoutTask energyDistribution(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NK 0
  if (!countFollows(r, head.line, "NK", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    const TabulatedRecord probability = co_await r.in.tab1({Laws::Plain, "energy"});  // U 0 0 LF
    switch (probability.head.l2) {
      case 1: {
        const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
        co_await tables(r, energies.head.n2, "outgoing energy");
        break;
      }
      case 5:
      case 11:
        co_await r.in.tab1({Laws::Plain, "energy"});
        co_await r.in.tab1({Laws::Plain, probability.head.l2 == 5 ? "x" : "energy"});
        break;
      case 7:
      case 9:
      case 12: co_await r.in.tab1({Laws::Plain, "energy"}); break;
      default:
        r.in.lose(probability.head.line,
                  flagText("LF", probability.head.l2, {1, 5, 7, 9, 11, 12}, "MF 5"));
        co_return;
    }
  }
}

namespace {

LayoutTask continuumLists(Reading& r, std::int32_t ne) {
  IncidentEnergies energies{r};
  for (std::int32_t k = 0; k < ne; ++k) {
    const ListRecord list = co_await r.in.list();  // 0 E ND NA NW NEP
    energies.take(list.head);
    countIs(r, list.head.line, "NW", list.head.n1, std::int64_t{list.head.n2} * (list.head.l2 + 2),
            "a LAW 1 list of NEP = " + std::to_string(list.head.n2) + " energies and NA = " +
                std::to_string(list.head.l2) + " has NEP (NA + 2) values");
  }
}

// MT 221-250 hold the thermal scattering a processing code adds to a pointwise tape.
bool thermalOfAProcessingCode(std::int32_t mt) { return mt >= 221 && mt <= 250; }

LayoutTask twoBodyLists(Reading& r, std::int32_t ne) {
  IncidentEnergies energies{r};
  for (std::int32_t k = 0; k < ne; ++k) {
    const ListRecord list = co_await r.in.list();  // 0 E LANG 0 NW NL
    energies.take(list.head);
    // LANG 0 Legendre coefficients; 12 and 14 (and the other tabulated laws 11-15) pairs of
    // cosine and probability.
    if (!flagIn(r, list.head.line, "LANG", list.head.l1, {0, 11, 12, 13, 14, 15}, "a LAW 2 list")) continue;
    const std::int64_t nl = list.head.n2;
    countIs(r, list.head.line, "NW", list.head.n1, list.head.l1 == 0 ? nl : 2 * nl,
            list.head.l1 == 0 ? "a LAW 2 Legendre list has NL values"
                              : "a LAW 2 tabulated list has NL pairs");
  }
}

LayoutTask laboratoryTables(Reading& r, std::int32_t ne) {
  IncidentEnergies energies{r};
  for (std::int32_t k = 0; k < ne; ++k) {
    const TabulatedRecord cosines = co_await r.in.tab2(Laws::BetweenIncidentEnergies);  // 0 E 0 0 NRM NMU
    energies.take(cosines.head);
    co_await tables(r, cosines.head.n2, "outgoing energy");
  }
}

}  // namespace

LayoutTask productDistribution(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR JP LCT NK 0
  const bool photoAtomic = r.in.section().mf == 26;
  if (!photoAtomic) flagIn(r, head.line, "LCT", head.l2, {0, 1, 2, 3, 4}, "MF 6");
  if (!countFollows(r, head.line, "NK", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    const TabulatedRecord yield = co_await r.in.tab1({Laws::Plain, "energy"});  // ZAP AWP LIP LAW
    const std::int32_t law = yield.head.l2;
    switch (law) {
      case 0:
      case 3:
      case 4: break;
      case 1: {
        const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);  // 0 0 LANG LEP
        if (energies.head.l1 == 3 && thermalOfAProcessingCode(r.in.section().mt)) {
          // A processing code's incoherent thermal scattering (MT 221-250): LANG 3, its NA
          // equally probable cosines counted in NW but not in NA; no ENDF-6 layout.
          r.facts.notFollowed.insert("MF 6 LAW 1 LANG 3 (a processing code's thermal scattering)");
          r.in.stop();
          co_return;
        }
        flagIn(r, energies.head.line, "LANG", energies.head.l1, {1, 2, 11, 12, 13, 14, 15}, "a LAW 1 subsection");
        flagIn(r, energies.head.line, "LEP", energies.head.l2, {1, 2}, "a LAW 1 subsection");
        co_await continuumLists(r, energies.head.n2);
        break;
      }
      case 2: {
        const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
        co_await twoBodyLists(r, energies.head.n2);
        break;
      }
      case 5: {
        const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);  // SPI 0 LIDP 0
        IncidentEnergies rising{r};
        for (std::int32_t e = 0; e < energies.head.n2; ++e) rising.take((co_await r.in.list()).head);
        break;
      }
      case 6: co_await r.in.cont(); break;  // APSX 0 0 0 0 NPSX
      case 7: {
        const TabulatedRecord energies = co_await r.in.tab2(Laws::BetweenIncidentEnergies);
        co_await laboratoryTables(r, energies.head.n2);
        break;
      }
      case 8:
        if (photoAtomic) {
          co_await r.in.tab1({Laws::Plain, "energy"});  // the energy transfer
          break;
        }
        [[fallthrough]];
      default:
        r.in.lose(yield.head.line, flagText("LAW", law, {0, 1, 2, 3, 4, 5, 6, 7}, "MF 6"));
        co_return;
    }
  }
}

}  // namespace xslibgen::layouts
