/*
 * Turns the fission neutron sections of an evaluation into words of a table. Both entry points
 * share one writer of nu arrays, which reads on from wherever the cursor stands, so records must
 * be taken in file order. The prompt and total arrays are built apart and then joined, because the
 * length of the first has to precede it. For delayed neutrons, one pass over the precursor groups
 * fills the decay data, the locators and the spectra together, which keeps the three in the same
 * group order.
 */
#include "ace/FissionNeutrons.hpp"

#include <cmath>

#include "ace/SectionCursor.hpp"
#include "ace/TabulatedSpectrum.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kPolynomial = 1, kTabulated = 2;
constexpr int kTabulatedSpectrum = 1;  // MF 5 LF 1
constexpr double kShakesPerSecond = 1e8;

// One nu array (LNU and its data) from MT 452, 455 (after the decay constants) or 456.
void appendNuArray(SectionCursor& cursor, int lnu, XssWords& out) {
  if (lnu == kPolynomial) {
    const ListValues list = cursor.list();
    if (list.values.empty()) cursor.fail("the polynomial of nu has no coefficient");
    out.integer(kPolynomial);
    out.integer(static_cast<std::int64_t>(list.values.size()));
    // Coefficient k is per eV^k and becomes per MeV^k: a slope of 1e-7 per eV is written as 0.1
    // per MeV, while the constant term is unchanged.
    for (std::size_t k = 0; k < list.values.size(); ++k)
      out.real(list.values[k] * std::pow(1.0 / kMeVPerEv, static_cast<double>(k)));
  } else if (lnu == kTabulated) {
    const Tab1Record table = cursor.tab1();
    if (table.x.empty()) cursor.fail("the table of nu has no point");
    out.integer(kTabulated);
    out.table(table, kMeVPerEv);
  } else {
    cursor.fail("LNU is " + std::to_string(lnu) + ", not 1 or 2");
  }
}

// Suits MT 452 and 456, where nu follows the head record directly; MT 455 has its decay constants
// in between.
XssWords nuArray(const std::string& file, const SectionText& section) {
  SectionCursor cursor(file, section);
  const ControlRecord head = cursor.cont();
  XssWords words;
  appendNuArray(cursor, head.l2, words);
  return words;
}

}  // namespace

XssWords nuBlock(const AceMaterial& material) {
  XssWords block;
  const SectionText* total = material.section(1, 452);
  if (!total) return block;
  const XssWords totalWords = nuArray(material.file, *total);
  // The prompt array beside the total where the evaluation gives delayed neutrons (MT 455),
  // as the processing code writes it: a code that takes the prompt one from a table without
  // delayed neutrons would lose them.
  const SectionText* prompt = material.section(1, 455) ? material.section(1, 456) : nullptr;
  if (prompt) {
    const XssWords promptWords = nuArray(material.file, *prompt);
    // The sign tells this length from an LNU, which is positive: a prompt polynomial of two
    // coefficients takes 4 words, so -4 is written.
    block.integer(-static_cast<std::int64_t>(promptWords.size()));
    block.append(promptWords);
  }
  block.append(totalWords);
  return block;
}

std::optional<DelayedNeutrons> delayedNeutrons(const AceMaterial& material,
                                               std::vector<std::string>& notes) {
  const SectionText* nu = material.section(1, 455);
  if (!nu) return std::nullopt;
  const SectionText* spectra = material.section(5, 455);
  if (!spectra) {
    notes.push_back("MF 1 MT 455 gives delayed neutrons but MF 5 MT 455 no spectra: the delayed "
                    "data are left out (the total nu counts them)");
    return std::nullopt;
  }
  DelayedNeutrons delayed;
  SectionCursor nuCursor(material.file, *nu);
  const ControlRecord head = nuCursor.cont();
  if (head.l1 != 0)
    throw TableFailure{sectionTitle(nu->section) + ": LDG " + std::to_string(head.l1) +
                       " (decay constants by energy) is not written to tables here"};
  // Must be read before nu, whose records come next in the section.
  const ListValues constants = nuCursor.list();
  appendNuArray(nuCursor, head.l2, delayed.dnu);

  SectionCursor cursor(material.file, *spectra);
  const ControlRecord spectraHead = cursor.cont();
  delayed.groups = spectraHead.n1;
  // The loop below indexes the constants by group, so the counts must agree.
  if (delayed.groups != static_cast<int>(constants.values.size()))
    throw TableFailure{sectionTitle(spectra->section) + " gives " + std::to_string(delayed.groups) +
                       " precursor groups, " + sectionTitle(nu->section) + " " +
                       std::to_string(constants.values.size()) + " decay constants"};
  for (int group = 0; group < delayed.groups; ++group) {
    const Tab1Record probability = cursor.tab1();
    if (probability.x.empty()) cursor.fail("a group's probability has no point");
    if (probability.l2 != kTabulatedSpectrum)
      cursor.fail("LF " + std::to_string(probability.l2) +
                  ": only tabulated delayed spectra (LF 1) are written to tables here");
    // From 1/s to 1/shake: 0.08 becomes 8e-10.
    delayed.bdd.real(constants.values[static_cast<std::size_t>(group)] / kShakesPerSecond);
    delayed.bdd.table(probability, kMeVPerEv);

    const TabulatedSpectra spectrum = readTabulatedSpectra(cursor);
    // Taken before the group's words are added, so that it points at their first.
    delayed.dnedl.integer(delayed.dned.nextPlace());
    // LNW 0 (one law), LAW 4, IDAT, and the law's energies with probability 1.
    const std::size_t idat = delayed.dned.size() + 2;
    delayed.dned.integer(0);
    delayed.dned.integer(4);
    // A placeholder, filled in once the nine words of this header are written and the place of the
    // law's data is known.
    delayed.dned.integer(0);
    // No interpolation regions, then two energies: the ends of the group's probability table.
    delayed.dned.integer(0);
    delayed.dned.integer(2);
    delayed.dned.real(probability.x.front() * kMeVPerEv);
    delayed.dned.real(probability.x.back() * kMeVPerEv);
    delayed.dned.real(1);
    delayed.dned.real(1);
    delayed.dned.setInteger(idat, delayed.dned.nextPlace());
    appendLaw4(spectrum, delayed.dned);
  }
  return delayed;
}

}  // namespace xslibgen::ace
