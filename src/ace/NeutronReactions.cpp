#include "ace/NeutronReactions.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "ace/SectionCursor.hpp"
#include "ace/XssWords.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kFission = 19;
constexpr int kFromEvaluation = -1;
// LCT of MF 6: 1 the laboratory (what is neither of these), 2 the centre of mass, 3 the light
// particles in it.
constexpr int kCentreOfMass = 2, kLightInCentreOfMass = 3;
constexpr int kLaboratoryAngleEnergy = 7;  // MF 6 LAW 7, always in the laboratory
constexpr double kNeutronZap = 1;

bool levelOfInelastic(int mt) { return mt >= 51 && mt <= 91; }

bool listed(int mt, const std::set<int>& present) {
  if (mt == 1 || mt == 2 || mt == 3 || mt == 10 || mt == 27 || mt == 101) return false;
  if (mt == 4)
    return std::none_of(present.begin(), present.end(), levelOfInelastic);
  if (mt == 19 || mt == 20 || mt == 21 || mt == 38) return present.count(18) == 0;
  if (mt >= 103 && mt <= 107) {
    const int first = 600 + 50 * (mt - 103);
    return std::none_of(present.begin(), present.end(),
                        [first](int m) { return m >= first && m < first + 50; });
  }
  if (mt >= 600 && mt <= 849) return true;
  if (mt == 5 || (mt >= 11 && mt <= 91) || (mt >= 102 && mt <= 117)) return true;
  return mt >= 152 && mt <= 200;
}

// The neutron subsection of MF 6: its law, yield and the section's frame, or nothing.
struct Mf6Neutrons {
  int law = 0;
  int lct = 0;
  Tab1Record yield;
};

// Skips the data of one MF 6 subsection of law `law`.
void skipLaw(SectionCursor& cursor, int law) {
  switch (law) {
    case 0: case 3: case 4: return;
    case 1: case 2: case 5: {
      const Tab2Head energies = cursor.tab2();
      for (int k = 0; k < energies.head.n2; ++k) cursor.list();
      return;
    }
    case 6: cursor.cont(); return;
    case 7: {
      const Tab2Head energies = cursor.tab2();
      for (int k = 0; k < energies.head.n2; ++k) {
        const Tab2Head cosines = cursor.tab2();
        for (int m = 0; m < cosines.head.n2; ++m) cursor.tab1();
      }
      return;
    }
    default: cursor.fail("LAW " + std::to_string(law) + " is no law of MF 6");
  }
}

std::optional<Mf6Neutrons> mf6Neutrons(const std::string& file, const SectionText& section) {
  SectionCursor cursor(file, section);
  const ControlRecord head = cursor.cont();
  for (int k = 0; k < head.n1; ++k) {
    Tab1Record yield = cursor.tab1();
    const int law = yield.l2;
    if (yield.c1 == kNeutronZap) return Mf6Neutrons{law, head.l2, std::move(yield)};
    skipLaw(cursor, law);
  }
  return std::nullopt;
}

// LCT of MF 4: its second record [0, AWR, LI, LCT, 0, 0] (LTT 0 with LI 1 is isotropic, frame
// as given).
int mf4Frame(const std::string& file, const SectionText& section) {
  SectionCursor cursor(file, section);
  cursor.cont();
  return cursor.cont().l2;
}

}  // namespace

int neutronMultiplicity(int mt) {
  // The neutrons of each reaction by its name in ENDF-6: (n,2n) 2, (n,n alpha) 1, ...
  static const std::map<int, int> kNeutrons = {
      {4, 1},   {11, 2},  {16, 2},  {17, 3},  {22, 1},  {23, 1},  {24, 2},  {25, 3},  {28, 1},
      {29, 1},  {30, 2},  {32, 1},  {33, 1},  {34, 1},  {35, 1},  {36, 1},  {37, 4},  {41, 2},
      {42, 3},  {44, 1},  {45, 1},  {152, 5}, {153, 6}, {154, 2}, {156, 4}, {157, 3}, {158, 1},
      {159, 2}, {160, 7}, {161, 8}, {162, 5}, {163, 6}, {164, 7}, {165, 4}, {166, 5}, {167, 6},
      {168, 7}, {169, 4}, {170, 5}, {171, 6}, {172, 3}, {173, 4}, {174, 5}, {175, 6}, {176, 2},
      {177, 3}, {178, 4}, {179, 3}, {180, 3}, {181, 3}, {183, 1}, {184, 1}, {185, 1}, {186, 1},
      {187, 1}, {188, 1}, {189, 1}, {190, 2}, {194, 4}, {195, 4}, {196, 4}, {198, 1}, {199, 3},
      {200, 5}};
  if (mt == 18 || mt == 19 || mt == 20 || mt == 21 || mt == 38) return kFission;
  if (mt == 5) return kFromEvaluation;
  if (levelOfInelastic(mt)) return 1;
  const auto found = kNeutrons.find(mt);
  return found == kNeutrons.end() ? 0 : found->second;
}

std::vector<NeutronReaction> neutronReactions(const AceMaterial& material) {
  std::set<int> present;
  for (const auto& [mt, table] : material.crossSections) present.insert(mt);
  std::vector<NeutronReaction> reactions;
  for (const auto& [mt, table] : material.crossSections) {
    if (!listed(mt, present)) continue;
    NeutronReaction reaction;
    reaction.mt = mt;
    reaction.qMeV = table.c2 * kMeVPerEv;
    reaction.crossSection = &table;
    int multiplicity = neutronMultiplicity(mt);
    if (multiplicity != 0 && multiplicity != kFission) {
      if (const SectionText* mf6 = material.section(6, mt)) {
        const std::optional<Mf6Neutrons> neutrons = mf6Neutrons(material.file, *mf6);
        if (!neutrons)
          throw TableFailure{sectionTitle(mf6->section) + " gives no neutrons (ZAP 1), which MT " +
                             std::to_string(mt) + " emits"};
        const Tab1Record& yield = neutrons->yield;
        const bool constant =
            !yield.y.empty() && std::all_of(yield.y.begin(), yield.y.end(),
                                            [&](double y) { return y == yield.y.front(); });
        if (constant && yield.y.front() == static_cast<int>(yield.y.front()) && yield.y.front() > 0)
          multiplicity = static_cast<int>(yield.y.front());
        else
          reaction.yield = yield;
        reaction.centreOfMass =
            neutrons->law != kLaboratoryAngleEnergy &&
            (neutrons->lct == kCentreOfMass || neutrons->lct == kLightInCentreOfMass);
      } else if (const SectionText* mf4 = material.section(4, mt)) {
        // MF 5 gives its spectra in the laboratory, and ACE one frame for angle and energy
        // alike: the laboratory wherever MF 5 gives the energies (the processing code's own
        // check asks for it), MF 4's frame where the kinematics give them (levels).
        reaction.centreOfMass =
            !material.section(5, mt) && mf4Frame(material.file, *mf4) == kCentreOfMass;
        if (multiplicity == kFromEvaluation)
          throw TableFailure{"MT " + std::to_string(mt) +
                             " needs its neutron yield from MF 6, which the material lacks"};
      } else {
        throw TableFailure{"MT " + std::to_string(mt) +
                           " emits neutrons, but the material has neither MF 4 nor MF 6 for it"};
      }
      if (reaction.yield) multiplicity = 0;
    }
    reaction.multiplicity = multiplicity;
    reactions.push_back(std::move(reaction));
  }
  std::vector<NeutronReaction> ordered;
  ordered.reserve(reactions.size());
  for (const bool emitting : {true, false})
    for (NeutronReaction& reaction : reactions)
      if (reaction.emitsNeutrons() == emitting) ordered.push_back(std::move(reaction));
  // A sum the list leaves out (MT 3, 4) whose cross section photon multiplicities of MF 12
  // multiply: at the end, with no neutrons (TYR 0), so that YP finds it, as the processing code
  // lists it.
  for (const SectionText& section : material.sections) {
    const int mt = section.section.mt;
    if (section.section.mf != 12 || listed(mt, present)) continue;
    const auto found = material.crossSections.find(mt);
    if (found == material.crossSections.end() ||
        std::any_of(ordered.begin(), ordered.end(), [mt](const NeutronReaction& r) { return r.mt == mt; }))
      continue;
    NeutronReaction sum;
    sum.mt = mt;
    sum.qMeV = found->second.c2 * kMeVPerEv;
    sum.crossSection = &found->second;
    sum.forPhotonYieldsOnly = true;
    ordered.push_back(std::move(sum));
  }
  return ordered;
}

}  // namespace xslibgen::ace
