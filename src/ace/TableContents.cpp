/*
 * Turns a table's flat XSS words back into arrays and reactions, and checks that its locators
 * agree with the block sizes. Each read goes through word, which gives NaN outside XSS, and fits
 * and whole vet a place, count or value before it is used as an index. reactionAt decodes one
 * reaction for two callers: tableReactions drops the ones it rejects, while layoutProblems reports
 * why. The places in NXS, JXS and the locators are 1-based, so turning one into a vector index
 * takes off one.
 */
#include "ace/TableContents.hpp"

#include <cmath>

namespace xslibgen::ace {
namespace {

// The word at 1-based place `at`, or NaN outside XSS.
double word(const AceTable& t, std::int64_t at) {
  // The NaN needs no separate test by callers, since whole and isfinite both reject it.
  return at >= 1 && at <= static_cast<std::int64_t>(t.xss.size()) ? t.xss[static_cast<std::size_t>(at - 1)]
                                                                 : std::nan("");
}

// The bound lies just under the largest 32-bit integer, 2147483647, so a value that passes can be
// cast to int or int32 without overflow.
bool whole(double v) { return std::isfinite(v) && v == std::floor(v) && std::abs(v) < 2.1e9; }

// A count of zero fits even one place past the end: with 10 words, place 11 and count 0 pass,
// place 11 and count 1 do not.
bool fits(const AceTable& t, std::int64_t at, std::int64_t count) {
  return at >= 1 && count >= 0 && at + count - 1 <= static_cast<std::int64_t>(t.xss.size());
}

// One reaction's SIG words, or an empty reaction with the reason.
TableReaction reactionAt(const AceTable& t, std::size_t k, std::string& problem) {
  // The four lists of MTR, LQR, TYR and LSIG run in parallel, so the same k picks the reaction in
  // each. On failure problem is filled and the returned reaction is blank; callers must test
  // problem, not the reaction.
  TableReaction r;
  const std::int64_t ntr = nxsAt(t, nxs::kReactions), nes = nxsAt(t, nxs::kEnergies);
  const double mt = word(t, jxsAt(t, jxs::kMtr) + static_cast<std::int64_t>(k));
  const double q = word(t, jxsAt(t, jxs::kLqr) + static_cast<std::int64_t>(k));
  const double tyr = word(t, jxsAt(t, jxs::kTyr) + static_cast<std::int64_t>(k));
  const double lsig = word(t, jxsAt(t, jxs::kLsig) + static_cast<std::int64_t>(k));
  const std::string which = "reaction " + std::to_string(k + 1) + " of " + std::to_string(ntr);
  if (!whole(mt) || !std::isfinite(q) || !whole(tyr) || !whole(lsig)) {
    problem = which + ": its MTR, LQR, TYR or LSIG word is out of XSS or no number";
    return {};
  }
  // LSIG counts from 1 within SIG and SIG's own place is 1-based too, hence the minus one: SIG at
  // 5000 and LSIG 11 give place 5010.
  const std::int64_t at = jxsAt(t, jxs::kSig) + static_cast<std::int64_t>(lsig) - 1;
  const double ie = word(t, at), ne = word(t, at + 1);
  // A word that is no whole number becomes -1, which the range test below rejects, so NaN is never
  // cast.
  const auto first = whole(ie) ? static_cast<std::int64_t>(ie) : -1;
  const auto count = whole(ne) ? static_cast<std::int64_t>(ne) : -1;
  // The values must run from IE to the end of the grid. With NES 100 and IE 41, NE has to be 60;
  // this also keeps the copy below inside the NES-long array.
  if (lsig < 1 || first < 1 || first > nes || count != nes - first + 1 || !fits(t, at + 2, count)) {
    problem = which + " (MT " + std::to_string(static_cast<long long>(mt)) +
              "): its SIG words (LSIG " + std::to_string(static_cast<long long>(lsig)) +
              ") do not give IE, NE = NES - IE + 1 and NE values within XSS";
    return {};
  }
  r.mt = static_cast<int>(mt);
  r.q = q;
  r.tyr = static_cast<int>(tyr);
  r.firstIndex = static_cast<std::int32_t>(first);
  // Grid points below the threshold keep this zero, so reactions can be compared index by index on
  // the full grid.
  r.crossSection.assign(static_cast<std::size_t>(nes), 0.0);
  for (std::int64_t j = 0; j < count; ++j)
    r.crossSection[static_cast<std::size_t>(first - 1 + j)] = word(t, at + 2 + j);
  return r;
}

}  // namespace

// The five arrays lie end to end, each NES long: with ESZ at 1 and NES 100, the elastic array (3)
// starts at place 301.
std::vector<double> eszArray(const AceTable& t, int which) {
  const std::int64_t nes = nxsAt(t, nxs::kEnergies);
  const std::int64_t from = jxsAt(t, jxs::kEsz) + nes * which;
  if (nes < 1 || which < 0 || which > 4 || !fits(t, from, nes)) return {};
  return {t.xss.begin() + from - 1, t.xss.begin() + from - 1 + nes};
}

// Rejected reactions leave no gap, so a position in the result need not be the position in MTR;
// match by MT instead.
std::vector<TableReaction> tableReactions(const AceTable& t) {
  std::vector<TableReaction> reactions;
  const std::int64_t ntr = nxsAt(t, nxs::kReactions);
  // The second bound stops a huge NXS(4) from looping far past what XSS could hold, since each
  // reaction needs at least one word in it.
  for (std::int64_t k = 0; k < ntr && k < static_cast<std::int64_t>(t.xss.size()); ++k) {
    std::string problem;
    TableReaction r = reactionAt(t, static_cast<std::size_t>(k), problem);
    if (problem.empty()) reactions.push_back(std::move(r));
  }
  return reactions;
}

// Faults are gathered rather than stopping at the first, but later checks lean on earlier ones, so
// their order matters.
std::vector<std::string> layoutProblems(const AceTable& t) {
  std::vector<std::string> problems;
  const auto say = [&](std::string message) { problems.push_back(std::move(message)); };
  const std::int64_t length = static_cast<std::int64_t>(t.xss.size());
  if (nxsAt(t, nxs::kLength) != length)
    say("NXS(1) is " + std::to_string(nxsAt(t, nxs::kLength)) + " but XSS holds " + std::to_string(length) + " words");
  if (jxsAt(t, jxs::kEnd) != length) say("JXS(22) is " + std::to_string(jxsAt(t, jxs::kEnd)) + ", not the last word " + std::to_string(length));
  const std::int64_t nes = nxsAt(t, nxs::kEnergies), ntr = nxsAt(t, nxs::kReactions),
                     nr = nxsAt(t, nxs::kNeutronReactions);
  if (jxsAt(t, jxs::kEsz) != 1) say("JXS(1) is " + std::to_string(jxsAt(t, jxs::kEsz)) + ", not 1");
  // Without a usable grid the checks below have nothing to measure against, so this one ends the
  // list early.
  if (nes < 2 || !fits(t, 1, 5 * nes)) {
    say("NXS(3) " + std::to_string(nes) + " energies do not fit ESZ");
    return problems;
  }
  // For example 92235 needs 92 in NXS(10) and 235 in NXS(11).
  if (nxsAt(t, nxs::kZa) != nxsAt(t, nxs::kZ) * 1000 + nxsAt(t, nxs::kA))
    say("NXS(2) " + std::to_string(nxsAt(t, nxs::kZa)) + " is not 1000 NXS(10) + NXS(11)");
  const std::vector<double> energy = eszArray(t, 0);
  // The comparisons are written negated so that NaN, which fails every comparison, counts as a
  // fault too. One message is enough for the grid.
  for (std::size_t k = 0; k < energy.size(); ++k)
    if (!(energy[k] > 0) || (k > 0 && !(energy[k] > energy[k - 1]))) {
      say("ESZ's energy " + std::to_string(k + 1) + " is not positive and above the one before");
      break;
    }
  // Total, absorption and elastic may be zero but not negative; infinity passes the first test, so
  // isfinite is needed as well.
  for (int which = 1; which <= 3; ++which)
    for (const double s : eszArray(t, which))
      if (!(s >= 0) || !std::isfinite(s)) {
        say("ESZ's array " + std::to_string(which + 1) + " holds a negative or non-finite value");
        break;
      }
  if (ntr < 0 || nr < 0 || nr > ntr) say("NXS(4) " + std::to_string(ntr) + " and NXS(5) " + std::to_string(nr) + " do not fit");
  for (const int slot : {jxs::kMtr, jxs::kLqr, jxs::kTyr, jxs::kLsig})
    if (ntr > 0 && !fits(t, jxsAt(t, slot), ntr))
      say("JXS(" + std::to_string(slot) + ") " + std::to_string(jxsAt(t, slot)) + ": its " + std::to_string(ntr) + " words do not fit XSS");
  // SIG is decoded only when nothing was found so far, because a bad list or count would produce a
  // misleading message for each reaction.
  if (problems.empty())
    for (std::int64_t k = 0; k < ntr; ++k) {
      std::string problem;
      const TableReaction r = reactionAt(t, static_cast<std::size_t>(k), problem);
      if (!problem.empty()) say(problem);
      else if (k < nr && r.tyr == 0) say("MT " + std::to_string(r.mt) + " is among the first NXS(5) reactions but emits no neutron (TYR 0)");
      else if (k >= nr && r.tyr != 0) say("MT " + std::to_string(r.mt) + " emits neutrons (TYR " + std::to_string(r.tyr) + ") but is not among the first NXS(5) reactions");
      // With SIG at 5000 and an LSIG of 11 for fission, JXS(21) must be 5010.
      if (problem.empty() && r.mt == 18 && jxsAt(t, jxs::kFis) != jxsAt(t, jxs::kSig) + static_cast<std::int32_t>(word(t, jxsAt(t, jxs::kLsig) + k)) - 1)
        say("JXS(21) does not point to MT 18's cross section in SIG");
    }
  // LAND has one locator more than the neutron-emitting reactions because elastic scattering comes
  // first. Values 0 (isotropic) and -1 (angles given with the energies in DLW) are codes rather
  // than places, so they are allowed.
  if (!fits(t, jxsAt(t, jxs::kLand), nr + 1)) say("LAND's NXS(5) + 1 locators do not fit XSS");
  else
    for (std::int64_t k = 0; k <= nr; ++k) {
      const double land = word(t, jxsAt(t, jxs::kLand) + k);
      if (!whole(land) || land < -1 || jxsAt(t, jxs::kAnd) + static_cast<std::int64_t>(land) - 1 > length)
        say("LAND(" + std::to_string(k + 1) + ") does not point into XSS");
    }
  // LDLW has no entry for elastic and no special codes, so its locators start at 1.
  if (nr > 0 && !fits(t, jxsAt(t, jxs::kLdlw), nr)) say("LDLW's NXS(5) locators do not fit XSS");
  else
    for (std::int64_t k = 0; k < nr; ++k) {
      const double ldlw = word(t, jxsAt(t, jxs::kLdlw) + k);
      if (!whole(ldlw) || ldlw < 1 || jxsAt(t, jxs::kDlw) + static_cast<std::int64_t>(ldlw) - 1 > length)
        say("LDLW(" + std::to_string(k + 1) + ") does not point into XSS");
    }
  const std::int64_t groups = nxsAt(t, nxs::kPrecursorGroups);
  // The delayed-neutron blocks come together or not at all: groups without DNU, DNU without
  // groups, or groups lacking one of the other three blocks are all reported.
  if ((groups > 0) != (jxsAt(t, jxs::kDnu) > 0) || (groups > 0 && (jxsAt(t, jxs::kBdd) == 0 || jxsAt(t, jxs::kDnedl) == 0 || jxsAt(t, jxs::kDned) == 0)))
    say("NXS(8) " + std::to_string(groups) + " precursor groups disagree with JXS(24-27)");
  if (groups > 0 && fits(t, jxsAt(t, jxs::kDnedl), groups))
    for (std::int64_t k = 0; k < groups; ++k) {
      const double at = word(t, jxsAt(t, jxs::kDnedl) + k);
      if (!whole(at) || at < 1 || jxsAt(t, jxs::kDned) + static_cast<std::int64_t>(at) - 1 > length)
        say("DNEDL(" + std::to_string(k + 1) + ") does not point into XSS");
    }
  return problems;
}

}  // namespace xslibgen::ace
