/*
 * Turns the list from photonEmissions into the words of the photon production blocks in one pass.
 * Each photon adds one entry to mtrp, lsigp, landp and ldlwp, so an index means the same photon in
 * all four, while its data go to the growing SIGP, ANDP and DLWP buffers. The same pass sums the
 * photons' production into gpd and collects the reactions used as multiplicands, which become yp
 * at the end.
 */
#include "ace/PhotonBlocks.hpp"

#include <algorithm>
#include <set>

#include "ace/EnergyBlocks.hpp"
#include "ace/PhotonEmissions.hpp"
#include "ace/AceMaterial.hpp"
#include "endf/Tab1Interpolation.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kPhotonCosineBins = 32;

// The reference is to the caller's own vector; a null from the lookup ends in TableFailure, as a
// multiplicity alone gives no production.
const std::vector<double>& needed(const GridCrossSection& crossSection, std::int32_t mt) {
  const std::vector<double>* sigma = crossSection(mt);
  if (!sigma)
    throw TableFailure{"MT " + std::to_string(mt) + ": photon multiplicities are given for a reaction the table has no cross section of"};
  return *sigma;
}

}  // namespace

PhotonBlocks buildPhotonBlocks(const AceMaterial& material, const std::vector<double>& gridEv,
                               const GridCrossSection& crossSection, const EnergyOptions& options) {
  PhotonBlocks blocks;
  const std::vector<PhotonEmission> photons = photonEmissions(material, options);
  // Leaves before gpd is sized and the YP count is written, so that every block stays empty.
  if (photons.empty()) return blocks;
  const std::size_t n = gridEv.size();
  blocks.gpd.assign(n, 0.0);
  XssWords sigp, andp, dlwp;
  std::set<std::int32_t> multiplied;
  std::int32_t previousMt = -1, number = 0;
  for (const PhotonEmission& photon : photons) {
    // The count runs on while neighbouring photons share an MT: three in a row of MT 102 become
    // 102001, 102002 and 102003.
    number = photon.mt == previousMt ? number + 1 : 1;
    previousMt = photon.mt;
    blocks.mtrp.push_back(photon.mt * 1000.0 + number);
    blocks.lsigp.push_back(sigp.nextPlace());
    sigp.integer(photon.mftype);
    if (photon.mftype == 13) {
      // From the first grid energy at which the production begins.
      const double first = photon.values.x.empty() ? gridEv.front() : photon.values.x.front();
      // With 5 grid points and a production beginning between the second and third, start is 2: IE
      // is written as 3, then 3 values follow. A production beginning above the grid is held to
      // the last point.
      const auto ie = static_cast<std::size_t>(std::lower_bound(gridEv.begin(), gridEv.end(), first) - gridEv.begin());
      const std::size_t start = std::min(ie, n - 1);
      sigp.integer(static_cast<std::int64_t>(start + 1));
      sigp.integer(static_cast<std::int64_t>(n - start));
      for (std::size_t i = start; i < n; ++i) {
        const double s = tab1Value(photon.values, gridEv[i]);
        sigp.real(s);
        blocks.gpd[i] += s;
      }
    } else {
      const std::vector<double>& sigma = needed(crossSection, photon.mt);
      multiplied.insert(photon.mt);
      sigp.integer(photon.mt);
      sigp.table(photon.values, kMeVPerEv, 1);
      for (std::size_t i = 0; i < n; ++i) blocks.gpd[i] += tab1Value(photon.values, gridEv[i]) * sigma[i];
    }
    if (photon.angles.empty()) {
      blocks.landp.push_back(0);
    } else {
      blocks.landp.push_back(andp.nextPlace());
      andp.integer(static_cast<std::int64_t>(photon.angleEnergies.size()));
      for (const double e : photon.angleEnergies) andp.real(e * kMeVPerEv);
      // The distributions' places are unknown until they are written, so their locators are
      // reserved first and filled in one by one. This needs as many angles as angleEnergies.
      const std::size_t locators = andp.size();
      for (std::size_t k = 0; k < photon.angles.size(); ++k) reserveWord(andp);
      for (std::size_t k = 0; k < photon.angles.size(); ++k) {
        andp.setInteger(locators + k, andp.nextPlace());
        for (const double mu : equiprobableBounds(photon.angles[k], kPhotonCosineBins)) andp.real(mu);
      }
    }
    ReactionEnergyLaws laws;
    laws.laws.push_back(photon.energy);
    blocks.ldlwp.push_back(appendEnergyLaws(dlwp, laws));
  }
  blocks.sigp = std::move(sigp.words);
  blocks.andp = std::move(andp.words);
  blocks.dlwp = std::move(dlwp.words);
  // The set lists a reaction once however many photons it has, by rising MT.
  blocks.yp.push_back(static_cast<double>(multiplied.size()));
  for (const std::int32_t mt : multiplied) blocks.yp.push_back(mt);
  return blocks;
}

}  // namespace xslibgen::ace
