/*
 * Reads the photon sections record by record through a SectionCursor, so the order of the calls is
 * the layout of the section, and a record that is not needed must still be read to reach the next.
 * Counts and format flags are checked on the way, and a form the readers do not know is reported
 * through the cursor. Energies are kept as the section gives them.
 */
#include "ace/PhotonProductionSection.hpp"

#include "ace/SectionCounts.hpp"

namespace xslibgen::ace {

PhotonProductionSection readPhotonProduction(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  PhotonProductionSection out;
  out.mf = text.section.mf;
  out.mt = text.section.mt;
  out.awr = head.c2;
  // MF 13 has no LO, so its head is not consulted and the section is read as a list of photons.
  out.lo = out.mf == 13 ? 1 : head.l1;
  if (out.lo == 2) {
    const std::int32_t lg = head.l2;
    const ListValues list = in.list();
    out.transitions.level = list.head.c1;
    out.transitions.lp = list.head.l1;
    // LG 2 gives triples, otherwise pairs whose photon probability is taken as 1. With LG 2 and NT
    // 4 the list must hold 12 values, and the second transition is at indices 3 to 5.
    const std::size_t width = lg == 2 ? 3 : 2;
    const auto nt = static_cast<std::size_t>(list.head.n2);
    if (list.values.size() != width * nt) in.fail("NW is not (LG + 1) NT");
    for (std::size_t k = 0; k < nt; ++k) {
      out.transitions.to.push_back(list.values[width * k]);
      out.transitions.probability.push_back(list.values[width * k + 1]);
      out.transitions.photonProbability.push_back(width == 3 ? list.values[width * k + 2] : 1.0);
    }
    return out;
  }
  if (out.lo != 1) in.fail("LO is " + std::to_string(out.lo) + "; MF 12 has LO 1 and 2");
  const std::int32_t nk = head.n1;
  checkCount(in, "NK", nk);
  if (nk > 1) in.tab1();  // the total, which the photons sum to
  for (std::int32_t k = 0; k < nk; ++k) {
    Tab1Record values = in.tab1();
    // The head fields are copied out before the record itself is moved into the photon.
    PhotonProduction photon{values.c1, values.c2, values.l1, values.l2, {}};
    photon.values = std::move(values);
    out.photons.push_back(std::move(photon));
  }
  return out;
}

PhotonAngularSection readPhotonAngles(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  PhotonAngularSection out;
  if (head.l1 == 1) return out;
  out.allIsotropic = false;
  const std::int32_t ltt = head.l2, nk = head.n1, ni = head.n2;
  checkCount(in, "NK", nk);
  checkCount(in, "NI", ni);
  // Isotropic photons come first, one record each, and the rest follow as tables: NK 5 with NI 2
  // means 2 single records, then 3 tables.
  for (std::int32_t k = 0; k < ni; ++k) {
    const ControlRecord photon = in.cont();
    out.photons.push_back({photon.c1, photon.c2, true, {}, {}, {}});
  }
  for (std::int32_t k = ni; k < nk; ++k) {
    const Tab2Head table = in.tab2();
    PhotonAngles photon{table.head.c1, table.head.c2, false, {}, {}, {}};
    for (std::int32_t e = 0; e < table.head.n2; ++e) {
      if (ltt == 1) {
        ListValues list = in.list();
        photon.energies.push_back(list.head.c2);
        photon.legendre.push_back(std::move(list.values));
      } else if (ltt == 2) {
        Tab1Record f = in.tab1();
        photon.energies.push_back(f.c2);
        photon.tables.push_back(std::move(f));
      } else {
        in.fail("LTT is " + std::to_string(ltt) + "; MF 14 has LTT 1 and 2");
      }
    }
    out.photons.push_back(std::move(photon));
  }
  return out;
}

std::vector<PhotonSpectrum> readPhotonSpectra(const std::string& file, const SectionText& text) {
  SectionCursor in(file, text);
  const ControlRecord head = in.cont();
  checkCount(in, "NC", head.n1);
  std::vector<PhotonSpectrum> out;
  for (std::int32_t k = 0; k < head.n1; ++k) {
    PhotonSpectrum s;
    s.probability = in.tab1();
    if (s.probability.l2 != 1) in.fail("LF is " + std::to_string(s.probability.l2) + "; MF 15 has LF 1");
    const Tab2Head table = in.tab2();
    // These ranges interpolate between incident energies; each spectrum carries its own incident
    // energy in C2.
    s.ranges = table.ranges;
    for (std::int32_t e = 0; e < table.head.n2; ++e) {
      Tab1Record g = in.tab1();
      s.energies.push_back(g.c2);
      s.spectra.push_back(std::move(g));
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace xslibgen::ace
