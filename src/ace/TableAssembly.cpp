/*
 * Builds the ACE table of one material by appending block after block to XSS and noting in JXS the
 * 1-based place where each starts. assembleTable first settles the reactions and their thresholds,
 * then makes the one energy grid that ESZ, SIG and the block builders share, so neither may change
 * afterwards. Some words depend on later blocks: TYR is written early and corrected once the yield
 * tables have their places in DLW. The counts in NXS and the layout check come last, when XSS has
 * its full length. Missing or mismatched data throws TableFailure instead of giving a partial
 * table.
 */
#include "ace/TableAssembly.hpp"

#include <algorithm>
#include <cmath>

#include "ace/BlockHooks.hpp"
#include "ace/FissionNeutrons.hpp"
#include "ace/NeutronReactions.hpp"
#include "ace/TableContents.hpp"
#include "ace/XssWords.hpp"
#include "endf/Tab1Interpolation.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kTotal = 1, kElastic = 2, kFission = 18;
constexpr int kFirstAbsorption = 102, kLastAbsorption = 117;
constexpr int kYieldBase = 100;  // TYR beyond it: a yield table in DLW

// Every energy of the cross sections the table gives, rising, each once.
std::vector<double> unionGrid(const AceMaterial& material, const std::vector<NeutronReaction>& reactions) {
  // Energies are compared exactly, so two that differ only in the last digit both stay, while one
  // given twice, as at a jump, becomes a single point.
  std::vector<double> grid;
  const auto add = [&](const Tab1Record& table) { grid.insert(grid.end(), table.x.begin(), table.x.end()); };
  for (const int mt : {kTotal, kElastic})
    if (const auto found = material.crossSections.find(mt); found != material.crossSections.end())
      add(found->second);
  for (const NeutronReaction& reaction : reactions) add(*reaction.crossSection);
  std::sort(grid.begin(), grid.end());
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  return grid;
}

std::vector<double> valuesOn(const Tab1Record& table, const std::vector<double>& grid) {
  std::vector<double> values(grid.size());
  tab1Values(table, grid.data(), values.data(), grid.size());
  return values;
}

const Tab1Record& required(const AceMaterial& material, int mt) {
  const auto found = material.crossSections.find(mt);
  if (found == material.crossSections.end() || found->second.x.empty())
    throw TableFailure{"MF 3 MT " + std::to_string(mt) + " is not there"};
  return found->second;
}

// Copies a block into XSS at the next word; its place (1-based), or 0 for an empty block that
// the format leaves unset.
std::int32_t place(AceTable& table, const XssWords& block) {
  // Taken before the insert, so it is the place of the block's first word: 1 for the first block
  // of an empty table. An empty block also gets the next place, so a caller that wants its pointer
  // left alone must not call this, as is done for NU and UNR.
  const auto at = static_cast<std::int32_t>(table.xss.size()) + 1;
  table.xss.insert(table.xss.end(), block.words.begin(), block.words.end());
  // Kept word for word beside XSS, so that entry k of one describes entry k of the other.
  table.integral.insert(table.integral.end(), block.integral.begin(), block.integral.end());
  return at;
}
std::int32_t placePlain(AceTable& table, const std::vector<double>& words, bool integral = false) {
  XssWords block;
  block.appendPlain(words);
  if (integral) block.integral.assign(words.size(), true);
  return place(table, block);
}

}  // namespace

std::string zaidOf(double za, int excitedState, const std::string& suffix) {
  long long number = std::llround(za);
  // The excited state is folded into the mass number: ZA 95242 in state 1 becomes 95642, and with
  // the suffix 70c the name is 95642.70c. The ground state keeps its ZA.
  if (excitedState > 0) number += 300 + 100 * excitedState;
  return std::to_string(number) + "." + suffix;
}

MadeTable assembleTable(const AceMaterial& material, const TableOptions& options) {
  MadeTable made;
  AceTable& table = made.table;
  std::vector<NeutronReaction> reactions = neutronReactions(material);
  // A threshold a hair below its kinematic value -QI (A + 1) / A (as evaluations often give
  // it, rounded) is raised to it, as the processing code raises it: a transport code checks
  // that no reaction opens below its Q value.
  std::vector<Tab1Record> raised;
  // The reactions are pointed at elements of this vector, so it must not reallocate while it
  // grows; at most one entry a reaction is added. It also has to live as long as the reactions are
  // used.
  raised.reserve(reactions.size());
  for (NeutronReaction& reaction : reactions) {
    const Tab1Record& xs = *reaction.crossSection;
    // With Q = -1.0e6 eV and A = 10 this is 1.1e6 eV. A first point at 1.0999e6 is moved up to it,
    // provided the cross section is zero there and the second point lies above 1.1e6, so that the
    // energies still rise.
    const double threshold = -xs.c2 * (material.awr + 1) / material.awr;
    if (xs.c2 < 0 && material.awr > 0 && xs.x.size() > 1 && xs.y[0] == 0 && xs.x[0] < threshold &&
        xs.x[1] > threshold) {
      // A copy is changed, since the material is const and its own table has to stay as read.
      raised.push_back(xs);
      raised.back().x[0] = threshold;
      reaction.crossSection = &raised.back();
    }
  }
  const std::size_t emitting = static_cast<std::size_t>(
      std::count_if(reactions.begin(), reactions.end(),
                    [](const NeutronReaction& r) { return r.emitsNeutrons(); }));
  const Tab1Record& total = required(material, kTotal);
  const Tab1Record& elastic = required(material, kElastic);
  // Made after the thresholds are raised, so that the grid holds the raised energies; the point
  // below would otherwise stay in it.
  const std::vector<double> grid = unionGrid(material, reactions);
  const TableContext context{grid, reactions, emitting, made.notes};

  table.zaid = zaidOf(material.za, material.excitedState, options.suffix);
  table.awr = material.awr;
  table.kT = kTOf(material.kelvin);
  table.date = options.date;
  table.comment = options.comment;
  table.matLabel = "mat" + std::to_string(material.mat);

  // ESZ.
  XssWords esz;
  // ESZ is five columns of grid.size() words each, in the order energy, total, absorption,
  // elastic, heating. A reader finds a column by its offset alone, so neither the order nor the
  // lengths may vary.
  for (const double e : grid) esz.real(e * kMeVPerEv);
  for (const double s : valuesOn(total, grid)) esz.real(s);
  std::vector<double> absorption(grid.size(), 0.0);
  for (const NeutronReaction& reaction : reactions)
    if (reaction.mt >= kFirstAbsorption && reaction.mt <= kLastAbsorption) {
      const std::vector<double> part = valuesOn(*reaction.crossSection, grid);
      for (std::size_t k = 0; k < grid.size(); ++k) absorption[k] += part[k];
    }
  for (const double s : absorption) esz.real(s);
  for (const double s : valuesOn(elastic, grid)) esz.real(s);
  const std::vector<double> heating = heatingNumbers(material, context);
  // A shorter or longer column would shift the blocks after it.
  if (heating.size() != grid.size())
    throw TableFailure{"the heating numbers are not given at every energy of the grid"};
  for (const double h : heating) esz.real(h);
  jxsAt(table, jxs::kEsz) = place(table, esz);

  // NU.
  const bool fissile = std::any_of(reactions.begin(), reactions.end(), [](const NeutronReaction& r) {
    // Matched by the multiplicity that MT 18 has, not by the MT number, so another reaction with
    // the same value also makes NU required.
    return r.multiplicity == neutronMultiplicity(kFission);
  });
  const XssWords nu = nuBlock(material);
  if (fissile && nu.size() == 0) throw TableFailure{"the material fissions but MF 1 MT 452 is not there"};
  if (nu.size() > 0) jxsAt(table, jxs::kNu) = place(table, nu);

  // MTR, LQR, TYR (signed and, for a yield table, pointing into DLW: set below), LSIG, SIG.
  XssWords mtr, lqr, tyr, lsig, sig;
  // The words of MTR, LQR, TYR and LSIG for one reaction share an index, the reaction's position
  // in the list; the fission pointer and the yield tables below rely on that.
  for (const NeutronReaction& reaction : reactions) {
    mtr.integer(reaction.mt);
    lqr.real(reaction.qMeV);
    tyr.integer(reaction.centreOfMass ? -reaction.multiplicity : reaction.multiplicity);
    // Taken before this reaction's words go into sig, so it is where they will start, counted from
    // 1 within SIG.
    lsig.integer(sig.nextPlace());
    // From the last zero before the first value that is not (a threshold given as zeros
    // below it starts there, as the processing code starts it).
    const std::vector<double> values = valuesOn(*reaction.crossSection, grid);
    const auto nonzero = std::find_if(values.begin(), values.end(), [](double s) { return s != 0; });
    // For values 0, 0, 0, 5 the first nonzero index is 3, so ie becomes 2: the words written are 3
    // (1-based), the number of energies from there to the end of the grid, then 0, 5 and so on. A
    // reaction that is nonzero at the first energy starts at index 0.
    std::size_t ie = static_cast<std::size_t>(nonzero - values.begin());
    // A reaction that is zero throughout has no such point and starts at the first energy of its
    // own table, which the union grid contains.
    if (ie == values.size()) ie = static_cast<std::size_t>(
        std::lower_bound(grid.begin(), grid.end(), reaction.crossSection->x.front()) - grid.begin());
    else if (ie > 0) --ie;
    sig.integer(static_cast<std::int64_t>(ie) + 1);
    sig.integer(static_cast<std::int64_t>(grid.size() - ie));
    for (std::size_t k = ie; k < grid.size(); ++k) sig.real(values[k]);
  }
  jxsAt(table, jxs::kMtr) = place(table, mtr);
  jxsAt(table, jxs::kLqr) = place(table, lqr);
  // The 0-based index of TYR's first word, kept so that single words can be overwritten later.
  const std::size_t tyrAt = table.xss.size();
  jxsAt(table, jxs::kTyr) = place(table, tyr);
  jxsAt(table, jxs::kLsig) = place(table, lsig);
  jxsAt(table, jxs::kSig) = place(table, sig);
  // Needs SIG to be placed already. Both places count from 1, hence the -1: SIG at 5000 with an
  // LSIG of 1 gives 5000.
  for (std::size_t k = 0; k < reactions.size(); ++k)
    if (reactions[k].mt == kFission)
      jxsAt(table, jxs::kFis) = jxsAt(table, jxs::kSig) + static_cast<std::int32_t>(lsig.words[k]) - 1;

  // LAND, AND.
  const AngularWords angular = angularBlock(material, context);
  // One entry more than the emitting reactions, because elastic scattering comes first in LAND
  // without being one of them.
  if (angular.land.size() != emitting + 1)
    throw TableFailure{"the angular distributions do not cover every reaction emitting neutrons"};
  jxsAt(table, jxs::kLand) = placePlain(table, angular.land, true);
  jxsAt(table, jxs::kAnd) = placePlain(table, angular.and_);

  // LDLW, DLW, and after DLW's own words the yield tables TYR points to.
  EnergyWords energy;
  // With no emitting reaction the builder is not called, and the empty LDLW passes the check
  // below.
  if (emitting > 0) energy = energyBlock(material, context);
  if (energy.ldlw.size() != emitting)
    throw TableFailure{"the energy distributions do not cover every reaction emitting neutrons"};
  XssWords dlw;
  dlw.appendPlain(energy.dlw);
  // The yield tables have to join dlw before it is placed, since their places are counted from
  // DLW's start. If the next free place is 251, TYR becomes 351, or -351 in the centre-of-mass
  // frame, in place of the multiplicity written earlier.
  for (std::size_t k = 0; k < reactions.size(); ++k)
    if (reactions[k].yield) {
      const std::int64_t tyrValue = kYieldBase + dlw.nextPlace();
      table.xss[tyrAt + k] = static_cast<double>(reactions[k].centreOfMass ? -tyrValue : tyrValue);
      dlw.table(*reactions[k].yield, kMeVPerEv);
    }
  jxsAt(table, jxs::kLdlw) = placePlain(table, energy.ldlw, true);
  jxsAt(table, jxs::kDlw) = place(table, dlw);

  // The photon blocks.
  int photonReactions = 0;
  // Without photon data the nine pointers are left untouched and the count in NXS stays 0.
  if (const std::optional<PhotonWords> photons = photonBlocks(material, context)) {
    photonReactions = photons->reactions;
    jxsAt(table, jxs::kGpd) = placePlain(table, photons->gpd);
    jxsAt(table, jxs::kMtrp) = placePlain(table, photons->mtrp, true);
    jxsAt(table, jxs::kLsigp) = placePlain(table, photons->lsigp, true);
    jxsAt(table, jxs::kSigp) = placePlain(table, photons->sigp);
    jxsAt(table, jxs::kLandp) = placePlain(table, photons->landp, true);
    jxsAt(table, jxs::kAndp) = placePlain(table, photons->andp);
    jxsAt(table, jxs::kLdlwp) = placePlain(table, photons->ldlwp, true);
    jxsAt(table, jxs::kDlwp) = placePlain(table, photons->dlwp);
    jxsAt(table, jxs::kYp) = placePlain(table, photons->yp);
  }

  // UNR.
  const std::vector<double> unr = probabilityTables(material, context);
  if (!unr.empty()) jxsAt(table, jxs::kLunr) = placePlain(table, unr);

  // DNU, BDD, DNEDL, DNED.
  int groups = 0;
  if (const std::optional<DelayedNeutrons> delayed = delayedNeutrons(material, made.notes)) {
    groups = delayed->groups;
    jxsAt(table, jxs::kDnu) = place(table, delayed->dnu);
    jxsAt(table, jxs::kBdd) = place(table, delayed->bdd);
    jxsAt(table, jxs::kDnedl) = place(table, delayed->dnedl);
    jxsAt(table, jxs::kDned) = place(table, delayed->dned);
  }

  // The plain ZA, without the shift zaidOf makes for an excited state, so that 95242 splits into Z
  // 95 and A 242; the state has its own NXS entry.
  const auto za = static_cast<std::int32_t>(std::llround(material.za));
  nxsAt(table, nxs::kLength) = static_cast<std::int32_t>(table.xss.size());
  nxsAt(table, nxs::kZa) = za;
  nxsAt(table, nxs::kEnergies) = static_cast<std::int32_t>(grid.size());
  nxsAt(table, nxs::kReactions) = static_cast<std::int32_t>(reactions.size());
  nxsAt(table, nxs::kNeutronReactions) = static_cast<std::int32_t>(emitting);
  nxsAt(table, nxs::kPhotonReactions) = photonReactions;
  nxsAt(table, nxs::kPrecursorGroups) = groups;
  nxsAt(table, nxs::kExcitedState) = material.excitedState;
  nxsAt(table, nxs::kZ) = za / 1000;
  nxsAt(table, nxs::kA) = za % 1000;
  // The last word of XSS, so nothing may be appended after this point.
  jxsAt(table, jxs::kEnd) = nxsAt(table, nxs::kLength);
  // What a transport code would misread (a negative cross section of the evaluation's, a
  // block that does not fit) is no table.
  if (const std::vector<std::string> problems = layoutProblems(table); !problems.empty())
    throw TableFailure{"the table would not be sound: " + problems.front()};
  return made;
}

}  // namespace xslibgen::ace
