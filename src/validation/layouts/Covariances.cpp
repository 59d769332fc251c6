// The covariance files: MF 31 and 33 (of nu-bar and cross sections), 40 (of production cross
// sections), 34 (of angular distributions), 35 (of energy spectra) and 32 (of resonance
// parameters).
#include "validation/layouts/LayoutSteps.hpp"

namespace xslibgen::layouts {
namespace {

// The cap on what energiesOf answers, 1048576 values, however large the NE or NT on the tape.
constexpr std::size_t kKept = 1 << 20;

// The values of an LB list [0 0 LS|LT LB NT NE] that its energies are among: the pairs of LB
// 0-4 and 8, the NE energies of LB 5 (and MF 35's LB 7), the row and column energies of LB 6.
std::size_t energiesOf(const ControlRecord& head) {
  // A negative count is taken as zero before it becomes unsigned, where it would turn into a huge
  // one.
  const auto ne = static_cast<std::size_t>(std::max<std::int32_t>(head.n2, 0));
  const auto nt = static_cast<std::size_t>(std::max<std::int32_t>(head.n1, 0));
  switch (head.l2) {
    case 5:
    case 7: return std::min(ne, kKept);
    // NT is 1 + NER NEC, so the column count follows from it: NE = 4 and NT = 13 give 12 / 4 = 3
    // columns and 7 energies in all. An NE of 0 is answered first, as it would divide by zero, and
    // an NT of 0 would wrap below zero.
    case 6: return ne == 0 ? 0 : std::min(ne + (nt > 0 ? (nt - 1) / ne : 0), kKept);
    default: return std::min(2 * ne, kKept);
  }
}

// The opening of a count's message, which the caller completes with the number expected. LS is
// named for LB 5 alone, where that number depends on it.
std::string lbText(std::int32_t lb, std::int32_t ls, std::int64_t ne) {
  return "an LB " + std::to_string(lb) + (lb == 5 ? " LS " + std::to_string(ls) : std::string()) +
         " list of NE = " + std::to_string(ne) + " has ";
}

// One LB sub-subsection [0 0 LS|LT LB NT NE]: NT against NE, the energies rising.
void judgeLbList(Reading& r, const ListRecord& list) {
  // The counts are widened to 64 bits here, so that products such as NE (NE + 1) below cannot
  // overflow.
  const std::int64_t line = list.head.line, nt = list.head.n1, ne = list.head.n2;
  const std::int32_t ls = list.head.l1, lb = list.head.l2;
  const std::vector<double>& v = list.values;
  switch (lb) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 8: {
      countIs(r, line, "NT", nt, 2 * ne, lbText(lb, ls, ne) + std::to_string(2 * ne) + " values");
      // For LB 3 and 4 the first field is LT, the number of pairs in the second array, and
      // energies rise within each array separately. NE = 10 and LT = 4 put the second array at
      // value 2 * 6 = 12. An LT above NE is held at 0, and for the other LB the whole list is one
      // array.
      const std::size_t second = lb == 3 || lb == 4 ? static_cast<std::size_t>(std::max<std::int64_t>(0, 2 * (ne - ls))) : v.size();
      risingAt(r, line, v, 0, 2, second, "energy");
      if (second < v.size()) risingAt(r, line, v, second, 2, v.size(), "energy of the second array,");
      return;
    }
    case 5: {
      if (!flagIn(r, line, "LS", ls, {0, 1}, "an LB 5 list")) return;
      // NE energies bound NE - 1 groups. A symmetric matrix (LS 1) adds a triangle of them, a full
      // one (LS 0) their square: for NE = 4 that is 4 + 6 = 10 values or 4 + 9 = 13.
      const std::int64_t expected = ls == 1 ? ne * (ne + 1) / 2 : ne * (ne - 1) + 1;
      countIs(r, line, "NT", nt, expected, lbText(lb, ls, ne) + std::to_string(expected) + " values");
      // The matrix follows the energies in the same list and need not rise, so the test ends at
      // NE.
      risingAt(r, line, v, 0, 1, static_cast<std::size_t>(std::max<std::int64_t>(ne, 0)), "energy");
      return;
    }
    case 6: {
      // NE is tested first because the remainder divides by it. NT needs its own test: with NE = 1
      // an NT of 0 leaves no remainder.
      if (ne < 1 || (nt - 1) % ne != 0 || nt < 1) {
        r.in.fault(line, "NT is " + std::to_string(nt) + "; an LB 6 list of NER = " + std::to_string(ne) +
                             " has 1 + NER NEC values");
        return;
      }
      const std::int64_t nec = (nt - 1) / ne;
      risingAt(r, line, v, 0, 1, static_cast<std::size_t>(ne), "row energy");
      // The columns follow the rows: NE = 2 and NT = 7 give NEC = 3, rows in values 0 and 1,
      // columns in 2 to 4. Both ends are held to the values at hand, which may be fewer than the
      // head announces.
      std::vector<double> columns(v.begin() + std::min<std::ptrdiff_t>(ne, static_cast<std::ptrdiff_t>(v.size())),
                                  v.begin() + std::min<std::ptrdiff_t>(ne + nec, static_cast<std::ptrdiff_t>(v.size())));
      risingAt(r, line, columns, 0, 1, columns.size(), "column energy");
      return;
    }
    // LB 7 is refused here although energiesOf knows it: it belongs to MF 35, which
    // spectrumCovariance judges itself.
    default: r.in.fault(line, flagText("LB", lb, {0, 1, 2, 3, 4, 5, 6, 8}, "a covariance list"));
  }
}

}  // namespace

LayoutTask covarianceLists(Reading& r, std::int64_t line, std::int32_t ni) {
  if (!countFollows(r, line, "NI", ni)) co_return;
  // energiesOf goes along with the request because the energies lead each list and nothing behind
  // them is judged by value.
  for (std::int32_t k = 0; k < ni; ++k) judgeLbList(r, co_await r.in.list(energiesOf));
}

namespace {

// [XMF1 XLFS1 MAT1 MT1 NC NI], its NC derived-covariance parts and NI LB lists.
LayoutTask covarianceSubsection(Reading& r) {
  // The NC parts stand before the NI lists on the tape, so both counts are tested first and the
  // parts are read through before the lists.
  const ControlRecord sub = co_await r.in.cont();
  if (!countFollows(r, sub.line, "NC", sub.n1) || !countFollows(r, sub.line, "NI", sub.n2)) co_return;
  for (std::int32_t k = 0; k < sub.n1; ++k) {
    const ControlRecord derived = co_await r.in.cont();  // 0 0 0 LTY 0 0
    // LTY decides how the list that follows is counted; with an unknown one the reading stops
    // here.
    if (!flagIn(r, derived.line, "LTY", derived.l2, {0, 1, 2, 3}, "an NC sub-subsection")) {
      r.in.stop();
      co_return;
    }
    const ListRecord list = co_await r.in.list();
    const std::int64_t n = list.head.n2;
    // LTY 0 lists pairs, a coefficient and its reaction, so NCI = 3 takes 6 values. The other
    // kinds put two values before their NEI pairs: NEI = 3 takes 8.
    if (derived.l2 == 0)
      countIs(r, list.head.line, "NPL", list.head.n1, 2 * n, "an LTY 0 list of NCI = " + std::to_string(n) + " has 2 NCI values");
    else
      countIs(r, list.head.line, "NPL", list.head.n1, 2 * n + 2,
              "an LTY " + std::to_string(derived.l2) + " list of NEI = " + std::to_string(n) + " has 2 NEI + 2 values");
    // [E1 E2 MATS MTS 2 NEI + 2 NEI]: LTY 1 takes the standard of another material.
    if (derived.l2 == 1 && list.head.l1 == r.in.section().mat)
      r.in.fault(list.head.line, "MATS is " + std::to_string(list.head.l1) +
                                     ", the material's own MAT; an LTY 1 sub-subsection names the standard's material");
  }
  co_await covarianceLists(r, sub.line, sub.n2);
}

}  // namespace

// MF 40 has one level more than MF 31 and 33: its subsections are grouped by final state, each
// state with its own NL. Below that level all three share covarianceSubsection.
LayoutTask crossSectionCovariance(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);
  if (r.in.section().mf == 40) {  // ZA AWR LIS 0 NS 0
    if (!countFollows(r, head.line, "NS", head.n1)) co_return;
    for (std::int32_t s = 0; s < head.n1; ++s) {
      const ControlRecord state = co_await r.in.cont();  // QM QI IZAP LFS 0 NL
      if (!countFollows(r, state.line, "NL", state.n2)) co_return;
      for (std::int32_t k = 0; k < state.n2; ++k) co_await covarianceSubsection(r);
    }
    co_return;
  }
  // ZA AWR 0 MTL 0 NL
  if (!countFollows(r, head.line, "NL", head.n2)) co_return;
  for (std::int32_t k = 0; k < head.n2; ++k) co_await covarianceSubsection(r);
}

LayoutTask angularCovariance(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 LTT 0 NMT1
  if (!countFollows(r, head.line, "NMT1", head.n2)) co_return;
  for (std::int32_t m = 0; m < head.n2; ++m) {
    const ControlRecord other = co_await r.in.cont();  // 0 0 MAT1 MT1 NL NL1
    const std::int64_t nl = other.n1, nl1 = other.n2;
    if (!countFollows(r, other.line, "NL", nl) || !countFollows(r, other.line, "NL1", nl1)) co_return;
    // A reaction with itself gives a symmetric set of Legendre orders, of which the tape holds one
    // triangle: NL = 3 takes 6 blocks. With another reaction every pair is there: NL = 3 and NL1 =
    // 2 also take 6, but as a full rectangle.
    const std::int64_t blocks = other.l2 == r.in.section().mt ? nl * (nl + 1) / 2 : nl * nl1;
    for (std::int64_t b = 0; b < blocks; ++b) {
      const ControlRecord block = co_await r.in.cont();  // 0 0 L L1 LCT NI
      co_await covarianceLists(r, block.line, block.n2);
    }
  }
}

LayoutTask spectrumCovariance(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NK 0
  if (!countFollows(r, head.line, "NK", head.n1)) co_return;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    const ListRecord block = co_await r.in.list(energiesOf);  // E1 E2 LS LB NT NE
    const std::int64_t ne = block.head.n2;
    // A wrong LB is reported without leaving the loop; the list is still counted as an LB 7 one.
    flagIn(r, block.head.line, "LB", block.head.l2, {7}, "MF 35");
    // NE energies and the triangle of their NE - 1 groups: NE = 5 gives 5 + 10 = 15 values.
    countIs(r, block.head.line, "NT", block.head.n1, ne * (ne + 1) / 2,
            "an LB 7 list of NE = " + std::to_string(ne) + " has " + std::to_string(ne * (ne + 1) / 2) + " values");
    risingAt(r, block.head.line, block.values, 0, 1, static_cast<std::size_t>(std::max<std::int64_t>(ne, 0)), "energy");
  }
}

namespace {

LayoutTask resolvedCovariance(Reading& r, const ControlRecord& range) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP 0 LCOMP NLS ISR
  const std::int32_t lcomp = spins.l2, lrf = range.l2;
  // An LRF above 3 is noted as not followed without LCOMP being judged, since the test ends at its
  // first half. Either way the reading stops, as the layouts below hold for LRF up to 3 and LCOMP
  // 0 to 2.
  if (lrf > 3 || !flagIn(r, spins.line, "LCOMP", lcomp, {0, 1, 2}, "MF 32")) {
    r.facts.notFollowed.insert("MF 32 LRF " + std::to_string(lrf) + " LCOMP " + std::to_string(lcomp));
    r.in.stop();
    co_return;
  }
  // This record must be consumed although nothing in it is judged, or every later read would be
  // one record off. LRF 3 gives a list, the others a single control record.
  if (spins.n2 > 0) {  // the scattering radius's uncertainty
    if (lrf == 3)
      co_await r.in.list();
    else
      co_await r.in.cont();
  }
  if (lcomp == 0) {
    if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
    for (std::int32_t l = 0; l < spins.n1; ++l) {
      const ListRecord levels = co_await r.in.list();  // AWRI 0 L 0 18*NRS NRS
      // The factor is widened before multiplying, so that a large NRS cannot overflow 32 bits.
      countIs(r, levels.head.line, "NPL", levels.head.n1, 18 * std::int64_t{levels.head.n2},
              "an LCOMP 0 list has 18 values for each of its NRS = " + std::to_string(levels.head.n2) + " resonances");
    }
  } else if (lcomp == 1) {
    const ControlRecord blocks = co_await r.in.cont();  // AWRI 0 0 0 NSRS NLRS
    if (!countFollows(r, blocks.line, "NSRS", blocks.n1) || !countFollows(r, blocks.line, "NLRS", blocks.n2)) co_return;
    for (std::int32_t k = 0; k < blocks.n1; ++k) {
      const ListRecord block = co_await r.in.list();  // 0 0 MPAR 0 NVS+6*NRB NRB
      // The triangle covers all parameters of the block together: NRB = 2 and MPAR = 3 give n = 6,
      // so 12 resonance values and 21 covariances, 33 in all.
      const std::int64_t n = std::int64_t{block.head.l1} * block.head.n2;
      countIs(r, block.head.line, "NPL", block.head.n1, 6 * std::int64_t{block.head.n2} + n * (n + 1) / 2,
              "a block of NRB = " + std::to_string(block.head.n2) + " resonances and MPAR = " +
                  std::to_string(block.head.l1) + " has 6 NRB values and a triangle of NRB MPAR");
    }
    // The long-range lists are read through uncounted, which brings the reading to the next range.
    for (std::int32_t k = 0; k < blocks.n2; ++k) co_await r.in.list();  // 0 0 IDP LB NT NE
  } else {
    const ListRecord levels = co_await r.in.list();  // AWRI QX 0 LRX 12*NRSA NRSA
    countIs(r, levels.head.line, "NPL", levels.head.n1, 12 * std::int64_t{levels.head.n2},
            "an LCOMP 2 list has 12 values for each of its NRSA = " + std::to_string(levels.head.n2) + " resonances");
    const ControlRecord matrix = co_await r.in.cont();  // 0 0 NDIGIT NNN NM 0
    flagIn(r, matrix.line, "NDIGIT", matrix.l1, {2, 3, 4, 5, 6}, "an LCOMP 2 correlation matrix");
    if (!countFollows(r, matrix.line, "NM", matrix.n1)) co_return;
    // NDIGIT sets the width of the packed correlations, so each of the NM lines is read with it.
    for (std::int32_t k = 0; k < matrix.n1; ++k) co_await r.in.intg(matrix.l1);
  }
}

LayoutTask unresolvedCovariance(Reading& r) {
  const ControlRecord spins = co_await r.in.cont();  // SPI AP 0 0 NLS 0
  if (!countFollows(r, spins.line, "NLS", spins.n1)) co_return;
  for (std::int32_t l = 0; l < spins.n1; ++l) {
    const ListRecord widths = co_await r.in.list();  // AWRI 0 L 0 6*NJS NJS
    countIs(r, widths.head.line, "NPL", widths.head.n1, 6 * std::int64_t{widths.head.n2},
            "an unresolved list has six values for each of its NJS = " + std::to_string(widths.head.n2) + " J values");
  }
  // One matrix serves the whole range, after the lists of all L values; NPAR = 4 takes 10 values.
  const ListRecord matrix = co_await r.in.list();  // 0 0 MPAR 0 NPAR(NPAR+1)/2 NPAR
  const std::int64_t npar = matrix.head.n2;
  countIs(r, matrix.head.line, "NPL", matrix.head.n1, npar * (npar + 1) / 2,
          "the relative covariances of NPAR = " + std::to_string(npar) + " parameters are a triangle of " +
              std::to_string(npar * (npar + 1) / 2));
}

}  // namespace

LayoutTask resonanceCovariance(Reading& r) {
  ControlRecord head;
  co_await sectionHead(r, head);  // ZA AWR 0 0 NIS 0
  if (!countFollows(r, head.line, "NIS", head.n1)) co_return;
  for (std::int32_t i = 0; i < head.n1; ++i) {
    const ControlRecord isotope = co_await r.in.cont();  // ZAI ABN 0 LFW NER 0
    if (!countFollows(r, isotope.line, "NER", isotope.n1)) co_return;
    for (std::int32_t k = 0; k < isotope.n1; ++k) {
      const ControlRecord range = co_await r.in.cont();  // EL EH LRU LRF NRO NAPS
      // NRO is tested before LRU because a nonzero one puts records of the radius ahead of the
      // spins, where both range layouts begin.
      if (range.n1 != 0) {
        r.facts.notFollowed.insert("MF 32 NRO 1");
        r.in.stop();
        co_return;
      }
      if (range.l1 == 1) {
        co_await resolvedCovariance(r, range);
      } else if (range.l1 == 2) {
        co_await unresolvedCovariance(r);
      } else {
        // Without a known LRU no layout can be chosen for the rest of the range, so the section is
        // given up here.
        r.in.lose(range.line, flagText("LRU", range.l1, {1, 2}, "an MF 32 range"));
        co_return;
      }
    }
  }
}

}  // namespace xslibgen::layouts
