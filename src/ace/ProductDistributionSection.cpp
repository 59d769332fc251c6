/*
 * Reads an MF 6 section in one forward pass, product by product. readProductDistribution takes the
 * HEAD, then each product's yield, whose LAW picks the reader for the records that follow. Nothing
 * marks where a product ends, so a law has to use up exactly its own records, or the next yield
 * would be read from the wrong line. A misfit throws through the cursor, and no partial section is
 * returned.
 */
#include "ace/ProductDistributionSection.hpp"

#include "ace/SectionCounts.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen::ace {
namespace {

void readContinuum(SectionCursor& in, ProductDistribution& p) {
  const Tab2Head table = in.tab2();
  p.lang = table.head.l1;
  p.lep = table.head.l2;
  p.ranges = table.ranges;
  for (std::int32_t e = 0; e < table.head.n2; ++e) {
    const ListValues list = in.list();
    ContinuumAtEnergy at;
    at.energy = list.head.c2;
    at.nd = list.head.l1;
    at.na = list.head.l2;
    const std::int32_t nep = list.head.n2;
    // Checked before the casts to std::size_t below, where a negative count would turn into a huge
    // one.
    checkCount(in, "NA", at.na);
    checkCount(in, "NEP", nep);
    // A row is E' followed by b_0 ... b_NA. With NA = 1 and NEP = 3 the width is 3, the list must
    // hold 9 values and the last row starts at values[6].
    const std::size_t width = static_cast<std::size_t>(at.na) + 2;
    if (list.values.size() != width * static_cast<std::size_t>(nep))
      in.fail("NW is not NEP (NA + 2) at E = " + shortNumber(at.energy) + " eV");
    for (std::int32_t k = 0; k < nep; ++k) {
      const double* row = list.values.data() + width * static_cast<std::size_t>(k);
      at.eout.push_back(row[0]);
      at.b.emplace_back(row + 1, row + width);
    }
    p.continuum.push_back(std::move(at));
  }
}

void readTwoBody(SectionCursor& in, ProductDistribution& p) {
  const Tab2Head table = in.tab2();
  p.ranges = table.ranges;
  for (std::int32_t e = 0; e < table.head.n2; ++e) {
    // Not const, so that its values can be moved into the product.
    ListValues list = in.list();
    p.twoBody.push_back({list.head.c2, list.head.l1, std::move(list.values)});
  }
}

void readLabAngleEnergy(SectionCursor& in, ProductDistribution& p) {
  const Tab2Head table = in.tab2();
  p.ranges = table.ranges;
  for (std::int32_t e = 0; e < table.head.n2; ++e) {
    // The outer TAB2 counts incident energies; each has a TAB2 of its own that counts cosines,
    // with one TAB1 for each cosine.
    const Tab2Head cosines = in.tab2();
    LabAngleEnergyAtEnergy at{cosines.head.c2, cosines.ranges, {}};
    for (std::int32_t m = 0; m < cosines.head.n2; ++m) at.cosines.push_back(in.tab1());
    p.labAngleEnergy.push_back(std::move(at));
  }
}

}  // namespace

ProductDistributionSection readProductDistribution(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  checkCount(in, "NK", head.n1);
  ProductDistributionSection out;
  out.za = head.c1;
  out.awr = head.c2;
  out.lct = head.l2;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    ProductDistribution p;
    // The yield's own head carries ZAP, AWP, LIP and LAW, so it comes before the choice of law.
    p.yield = in.tab1();
    p.zap = p.yield.c1;
    p.awp = p.yield.c2;
    p.lip = p.yield.l1;
    p.law = p.yield.l2;
    switch (p.law) {
      // These laws have no records after the yield; the product is still kept, with its
      // distributions empty.
      case 0:
      case 3:
      case 4:
        break;
      case 1: readContinuum(in, p); break;
      case 2: readTwoBody(in, p); break;
      case 5: {
        // Charged-particle elastic scattering: no neutron product; read past its records.
        const Tab2Head table = in.tab2();
        for (std::int32_t e = 0; e < table.head.n2; ++e) in.list();
        break;
      }
      case 6: {
        const ControlRecord phase = in.cont();
        p.apsx = phase.c1;
        p.npsx = phase.n2;
        break;
      }
      case 7: readLabAngleEnergy(in, p); break;
      default:
        in.fail("LAW is " + std::to_string(p.law) + " for product ZAP " +
                   std::to_string(static_cast<long>(p.zap)) + "; MF 6 has LAW 0 to 7");
    }
    out.products.push_back(std::move(p));
  }
  return out;
}

}  // namespace xslibgen::ace
