// MF 7: thermal neutron scattering. MT 2, elastic: coherent (LTHR 1, the structure factor
// at T0 and a LIST of it at each other temperature), incoherent (LTHR 2, the bound cross section
// and the Debye-Waller integral by temperature), or both (LTHR 3). MT 4, inelastic: the
// scatterers' constants B, S(alpha, beta) as a TAB1 over alpha for each beta of a TAB2 (with a
// LIST for each further temperature), then the effective temperatures of the principal
// scatterer and of each other one in the short-collision-time approximation.
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

constexpr std::size_t kKeptConstants = 6 * 64;

// A TAB1 at the first temperature, then a LIST at each of the LT further ones.
LayoutTask byTemperature(Reading& r, const char* xName) {
  const TabulatedRecord first = co_await r.in.tab1({Laws::Plain, xName});
  if (!countFollows(r, first.head.line, "LT", first.head.l1)) co_return;
  for (std::int32_t t = 0; t < first.head.l1; ++t) {
    const ListRecord further = co_await r.in.list();
    countIs(r, further.head.line, "NP", further.head.n1, first.head.n2,
            "a further temperature's LIST has the first one's NP values");
  }
}

LayoutTask elastic(Reading& r, const ControlRecord& head) {
  const std::int32_t lthr = head.l1;
  if (!flagIn(r, head.line, "LTHR", lthr, {1, 2, 3}, "MF 7 MT 2")) {
    r.in.stop();
    co_return;
  }
  if (lthr != 2) co_await byTemperature(r, "energy");
  if (lthr != 1) co_await r.in.tab1({Laws::Plain, "temperature"});
}

LayoutTask inelastic(Reading& r) {
  const ListRecord constants = co_await r.in.list(kKeptConstants);  // 0 0 LLN 0 NI NS / B
  const std::int64_t ns = constants.head.n2;
  countIs(r, constants.head.line, "NI", constants.head.n1, 6 * (ns + 1),
          "the constants of NS = " + std::to_string(ns) + " further scatterers are 6 (NS + 1)");
  const TabulatedRecord betas = co_await r.in.tab2();  // 0 0 0 0 NR NB
  double before = 0;
  for (std::int32_t b = 0; b < betas.head.n2; ++b) {
    const TabulatedRecord first = co_await r.in.tab1({Laws::Plain, "alpha"});  // T0 beta LT 0
    if (b > 0 && first.head.c2 < before)
      r.in.fault(first.head.line, "beta " + std::to_string(b + 1) + " is below the one before");
    before = first.head.c2;
    if (!countFollows(r, first.head.line, "LT", first.head.l1)) co_return;
    for (std::int32_t t = 0; t < first.head.l1; ++t) {
      const ListRecord further = co_await r.in.list();
      countIs(r, further.head.line, "NP", further.head.n1, first.head.n2,
              "a further temperature's LIST has the first one's NP values");
    }
  }
  // The effective temperatures: the principal scatterer's, then each further one's whose
  // a_0 (B(7), B(13), ...) is 0 (taken in the short-collision-time approximation).
  co_await r.in.tab1({Laws::Plain, "temperature"});
  for (std::int64_t k = 1; k <= ns; ++k) {
    const std::size_t at = static_cast<std::size_t>(6 * k);
    if (at < constants.values.size() && constants.values[at] == 0)
      co_await r.in.tab1({Laws::Plain, "temperature"});
  }
}

}  // namespace

LayoutTask thermalScattering(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);
  switch (r.in.section().mt) {
    case 2: co_await elastic(r, head); break;
    case 4: co_await inelastic(r); break;
    default:
      r.facts.notFollowed.insert("MF 7 MT " + std::to_string(r.in.section().mt));
      r.in.stop();
  }
}

}  // namespace xslibgen::layouts
