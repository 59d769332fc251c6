/*
 * Reads an MF 5 section in a single forward pass, with the head record giving the number of
 * partial distributions. Each partial opens with its probability table, whose header also carries
 * U and LF, and LF decides how many records follow and which fields they fill.
 */
#include "ace/EnergyDistributionSection.hpp"

#include "ace/SectionCounts.hpp"

namespace xslibgen::ace {

EnergyDistributionSection readEnergyDistribution(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  checkCount(in, "NK", head.n1);
  if (head.n1 == 0) in.fail("NK is 0; the section gives no distribution");
  EnergyDistributionSection out;
  out.awr = head.c2;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    PartialEnergyDistribution partial;
    partial.probability = in.tab1();
    partial.u = partial.probability.c1;
    partial.lf = partial.probability.l2;
    // Each case must consume exactly the records of its law, because the next partial is read from
    // wherever the cursor then stands.
    switch (partial.lf) {
      case 1: {
        const Tab2Head table = in.tab2();
        partial.ranges = table.ranges;
        for (std::int32_t e = 0; e < table.head.n2; ++e) {
          Tab1Record g = in.tab1();
          const double energy = g.c2;
          partial.spectra.push_back({energy, std::move(g)});
        }
        if (partial.spectra.empty()) in.fail("the tabulated distribution gives no incident energy");
        break;
      }
      case 5:
        partial.first = in.tab1();
        partial.second = in.tab1();
        break;
      case 7:
      case 9:
      case 12:
        partial.first = in.tab1();
        break;
      case 11:
        partial.first = in.tab1();
        partial.second = in.tab1();
        break;
      default:
        // How many records another law would take is not known here, so the next partial could not
        // be found.
        in.fail("LF is " + std::to_string(partial.lf) + "; MF 5 has LF 1, 5, 7, 9, 11 and 12");
    }
    out.partials.push_back(std::move(partial));
  }
  return out;
}

}  // namespace xslibgen::ace
