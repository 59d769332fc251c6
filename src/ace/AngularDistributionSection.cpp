/*
 * Reads an MF 4 section from front to back through one cursor: two control records settle the
 * frame and the representation, then up to two tables over incident energy follow. The two helpers
 * append to the same ranges and energies, so they must run in the order in which the tables stand
 * in the section.
 */
#include "ace/AngularDistributionSection.hpp"

#include "ace/SectionCursor.hpp"

namespace xslibgen::ace {
namespace {

void appendLegendre(SectionCursor& in, AngularDistributionSection& out) {
  const Tab2Head table = in.tab2();
  out.ranges.insert(out.ranges.end(), table.ranges.begin(), table.ranges.end());
  for (std::int32_t k = 0; k < table.head.n2; ++k) {
    ListValues list = in.list();
    out.energies.push_back({list.head.c2, std::move(list.values), {}, false});
  }
}

void appendTabulated(SectionCursor& in, AngularDistributionSection& out, std::int32_t offset) {
  const Tab2Head table = in.tab2();
  // NBT counts energies from the start of its own table, so it is shifted by the energies already
  // held: with 12 Legendre energies before it, an NBT of 5 becomes 17.
  for (const InterpolationRange& range : table.ranges)
    out.ranges.push_back({range.nbt + offset, range.law});
  for (std::int32_t k = 0; k < table.head.n2; ++k) {
    Tab1Record f = in.tab1();
    const double energy = f.c2;
    out.energies.push_back({energy, {}, std::move(f), true});
  }
}

}  // namespace

AngularDistributionSection readAngularDistribution(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  const ControlRecord second = in.cont();
  AngularDistributionSection out;
  out.awr = head.c2;
  const std::int32_t ltt = head.l2;
  out.centreOfMass = second.l2 != 1;
  // The frame is set before this return, so an isotropic section still carries it.
  if (ltt == 0 || second.l1 == 1) {
    out.isotropic = true;
    return out;
  }
  if (ltt == 1) {
    appendLegendre(in, out);
  } else if (ltt == 2) {
    appendTabulated(in, out, 0);
  } else if (ltt == 3) {
    appendLegendre(in, out);
    // The upper range begins again at the energy where the Legendre range ends: its ranges'
    // NBT count on from there.
    appendTabulated(in, out, static_cast<std::int32_t>(out.energies.size()));
  } else {
    in.fail("LTT is " + std::to_string(ltt) + "; MF 4 has LTT 0 to 3");
  }
  if (out.energies.empty()) in.fail("the angular distribution gives no incident energy");
  return out;
}

}  // namespace xslibgen::ace
