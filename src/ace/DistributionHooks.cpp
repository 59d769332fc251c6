// The distribution, photon and heating blocks of a table. Until their builders take over here,
// what these make is what needs no more than the data's plain forms: isotropic angular
// distributions (MF 4 LI 1), tabulated spectra (MF 5, one subsection of LF 1), no photons and
// heating numbers of zero; anything else is refused by name.
#include "ace/BlockHooks.hpp"
#include "ace/SectionCursor.hpp"
#include "ace/TabulatedSpectrum.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kIsotropicFlag = 1;  // LI of MF 4

bool isotropic(const AceMaterial& material, int mt) {
  const SectionText* mf4 = material.section(4, mt);
  if (!mf4) return false;
  SectionCursor cursor(material.file, *mf4);
  cursor.cont();
  return cursor.cont().l1 == kIsotropicFlag;
}

}  // namespace

AngularWords angularBlock(const AceMaterial& material, const TableContext& context) {
  AngularWords words;
  const auto one = [&](int mt) {
    if (!material.section(4, mt) && !material.section(6, mt))
      throw TableFailure{"MF 4 MT " + std::to_string(mt) + " is not there"};
    if (!isotropic(material, mt))
      throw TableFailure{"MF 4 MT " + std::to_string(mt) +
                         ": only isotropic angular distributions are written to tables yet"};
    words.land.push_back(0);
  };
  one(2);
  for (std::size_t k = 0; k < context.neutronReactions; ++k) one(context.reactions[k].mt);
  return words;
}

EnergyWords energyBlock(const AceMaterial& material, const TableContext& context) {
  EnergyWords words;
  for (std::size_t k = 0; k < context.neutronReactions; ++k) {
    const int mt = context.reactions[k].mt;
    const SectionText* mf5 = material.section(5, mt);
    if (!mf5)
      throw TableFailure{"MT " + std::to_string(mt) + " emits neutrons but MF 5 MT " +
                         std::to_string(mt) + " is not there"};
    SectionCursor cursor(material.file, *mf5);
    const ControlRecord head = cursor.cont();
    const Tab1Record probability = cursor.tab1();
    if (head.n1 != 1 || probability.l2 != 1)
      throw TableFailure{"MF 5 MT " + std::to_string(mt) +
                         ": only one tabulated spectrum (LF 1) is written to tables yet"};
    XssWords dlw;
    dlw.appendPlain(words.dlw);
    const std::int32_t start = dlw.nextPlace();
    words.ldlw.push_back(start);
    dlw.integer(0);
    dlw.integer(4);
    const std::size_t idat = dlw.size();
    dlw.integer(0);
    dlw.table(probability, kMeVPerEv);
    dlw.setInteger(idat, dlw.nextPlace());
    appendLaw4(readTabulatedSpectra(cursor), dlw);
    words.dlw = dlw.words;
  }
  return words;
}

std::optional<PhotonWords> photonBlocks(const AceMaterial&, const TableContext&) {
  return std::nullopt;
}

std::vector<double> heatingNumbers(const AceMaterial&, const TableContext& context) {
  context.notes.push_back("the heating numbers are not computed yet: ESZ holds zeros");
  return std::vector<double>(context.gridEv.size(), 0.0);
}

}  // namespace xslibgen::ace
