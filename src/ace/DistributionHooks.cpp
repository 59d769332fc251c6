// The distribution, photon and heating blocks of a table, each from its builder.
#include <algorithm>
#include <map>

#include "ace/AngularBlocks.hpp"
#include "ace/BlockHooks.hpp"
#include "ace/EnergyBlocks.hpp"
#include "ace/Heating.hpp"
#include "ace/PhotonBlocks.hpp"
#include "endf/Tab1Interpolation.hpp"

namespace xslibgen::ace {
namespace {

constexpr double kEvPerMeV = 1e6;
constexpr int kTotal = 1, kElastic = 2;

std::vector<ReactionId> emitting(const TableContext& context) {
  std::vector<ReactionId> ids;
  for (std::size_t k = 0; k < context.neutronReactions; ++k)
    ids.push_back({context.reactions[k].mt, context.reactions[k].qMeV * kEvPerMeV});
  return ids;
}

// Gives one value for each grid energy, in grid order, so the result can be indexed alongside the
// grid.
std::vector<double> onGrid(const Tab1Record& table, const std::vector<double>& grid) {
  std::vector<double> values(grid.size());
  tab1Values(table, grid.data(), values.data(), grid.size());
  return values;
}

}  // namespace

AngularWords angularBlock(const AceMaterial& material, const TableContext& context) {
  std::vector<int> mts;
  for (const ReactionId& r : emitting(context)) mts.push_back(r.mt);
  // A reaction whose neutrons no file describes is not taken as isotropic in silence.
  for (const int mt : mts)
    if (!material.section(4, mt) && !material.section(6, mt))
      throw TableFailure{"MF 4 MT " + std::to_string(mt) + " is not there"};
  // Elastic is checked by itself because the builder adds it in front of the MTs passed to it.
  if (!material.section(4, 2) && !material.section(6, 2)) throw TableFailure{"MF 4 MT 2 is not there"};
  AngularBlock block = buildAngularBlock(material, mts);
  return {std::move(block.land), std::move(block.and_)};
}

EnergyWords energyBlock(const AceMaterial& material, const TableContext& context) {
  EnergyBlock block = buildEnergyBlock(material, emitting(context));
  return {std::move(block.ldlw), std::move(block.dlw)};
}

std::optional<PhotonWords> photonBlocks(const AceMaterial& material, const TableContext& context) {
  // Holds the cross sections already put on the grid, by MT, so that a second request costs no
  // interpolation. The builder receives pointers into this map; a std::map leaves its elements in
  // place when others are added, so earlier pointers stay good until this function returns.
  std::map<int, std::vector<double>> sigmas;
  const GridCrossSection crossSection = [&](std::int32_t mt) -> const std::vector<double>* {
    const auto held = sigmas.find(mt);
    if (held != sigmas.end()) return &held->second;
    const auto found = material.crossSections.find(mt);
    // A null pointer tells the builder that the material has no such cross section. Returning
    // before the insertion keeps an empty entry from being taken for a held one later.
    if (found == material.crossSections.end()) return nullptr;
    return &(sigmas[mt] = onGrid(found->second, context.gridEv));
  };
  PhotonBlocks blocks = buildPhotonBlocks(material, context.gridEv, crossSection);
  if (blocks.count() == 0) return std::nullopt;
  PhotonWords words;
  words.reactions = blocks.count();
  words.gpd = std::move(blocks.gpd);
  words.mtrp = std::move(blocks.mtrp);
  words.lsigp = std::move(blocks.lsigp);
  words.sigp = std::move(blocks.sigp);
  words.landp = std::move(blocks.landp);
  words.andp = std::move(blocks.andp);
  words.ldlwp = std::move(blocks.ldlwp);
  words.dlwp = std::move(blocks.dlwp);
  words.yp = std::move(blocks.yp);
  return words;
}

std::vector<double> heatingNumbers(const AceMaterial& material, const TableContext& context) {
  // Elastic and every reaction of MTR: the partial reactions, none a sum of others.
  std::vector<std::vector<double>> sigmas;
  std::vector<ReactionOnGrid> reactions;
  // Each reaction keeps a pointer to its element of sigmas, so the vector must not reallocate
  // while it fills. The reserve covers the most that can be added, elastic and one for each
  // reaction: 40 reactions reserve 41.
  sigmas.reserve(context.reactions.size() + 1);
  const auto add = [&](int mt) {
    const auto found = material.crossSections.find(mt);
    // A reaction without a cross section is left out of the sum's inputs.
    if (found == material.crossSections.end()) return;
    sigmas.push_back(onGrid(found->second, context.gridEv));
    // QM in C1, QI in C2 of each record, as the processing gives them.
    reactions.push_back({mt, groundStateQ(mt, found->second.c1), found->second.c2, &sigmas.back()});
  };
  add(kElastic);
  for (const NeutronReaction& r : context.reactions)
    if (!r.forPhotonYieldsOnly) add(r.mt);  // a sum's parts are there already
  std::vector<double> total;
  if (const auto found = material.crossSections.find(kTotal); found != material.crossSections.end())
    total = onGrid(found->second, context.gridEv);
  // Without MT 1 the total stays empty and a null pointer is passed in its place.
  return computeHeating(material, context.gridEv, reactions, total.empty() ? nullptr : &total).numbers;
}

}  // namespace xslibgen::ace
