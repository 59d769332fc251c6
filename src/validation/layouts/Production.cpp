// MF 8 (decay data, fission product yields, radioactive products), MF 9 and 10 (their
// multiplicities and production cross sections).
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

LayoutTask fissionYields(Reading& r, const ControlRecord& head) {
  const std::int32_t energies = head.l1;  // LE + 1
  if (!countFollows(r, head.line, "LE + 1", energies)) co_return;
  double before = 0;
  for (std::int32_t k = 0; k < energies; ++k) {
    const ListRecord yields = co_await r.in.list();  // E 0 LE|I 0 4*NFP NFP
    countIs(r, yields.head.line, "NPL", yields.head.n1, 4 * std::int64_t{yields.head.n2},
            "a yield list has four values for each of its NFP = " + std::to_string(yields.head.n2) + " products");
    if (k > 0 && yields.head.c1 < before)
      r.in.fault(yields.head.line, "yield energy " + std::to_string(k + 1) + " is below the one before");
    before = yields.head.c1;
  }
}

LayoutTask decay(Reading& r, const ControlRecord& head) {
  const ListRecord halfLife = co_await r.in.list();  // T1/2 dT 0 0 2*NC NC
  countIs(r, halfLife.head.line, "NPL", halfLife.head.n1, 2 * std::int64_t{halfLife.head.n2},
          "the decay energies are NC = " + std::to_string(halfLife.head.n2) + " pairs");
  const ListRecord modes = co_await r.in.list();  // SPI PAR 0 0 6*NDK NDK
  countIs(r, modes.head.line, "NPL", modes.head.n1, 6 * std::int64_t{std::max(modes.head.n2, 1)},
          "the decay modes are NDK = " + std::to_string(modes.head.n2) + " rows of six");
  if (!countFollows(r, head.line, "NSP", head.n2)) co_return;
  for (std::int32_t s = 0; s < head.n2; ++s) {
    const ListRecord spectrum = co_await r.in.list();  // 0 STYP LCON 0 6 NER
    const std::int32_t lcon = spectrum.head.l1, ner = spectrum.head.n2;
    if (!flagIn(r, spectrum.head.line, "LCON", lcon, {0, 1, 2}, "a decay spectrum")) {
      r.in.stop();
      co_return;
    }
    if (lcon != 1) {
      if (!countFollows(r, spectrum.head.line, "NER", ner)) co_return;
      for (std::int32_t k = 0; k < ner; ++k) co_await r.in.list();  // ER dER 0 0 NT 0
    }
    if (lcon != 0) {
      const TabulatedRecord continuum = co_await r.in.tab1({Laws::Plain, "energy"});  // RTYP 0 0 LCOV
      if (continuum.head.l2 != 0) co_await r.in.list();  // its covariances
    }
  }
}

LayoutTask products(Reading& r, const ControlRecord& head) {
  if (!countFollows(r, head.line, "NS", head.n1)) co_return;
  if (!flagIn(r, head.line, "NO", head.n2, {0, 1}, "MF 8")) {
    r.in.stop();
    co_return;
  }
  for (std::int32_t k = 0; k < head.n1; ++k) {
    // ZAP ELFS LMF LFS 0 0 (NO 1), or ZAP ELFS LMF LFS 6*ND 0 / the ND decay modes [HL RTYP ZAN
    // BR END CT] (NO 0); older tapes give the product's MAT (MATP) in N2, a field ENDF-6 no
    // longer has.
    ControlRecord product;
    if (head.n2 == 1) {
      product = co_await r.in.cont();
    } else {
      const ListRecord chain = co_await r.in.list();
      product = chain.head;
      if (chain.head.n1 % 6 != 0)
        r.in.fault(chain.head.line, "NPL is " + std::to_string(chain.head.n1) +
                                        "; a product's decay modes are six values each");
    }
    if (product.n2 != 0) r.facts.obsolete.insert("MATP (N2) in MF 8");
    // LMF: the file that gives the product's yield or cross section.
    if (flagIn(r, product.line, "LMF", product.l1, {3, 6, 9, 10}, "an MF 8 product"))
      r.facts.named.push_back({product.l1, r.in.section().mt, product.line,
                               "LMF " + std::to_string(product.l1) + " of product " + realText(product.c1)});
  }
}

}  // namespace

LayoutTask decayAndProduction(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);
  switch (r.in.section().mt) {
    case 454:
    case 459: co_await fissionYields(r, head); break;
    case 457: co_await decay(r, head); break;
    default: co_await products(r, head); break;
  }
}

LayoutTask productionCrossSection(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR LIS 0 NS 0
  if (!countFollows(r, head.line, "NS", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) co_await r.in.tab1({Laws::Plain, "energy"});  // QM QI IZAP LFS
}

}  // namespace xslibgen::layouts
