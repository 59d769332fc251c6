// MF 1: section 451 (the material's description and directory), nu-bar (452 total, 455
// delayed, 456 prompt), the fission energy release (458) and the delayed photons (460).
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

LayoutTask description(Reading& r) {
  const ControlRecord head = co_await r.in.cont();  // ZA AWR LRP LFI NLIB NMOD
  if (head.n1 == -1) {
    // A groupwise (GENDF) material, as a processing code writes it: [ZA AWR 0 NZ -1 NTW].
    r.facts.groupwise = true;
    r.facts.notFollowed.insert("groupwise (GENDF) materials");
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
  co_await r.in.cont();                                // ELIS STA LIS LISO 0 NFOR
  const ControlRecord library = co_await r.in.cont();  // AWI EMAX LREL 0 NSUB NVER
  r.facts.nsub = library.n1;
  const ControlRecord counts = co_await r.in.cont();   // TEMP 0 LDRV 0 NWD NXC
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
  if (head.l1 == 1) {
    if (!countFollows(r, head.line, "NG", head.n1)) co_return;
    for (std::int32_t k = 0; k < head.n1; ++k) co_await r.in.tab1({Laws::Plain, "time"});
  }
  co_await r.in.list();  // the decay constants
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
