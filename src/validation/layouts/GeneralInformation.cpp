// MF 1: section 451 (the material's description and directory), nu-bar (452 total, 455
// delayed, 456 prompt), the fission energy release (458) and the delayed photons (460).
#include <cmath>

#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

// A field that counts or numbers something: 0 or above.
bool atLeastZero(Reading& r, std::int64_t line, const char* name, std::int64_t value) {
  if (value >= 0) return true;
  r.in.fault(line, std::string(name) + " is " + std::to_string(value) + "; section 451 has it 0 or above");
  return false;
}

// Section 451's third record, [AWI EMAX LREL 0 NSUB NVER]: NSUB = 10 IPART + ITYPE, the
// projectile's mass AWI (1 for neutrons), EMAX where the sublibrary has incident energies.
void judgeSublibrary(Reading& r, const ControlRecord& library) {
  const std::int32_t nsub = library.n1, itype = nsub % 10, ipart = nsub / 10;
  if (nsub < 0 || itype == 7 || itype == 8) {
    r.in.fault(library.line, "NSUB is " + std::to_string(nsub) +
                                 "; NSUB is 10 IPART + ITYPE, ITYPE 0-6 or 9");
    return;
  }
  if (library.c1 < 0) r.in.fault(library.line, "AWI is " + realText(library.c1) + "; a mass ratio is 0 or above");
  if (ipart == 1 && std::abs(library.c1 - 1) > 1e-3)
    r.in.fault(library.line, "AWI is " + realText(library.c1) + "; the projectile of NSUB " +
                                 std::to_string(nsub) + " is the neutron, AWI 1");
  // Incident-particle and photo- or electro-atomic data reach an upper incident energy. Thermal
  // scattering laws (ITYPE 2) are given by alpha and beta, not by energy: the code that makes
  // them writes EMAX 0, as the distributed thermal files keep it.
  if ((itype == 0 || itype == 3) && library.c2 <= 0)
    r.in.fault(library.line, "EMAX is " + realText(library.c2) + "; the data of NSUB " + std::to_string(nsub) +
                                 " reach an upper energy above 0");
  atLeastZero(r, library.line, "LREL", library.l1);
  atLeastZero(r, library.line, "NVER", library.n2);
}

LayoutTask description(Reading& r) {
  const ControlRecord head = co_await r.in.cont();  // ZA AWR LRP LFI NLIB NMOD
  if (head.n1 == -1 || head.n1 == -11) {
    // A groupwise material, as a processing code writes it: group averages (GENDF, [ZA AWR 0
    // NZ -1 NTW]) or their covariances (N1 -11).
    r.facts.groupwise = true;
    r.facts.notFollowed.insert(head.n1 == -1 ? "groupwise (GENDF) materials" : "groupwise covariance materials (N1 -11)");
    r.in.stop();
    co_return;
  }
  r.facts.descriptiveRead = true;
  r.facts.za = head.c1;
  r.facts.awr = head.c2;
  r.facts.lrp = head.l1;
  r.facts.lfi = head.l2;
  r.facts.descriptiveLine = head.line;
  flagIn(r, head.line, "LRP", head.l1, {-1, 0, 1, 2}, "section 451");
  flagIn(r, head.line, "LFI", head.l2, {0, 1}, "section 451");
  if (head.c1 < 1) r.in.fault(head.line, "ZA is " + realText(head.c1) + "; ZA = 1000 Z + A is at least 1");
  if (head.c2 <= 0) r.in.fault(head.line, "AWR is " + realText(head.c2) + "; a mass ratio is above 0");
  atLeastZero(r, head.line, "NLIB", head.n1);
  atLeastZero(r, head.line, "NMOD", head.n2);
  const ControlRecord state = co_await r.in.cont();  // ELIS STA LIS LISO 0 NFOR
  if (state.c1 < 0) r.in.fault(state.line, "ELIS is " + realText(state.c1) + "; an excitation energy is 0 or above");
  if (state.c2 != 0 && state.c2 != 1)
    r.in.fault(state.line, "STA is " + realText(state.c2) + "; a target is stable (0) or not (1)");
  if (atLeastZero(r, state.line, "LIS", state.l1) && atLeastZero(r, state.line, "LISO", state.l2) &&
      state.l2 > state.l1)
    r.in.fault(state.line, "LISO is " + std::to_string(state.l2) + ", above LIS " + std::to_string(state.l1) +
                               "; an isomer's number is at most its level's");
  countIs(r, state.line, "NFOR", state.n2, 6, "an ENDF-6 material has NFOR 6");
  const ControlRecord library = co_await r.in.cont();  // AWI EMAX LREL 0 NSUB NVER
  r.facts.nsub = library.n1;
  judgeSublibrary(r, library);
  const ControlRecord counts = co_await r.in.cont();   // TEMP 0 LDRV 0 NWD NXC
  if (counts.c1 < 0) r.in.fault(counts.line, "TEMP is " + realText(counts.c1) + "; a temperature is 0 K or above");
  atLeastZero(r, counts.line, "LDRV", counts.l1);
  if (!countFollows(r, counts.line, "NWD", counts.n1) ||
      !countFollows(r, counts.line, "NXC", counts.n2))
    co_return;
  for (std::int32_t k = 0; k < counts.n1; ++k) co_await r.in.text();
  for (std::int32_t k = 0; k < counts.n2; ++k) {
    const ControlRecord entry = co_await r.in.cont();  // blank blank MF MT NC MOD
    r.facts.listed.insert({entry.l1, entry.l2});
  }
}

// Nu-bar as polynomial coefficients (LNU 1) or a table (LNU 2).
LayoutTask multiplicity(Reading& r, const ControlRecord& head) {
  if (!flagIn(r, head.line, "LNU", head.l2, {1, 2}, sectionName(1, r.in.section().mt))) {
    r.in.stop();
    co_return;
  }
  if (head.l2 == 1)
    co_await r.in.list();
  else
    co_await r.in.tab1({Laws::Plain, "energy"});
}

LayoutTask nuBar(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);
  co_await multiplicity(r, head);
}

LayoutTask delayedNuBar(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LDG LNU 0 0
  if (!flagIn(r, head.line, "LDG", head.l1, {0, 1}, "section 455")) co_return;
  if (head.l1 == 0) {
    co_await r.in.list();  // the decay constants of the precursor families
  } else {
    const TabulatedRecord energies = co_await r.in.tab2();
    double before = 0;
    for (std::int32_t k = 0; k < energies.head.n2; ++k) {
      const ListRecord family = co_await r.in.list();  // 0 E 0 0 NNF*2 0 / lambda alpha
      if (family.head.n1 % 2 != 0)
        r.in.fault(family.head.line, "NPL is " + std::to_string(family.head.n1) +
                                         "; LDG 1 lists a pair (lambda, alpha) for each family");
      if (k > 0 && family.head.c2 < before)
        r.in.fault(family.head.line, "incident energy " + std::to_string(k + 1) + " of the TAB2 record is below the one before");
      before = family.head.c2;
    }
  }
  co_await multiplicity(r, head);
}

LayoutTask energyRelease(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 LFC 0 NFC
  const ListRecord terms = co_await r.in.list();  // 0 0 0 NPLY 18(NPLY+1) 9(NPLY+1)
  const std::int64_t nply = terms.head.l2;
  countIs(r, terms.head.line, "NPL", terms.head.n1, 18 * (nply + 1),
          "the energy release of NPLY = " + std::to_string(nply) + " has 18 (NPLY + 1) values");
  countIs(r, terms.head.line, "N2", terms.head.n2, 9 * (nply + 1),
          "the energy release of NPLY = " + std::to_string(nply) + " has 9 (NPLY + 1) terms");
  if (!flagIn(r, head.line, "LFC", head.l2, {0, 1}, "section 458")) co_return;
  if (head.l2 == 1) {
    if (!countFollows(r, head.line, "NFC", head.n2)) co_return;
    for (std::int32_t k = 0; k < head.n2; ++k) co_await r.in.tab1({Laws::Plain, "energy"});
  }
}

LayoutTask delayedPhotons(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LO 0 NG 0
  if (!flagIn(r, head.line, "LO", head.l1, {1, 2}, "section 460")) co_return;
  // LO 1: the NG photon spectra's TAB1 records by time; LO 2: a LIST of the decay constants.
  if (head.l1 == 1) {
    if (!countFollows(r, head.line, "NG", head.n1)) co_return;
    for (std::int32_t k = 0; k < head.n1; ++k) co_await r.in.tab1({Laws::Plain, "time"});
  } else {
    co_await r.in.list();
  }
}

}  // namespace

LayoutTask generalInformation(Reading& r) {
  switch (r.in.section().mt) {
    case 451: return description(r);
    case 452:
    case 456: return nuBar(r);
    case 455: return delayedNuBar(r);
    case 458: return energyRelease(r);
    case 460: return delayedPhotons(r);
    default: break;
  }
  r.facts.notFollowed.insert("MF 1 MT " + std::to_string(r.in.section().mt));
  return LayoutTask::none();
}

}  // namespace xslibgen::layouts
