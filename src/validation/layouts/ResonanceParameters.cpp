// MF 2 MT 151: the resonance parameters, isotope by isotope and range by range (LRU 0 the
// scattering radius alone, LRU 1 resolved: LRF 1-4 and 7, LRU 2 unresolved: LRF 1 with LFW 0
// or 1, and LRF 2).
#include <cmath>

#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

constexpr std::size_t kKeptEnergies = 1 << 16;
constexpr std::size_t kKeptChannelValues = 6 * 1024;

// LRF 1 and 2 (SLBW, MLBW) and LRF 3 (Reich-Moore): a LIST of six values a resonance for each l.
// A spin: 0 or above, a whole multiple of 1/2.
bool isSpin(double value) { return value >= 0 && 2 * value == std::floor(2 * value); }

// The target's spin and the scattering radius of a range [SPI AP ...]: above 0 where resonances
// are given, unless the radius is given by energy (NRO 1); a range of the radius alone (LRU 0)
// may have none.
void judgeSpinAndRadius(Reading& r, const ControlRecord& spins, const ControlRecord& range) {
  if (!isSpin(spins.c1))
    r.in.fault(spins.line, "SPI is " + realText(spins.c1) + "; a spin is 0 or above, in steps of 1/2");
  if (spins.c2 < 0)
    r.in.fault(spins.line, "AP is " + realText(spins.c2) + "; a scattering radius is 0 or above");
  else if (spins.c2 == 0 && range.n1 == 0 && range.l1 != 0)
    r.in.fault(spins.line, "AP is 0; the scattering radius of a range of resonances is above 0");
}

// A kept value of a list, judged; the first fault of its kind said once a list.
struct ListValues {
  Reading& r;
  const ListRecord& list;
  bool said = false;
  void atLeastZero(std::size_t k, const char* name, std::size_t resonance) {
    if (said || k >= list.values.size() || list.values[k] >= 0) return;
    said = true;
    r.in.fault(list.head.line, std::string(name) + " of resonance " + std::to_string(resonance + 1) + " is " +
                                   realText(list.values[k]) + "; a width is 0 or above");
  }
  void spin(std::size_t k, std::size_t resonance) {
    if (said || k >= list.values.size() || isSpin(std::abs(list.values[k]))) return;
    said = true;
    r.in.fault(list.head.line, "AJ of resonance " + std::to_string(resonance + 1) + " is " +
                                   realText(list.values[k]) + "; a spin is a whole multiple of 1/2");
  }
};

LayoutTask levelLists(Reading& r, const ControlRecord& range) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP (LAD) 0 NLS (NLSC)
  judgeSpinAndRadius(r, spins, range);
  if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
  // NLSC: the l values that make the elastic angular distribution converge, at least NLS.
  if (range.l2 == 3 && spins.n2 < spins.n1)
    r.in.fault(spins.line, "NLSC is " + std::to_string(spins.n2) + "; a Reich-Moore range has NLSC at least NLS = " +
                               std::to_string(spins.n1));
  for (std::int32_t l = 0; l < spins.n1; ++l) {
    const ListRecord levels = co_await r.in.list(kKeptEnergies);  // AWRI QX|APL L LRX 6*NRS NRS
    countIs(r, levels.head.line, "NPL", levels.head.n1, 6 * std::int64_t{levels.head.n2},
            "LRF " + std::to_string(range.l2) + " lists six values for each of its NRS = " +
                std::to_string(levels.head.n2) + " resonances");
    if (range.l2 == 3 && levels.head.c2 < 0)
      r.in.fault(levels.head.line, "APL is " + realText(levels.head.c2) + "; a radius is 0 or above");
    // [ER AJ GT GN GG GF] (LRF 1, 2) or [ER AJ GN GG GFA GFB] (LRF 3): the fission widths of
    // Reich-Moore are amplitudes, of either sign.
    ListValues values{r, levels};
    for (std::size_t k = 0; 6 * k + 5 < levels.values.size(); ++k) {
      values.spin(6 * k + 1, k);
      if (range.l2 == 3) {
        values.atLeastZero(6 * k + 3, "GG", k);
      } else {
        values.atLeastZero(6 * k + 3, "GN", k);
        values.atLeastZero(6 * k + 4, "GG", k);
      }
    }
  }
}

// An unresolved J value's average spacing and degrees of freedom.
void judgeAverages(Reading& r, std::int64_t line, double d, double amun, const std::string& where) {
  if (d <= 0) r.in.fault(line, "D is " + realText(d) + " " + where + "; a level spacing is above 0");
  if (amun < 1 || amun > 4)
    r.in.fault(line, "AMUN is " + realText(amun) + " " + where + "; the neutron width has 1 to 4 degrees of freedom");
}

LayoutTask adlerAdler(Reading& r) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP 0 0 NLS 0
  const ListRecord background = co_await r.in.list();  // AWRI 0 LI 0 6*NX NX
  countIs(r, background.head.line, "NPL", background.head.n1, 6 * std::int64_t{background.head.n2},
          "the Adler-Adler backgrounds have six values for each of NX = " + std::to_string(background.head.n2));
  if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
  for (std::int32_t l = 0; l < spins.n1; ++l) {
    const ControlRecord wave = co_await r.in.cont();  // 0 0 L 0 NJS 0
    if (!countFollows(r, wave.line, "NJS", wave.n1)) co_return;
    for (std::int32_t j = 0; j < wave.n1; ++j) {
      const ListRecord levels = co_await r.in.list();  // AJ 0 0 0 12*NLJ NLJ
      countIs(r, levels.head.line, "NPL", levels.head.n1, 12 * std::int64_t{levels.head.n2},
              "an Adler-Adler J list has twelve values for each of its NLJ = " + std::to_string(levels.head.n2) + " levels");
    }
  }
}

LayoutTask rMatrixLimited(Reading& r) {
  const ControlRecord head = co_await r.in.cont();  // SPI AP IFG KRM NJS KRL
  flagIn(r, head.line, "IFG", head.l1, {0, 1}, "an LRF 7 range");
  flagIn(r, head.line, "KRM", head.l2, {1, 2, 3, 4}, "an LRF 7 range");
  flagIn(r, head.line, "KRL", head.n2, {0, 1}, "an LRF 7 range");
  const ListRecord pairs = co_await r.in.list();  // 0 0 NPP 0 12*NPP 2*NPP
  countIs(r, pairs.head.line, "NPL", pairs.head.n1, 12 * std::int64_t{pairs.head.l1},
          "the particle-pair list has twelve values for each of NPP = " + std::to_string(pairs.head.l1));
  if (!countFollows(r, head.line, "NJS", head.n1)) co_return;
  for (std::int32_t j = 0; j < head.n1; ++j) {
    const ListRecord group = co_await r.in.list(kKeptChannelValues);  // AJ PJ KBK KPS 6*NCH NCH
    countIs(r, group.head.line, "NPL", group.head.n1, 6 * std::int64_t{group.head.n2},
            "a spin group lists six values for each of its NCH = " + std::to_string(group.head.n2) + " channels");
    const std::int64_t channels = group.head.n2;
    // Each channel [PPI L SCH BND APE APT] names one of the pairs.
    for (std::size_t c = 0; 6 * c < group.values.size(); ++c) {
      const double ppi = group.values[6 * c];
      if (ppi != std::floor(ppi) || ppi < 1 || ppi > pairs.head.l1) {
        r.in.fault(group.head.line, "channel " + std::to_string(c + 1) + " names particle pair " +
                                        realText(ppi) + "; there are NPP = " + std::to_string(pairs.head.l1));
        break;
      }
    }
    const ListRecord levels = co_await r.in.list();  // 0 0 0 NRS 6*NX NX
    const std::int64_t nrs = levels.head.l2, perLevel = (channels + 1 + 5) / 6;
    if (nrs > 0 || levels.head.n2 > 1)
      countIs(r, levels.head.line, "NX", levels.head.n2, nrs * perLevel,
              "NRS = " + std::to_string(nrs) + " resonances of NCH = " + std::to_string(channels) +
                  " channels take " + std::to_string(perLevel) + " line(s) each");
    countIs(r, levels.head.line, "NPL", levels.head.n1, 6 * std::int64_t{levels.head.n2},
            "the resonance list has six values for each of its NX = " + std::to_string(levels.head.n2) + " lines");
    // KBK channels' background R-matrices: [0 0 LCH LBK 0 0], then by LBK two TAB1 (1) or a
    // LIST [ED EU 0 0 NPL 0] of five (2) or three (3) values.
    for (std::int32_t b = 0; b < group.head.l1; ++b) {
      const ControlRecord background = co_await r.in.cont();
      if (!flagIn(r, background.line, "LBK", background.l2, {0, 1, 2, 3}, "a background R-matrix")) {
        r.in.stop();
        co_return;
      }
      if (background.l1 < 1 || background.l1 > channels)
        r.in.fault(background.line, "LCH is " + std::to_string(background.l1) + "; the spin group has NCH = " +
                                        std::to_string(channels) + " channels");
      if (background.l2 == 1) {
        co_await r.in.tab1({Laws::Plain, "energy"});
        co_await r.in.tab1({Laws::Plain, "energy"});
      } else if (background.l2 >= 2) {
        const ListRecord values = co_await r.in.list();  // ED EU 0 0 NPL 0
        countIs(r, values.head.line, "NPL", values.head.n1, background.l2 == 2 ? 5 : 3,
                background.l2 == 2 ? "SAMMY's background R-matrix (LBK 2) has five parameters"
                                   : "Froehner's background R-matrix (LBK 3) has three parameters");
      }
    }
    if (group.head.l2 > 0) {
      // Background phase shifts (KPS) follow, in a layout no evaluation is known to use; the
      // rest of the section is not followed.
      r.facts.notFollowed.insert("MF 2 LRF 7 background phase shift records (KPS)");
      r.in.stop();
      co_return;
    }
  }
}

LayoutTask unresolvedLfw0(Reading& r, const ControlRecord& range) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP LSSF 0 NLS 0
  flagIn(r, spins.line, "LSSF", spins.l1, {0, 1}, "an unresolved range");
  judgeSpinAndRadius(r, spins, range);
  if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
  for (std::int32_t l = 0; l < spins.n1; ++l) {
    const ListRecord widths = co_await r.in.list(kKeptChannelValues);  // AWRI 0 L 0 6*NJS NJS
    countIs(r, widths.head.line, "NPL", widths.head.n1, 6 * std::int64_t{widths.head.n2},
            "an LRF 1, LFW 0 range lists six values for each of its NJS = " + std::to_string(widths.head.n2) + " J values");
    // [D AJ AMUN GN0 GG 0] for each J.
    for (std::size_t j = 0; 6 * j + 5 < widths.values.size(); ++j)
      judgeAverages(r, widths.head.line, widths.values[6 * j], widths.values[6 * j + 2],
                    "for J value " + std::to_string(j + 1));
  }
}

LayoutTask unresolvedLfw1(Reading& r, const ControlRecord& range) {
  const ListRecord energies = co_await r.in.list(kKeptEnergies);  // SPI AP LSSF 0 NE NLS / ES
  flagIn(r, energies.head.line, "LSSF", energies.head.l1, {0, 1}, "an unresolved range");
  judgeSpinAndRadius(r, energies.head, range);
  risingAt(r, energies.head.line, energies.values, 0, 1, energies.values.size(), "fission-width energy");
  const std::int64_t ne = energies.head.n1;
  if (!countFollows(r, energies.head.line, "NLS", energies.head.n2)) co_return;
  for (std::int32_t l = 0; l < energies.head.n2; ++l) {
    const ControlRecord wave = co_await r.in.cont();  // AWRI 0 L 0 NJS 0
    if (!countFollows(r, wave.line, "NJS", wave.n1)) co_return;
    for (std::int32_t j = 0; j < wave.n1; ++j) {
      const ListRecord widths = co_await r.in.list(6);  // 0 0 L MUF NE+6 0 / D AJ AMUN GN0 GG 0
      countIs(r, widths.head.line, "NPL", widths.head.n1, ne + 6,
              "an LFW 1 J list has six values and the fission widths at the NE = " + std::to_string(ne) + " energies");
      if (widths.values.size() == 6)
        judgeAverages(r, widths.head.line, widths.values[0], widths.values[2], "for J value " + std::to_string(j + 1));
    }
  }
}

LayoutTask unresolvedLrf2(Reading& r, const ControlRecord& range) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP LSSF 0 NLS 0
  flagIn(r, spins.line, "LSSF", spins.l1, {0, 1}, "an unresolved range");
  judgeSpinAndRadius(r, spins, range);
  if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
  for (std::int32_t l = 0; l < spins.n1; ++l) {
    const ControlRecord wave = co_await r.in.cont();  // AWRI 0 L 0 NJS 0
    if (!countFollows(r, wave.line, "NJS", wave.n1)) co_return;
    for (std::int32_t j = 0; j < wave.n1; ++j) {
      const ListRecord widths = co_await r.in.list(kKeptEnergies);  // AJ 0 INT 0 6*NE+6 NE
      countIs(r, widths.head.line, "NPL", widths.head.n1, 6 * std::int64_t{widths.head.n2} + 6,
              "an LRF 2 J list has six values and six at each of its NE = " + std::to_string(widths.head.n2) + " energies");
      flagIn(r, widths.head.line, "INT", widths.head.l1, {1, 2, 3, 4, 5}, "an LRF 2 J list");
      risingAt(r, widths.head.line, widths.values, 6, 6, widths.values.size(), "unresolved energy");
      // [0 0 AMUX AMUN AMUG AMUF], then [ES D GX GN0 GG GF] at each energy: the first of
      // them, and any other whose spacing is not above 0.
      std::size_t at = 6;
      for (std::size_t k = 12; k + 5 < widths.values.size() && widths.values[at + 1] > 0; k += 6) at = k;
      if (at + 5 < widths.values.size())
        judgeAverages(r, widths.head.line, widths.values[at + 1], widths.values[3],
                      "at energy " + std::to_string(at / 6) + " of J value " + std::to_string(j + 1));
    }
  }
}

LayoutTask range(Reading& r, std::int32_t lfw, double& lastEnd, std::int32_t k) {
  const ControlRecord range = co_await r.in.cont();  // EL EH LRU LRF NRO NAPS
  if (range.c2 <= range.c1)
    r.in.fault(range.line, "the range's EH (" + realText(range.c2) + ") is not above its EL (" + realText(range.c1) + ")");
  if (k > 0 && range.c1 < lastEnd)
    r.in.fault(range.line, "range " + std::to_string(k + 1) + " begins at " + realText(range.c1) +
                               ", below the end of the range before (" + realText(lastEnd) + ")");
  lastEnd = range.c2;
  flagIn(r, range.line, "NRO", range.n1, {0, 1}, "a resonance range");
  // NAPS 2 takes the penetrabilities' radius from AP and the phase shifts' from AP(E): it
  // needs the radius by energy (NRO 1).
  if (flagIn(r, range.line, "NAPS", range.n2, {0, 1, 2}, "a resonance range") && range.n2 == 2 && range.n1 == 0)
    r.in.fault(range.line, "NAPS is 2 with NRO 0; NAPS 2 takes the phase shifts' radius from AP(E), given where NRO is 1");
  if (range.n1 == 1) co_await r.in.tab1({Laws::Plain, "energy"});  // AP(E)
  if (range.l1 == 1 || range.l1 == 2) {
    r.facts.resonanceParameters = true;
    if (r.facts.resonanceLine == 0) r.facts.resonanceLine = range.line;
  }
  switch (range.l1) {
    case 0: {
      const ControlRecord radius = co_await r.in.cont();  // SPI AP 0 0 NLS 0
      judgeSpinAndRadius(r, radius, range);
      countIs(r, radius.line, "NLS", radius.n1, 0, "an LRU 0 range gives the spin and radius alone");
      co_return;
    }
    case 1:
      switch (range.l2) {
        case 1:
        case 2:
        case 3: co_await levelLists(r, range); co_return;
        case 4: co_await adlerAdler(r); co_return;
        case 7: co_await rMatrixLimited(r); co_return;
        default:
          r.in.lose(range.line, flagText("LRF", range.l2, {1, 2, 3, 4, 7}, "a resolved range (LRU 1)"));
          co_return;
      }
    case 2:
      if (range.l2 == 2) {
        co_await unresolvedLrf2(r, range);
      } else if (range.l2 == 1) {
        if (!flagIn(r, range.line, "LFW", lfw, {0, 1}, "an LRF 1 unresolved range")) {
          r.in.stop();
          co_return;
        }
        if (lfw == 0)
          co_await unresolvedLfw0(r, range);
        else
          co_await unresolvedLfw1(r, range);
      } else {
        r.in.lose(range.line, flagText("LRF", range.l2, {1, 2}, "an unresolved range (LRU 2)"));
      }
      co_return;
    default:
      r.in.lose(range.line, flagText("LRU", range.l1, {0, 1, 2}, "a resonance range"));
  }
}

// MT 152 of a pointwise tape: the unresolved range's self-shielded cross sections, a LIST
// [TEMP 0 NREAC NSIGZ NW NUNR / the NSIGZ background cross sections, then at each of the NUNR
// energies the energy and NREAC values for each background].
LayoutTask selfShielding(Reading& r) {
  const ListRecord table = co_await r.in.list();
  const std::int64_t reactions = table.head.l1, backgrounds = table.head.l2, energies = table.head.n2;
  countIs(r, table.head.line, "NW", table.head.n1, backgrounds + energies * (1 + reactions * backgrounds),
          "NSIGZ = " + std::to_string(backgrounds) + " backgrounds and NUNR = " + std::to_string(energies) +
              " energies of NREAC = " + std::to_string(reactions) + " reactions give NSIGZ + NUNR (1 + NREAC NSIGZ) values");
}

}  // namespace

LayoutTask resonanceParameters(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NIS 0
  if (r.in.section().mt == 152) {
    co_await selfShielding(r);
    co_return;
  }
  if (r.in.section().mt != 151) {
    r.facts.notFollowed.insert("MF 2 MT " + std::to_string(r.in.section().mt));
    r.in.stop();
    co_return;
  }
  if (head.n1 < 1) {
    r.in.lose(head.line, "NIS is " + std::to_string(head.n1) + "; MF 2 gives one isotope at least");
    co_return;
  }
  for (std::int32_t i = 0; i < head.n1; ++i) {
    const ControlRecord isotope = co_await r.in.cont();  // ZAI ABN 0 LFW NER 0
    if (isotope.n1 < 1) {
      r.in.lose(isotope.line, "NER is " + std::to_string(isotope.n1) + "; an isotope has one energy range at least");
      co_return;
    }
    double lastEnd = 0;
    for (std::int32_t k = 0; k < isotope.n1; ++k) co_await range(r, isotope.l2, lastEnd, k);
  }
}

}  // namespace xslibgen::layouts
