#include "endf/ResonanceParameters.hpp"

#include <algorithm>
#include <cmath>

#include "endf/EndfLine.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen {
namespace {

struct Cont {
  double c1, c2;
  std::int64_t l1, l2, n1, n2;
};

// More l values, J values or energies than this are no evaluation.
constexpr std::int64_t kCountLimit = 1 << 24;
// The highest l of a resolved range (the channel functions reach it) and of an unresolved one.
constexpr std::int64_t kHighestResolvedL = 9;
constexpr std::int64_t kHighestUnresolvedL = 4;
// Larger widths (eV) or resonance energies (|ER|, eV) than these are no physics.
constexpr double kLargestWidth = 1e9;
constexpr double kLargestEnergy = 1e11;
// Larger spins (of the target, of a resonance or spin group) and radii (10^-12 cm) than these
// are no nucleus: a radius of 100 is 100 times a heavy nucleus's.
constexpr double kLargestSpin = 50;
constexpr double kLargestRadius = 100;

// A whole number that a record gives as a real (a particle pair's PNT, SHF and MT, a
// channel's PPI and L): empty where it is none within [low, high], before any conversion.
std::optional<int> wholeIn(double value, int low, int high) {
  if (!(value >= low - 1e-6 && value <= high + 1e-6)) return std::nullopt;
  const double whole = std::round(value);
  if (std::fabs(value - whole) > 1e-6) return std::nullopt;
  return static_cast<int>(whole);
}

// Whether a spin (SPI, AJ, a spin group's J) can be, as spinProblem judges it: asked first
// where the name would cost more than the test (every resonance).
bool spinCanBe(double spin, bool signed_) {
  return !std::isnan(spin) && (signed_ || spin >= 0) && std::fabs(spin) <= kLargestSpin;
}

// Why a spin (SPI, AJ, a spin group's J) cannot be, or nothing: `name` names it.
std::optional<std::string> spinProblem(const std::string& name, double spin, bool signed_) {
  if (std::isnan(spin)) return name + " is not a number";
  if (!signed_ && spin < 0) return name + " is " + shortNumber(spin) + "; a spin is not negative";
  if (std::fabs(spin) > kLargestSpin)
    return name + " is " + shortNumber(spin) + "; a spin is at most " + shortNumber(kLargestSpin);
  return std::nullopt;
}

// Why a radius (AP, APL, APE, APT; 10^-12 cm) cannot be, or nothing.
std::optional<std::string> radiusProblem(const std::string& name, double radius) {
  if (std::isnan(radius)) return name + " is not a number";
  if (radius < 0) return name + " is " + shortNumber(radius) + " (10^-12 cm); a radius is not negative";
  if (radius > kLargestRadius)
    return name + " is " + shortNumber(radius) + " (10^-12 cm); a radius is at most " +
           shortNumber(kLargestRadius);
  return std::nullopt;
}


// The section's records one after another.
class RecordCursor {
 public:
  RecordCursor(std::span<const std::string> lines, std::span<const ValuesRead> read)
      : lines_(lines), read_(read) {}

  std::optional<Cont> cont() {
    if (next_ >= lines_.size()) return fail("the section ends where a record should follow");
    const std::string& line = lines_[next_++];
    const auto c1 = readDoubleField(line, 1), c2 = readDoubleField(line, 2);
    const auto l1 = readIntegerField(line, 3), l2 = readIntegerField(line, 4);
    const auto n1 = readIntegerField(line, 5), n2 = readIntegerField(line, 6);
    if (!c1 || !c2 || !l1 || !l2 || !n1 || !n2)
      return fail("the record does not read as C1, C2, L1, L2, N1, N2");
    return Cont{*c1, *c2, *l1, *l2, *n1, *n2};
  }

  // Past every line left: for records whose layout is not known here.
  void skipToEnd() { next_ = lines_.size(); }

  // A LIST record: its CONT, then `count` values six a line.
  std::optional<std::vector<double>> values(std::int64_t count) {
    if (count < 0 || static_cast<std::uint64_t>(count) > 6 * (lines_.size() - next_))
      return fail("a LIST of " + std::to_string(count) + " values runs beyond the section");
    std::vector<double> values;
    // The same values read before, where the record of the line before is the LIST read.
    while (nextRead_ < read_.size() && read_[nextRead_].line < static_cast<std::int64_t>(next_)) ++nextRead_;
    if (nextRead_ < read_.size() && read_[nextRead_].line == static_cast<std::int64_t>(next_) &&
        read_[nextRead_].values.size() == static_cast<std::size_t>(count)) {
      const std::span<const double> given = read_[nextRead_++].values;
      values.assign(given.begin(), given.end());
      next_ += static_cast<std::size_t>((count + 5) / 6);
      return values;
    }
    values.reserve(static_cast<std::size_t>(count));
    while (static_cast<std::int64_t>(values.size()) < count) {
      const std::string& line = lines_[next_++];
      for (int n = 1; n <= 6 && static_cast<std::int64_t>(values.size()) < count; ++n) {
        const auto value = readDoubleField(line, n);
        if (!value) return fail("field " + std::to_string(n) + " is not an ENDF-6 real");
        values.push_back(*value);
      }
    }
    return values;
  }

  // A LIST record of N2 entries of six values each: its CONT and its values. `entries` names
  // N2 in the message where NPL is not 6 N2.
  struct List {
    Cont head;
    std::vector<double> values;
  };
  std::optional<List> listOfSixes(const std::string& entries) {
    const auto head = cont();
    if (!head) return std::nullopt;
    if (head->n2 < 0 || head->n1 != 6 * head->n2) return fail("NPL is not 6 " + entries);
    auto list = values(head->n1);
    if (!list) return std::nullopt;
    return List{*head, std::move(*list)};
  }

  std::optional<Tab1Record> tab1() {
    Tab1Reader reader;
    while (next_ < lines_.size()) {
      const Tab1Reader::Status status = reader.line(lines_[next_++]);
      if (status == Tab1Reader::Status::Complete) return reader.take();
      if (status == Tab1Reader::Status::Failed) return fail(reader.error());
    }
    return fail(reader.error());
  }

  // Whether a count (NLS, NE, ...) read from a record is one an evaluation can have.
  bool countFits(const char* name, std::int64_t value) {
    if (value >= 0 && value <= kCountLimit) return true;
    fail(std::string(name) + " is " + std::to_string(value));
    return false;
  }

  const std::optional<ResonanceReadError>& error() const { return error_; }
  std::int64_t line() const { return static_cast<std::int64_t>(next_); }

  std::nullopt_t fail(std::string message) {
    return failAt(static_cast<std::int64_t>(next_), std::move(message));
  }
  // A fault of the record or value at `line` (1-based), read before.
  std::nullopt_t failAt(std::int64_t line, std::string message) {
    if (!error_) error_ = ResonanceReadError{line, std::move(message)};
    return std::nullopt;
  }

 private:
  std::span<const std::string> lines_;
  std::span<const ValuesRead> read_;
  std::size_t next_ = 0, nextRead_ = 0;
  std::optional<ResonanceReadError> error_;
};

// What makes a resonance's values impossible: a width beyond any physical size, a capture
// width below zero, a Breit-Wigner neutron or fission width below zero (in Reich-Moore the
// signs of GN, GFA and GFB are those of their amplitudes).
std::optional<std::string> resonanceProblem(const Resonance& r, int lrf) {
  if (!(std::fabs(r.energy) <= kLargestEnergy))
    return "ER is " + shortNumber(r.energy) + " eV; no resonance lies there";
  const double widths[] = {r.gn, r.gg, r.gfa, r.gfb, r.gx};
  for (const double w : widths)
    if (!(std::fabs(w) <= kLargestWidth))
      return "a width of the resonance at " + shortNumber(r.energy) + " eV is " + shortNumber(w) + " eV";
  if (r.gg < 0)
    return "GG is " + shortNumber(r.gg) + " eV at the resonance at " + shortNumber(r.energy) +
           " eV; a capture width is not negative";
  if (lrf != 3 && (r.gn < 0 || r.gfa < 0))
    return "a width of the resonance at " + shortNumber(r.energy) + " eV is negative";
  return std::nullopt;
}

bool readResolved(RecordCursor& in, EnergyRange& range, const Cont& head,
                  std::vector<std::string>& notes) {
  range.spi = head.c1;
  range.ap = head.c2;
  std::int64_t impossibleSpins = 0;
  const std::int64_t nls = head.n1;
  if (!in.countFits("NLS", nls)) return false;
  for (std::int64_t k = 0; k < nls; ++k) {
    const std::int64_t listLine = in.line() + 1;
    const auto read = in.listOfSixes("NRS");
    if (!read) return false;
    const Cont* list = &read->head;
    const std::int64_t nrs = list->n2;
    ResolvedLValue lvalue;
    lvalue.resonances.reserve(static_cast<std::size_t>(nrs));
    lvalue.awri = list->c1;
    lvalue.l = static_cast<int>(list->l1);
    if (list->l1 < 0 || list->l1 > kHighestResolvedL)
      return in.failAt(listLine, "l is " + std::to_string(list->l1) + "; 0 to " +
                                     std::to_string(kHighestResolvedL) + " are read"),
             false;
    if (range.lrf == 3)
      if (const auto problem = radiusProblem("APL", list->c2)) return in.failAt(listLine, *problem), false;
    if (range.lrf == 3) {
      lvalue.apl = list->c2;
    } else {
      lvalue.qx = list->c2;
      lvalue.lrx = static_cast<int>(list->l2);
    }
    for (std::int64_t r = 0; r < nrs; ++r) {
      const double* v = read->values.data() + 6 * r;
      Resonance res{};
      res.energy = v[0];
      res.j = v[1];
      if (range.lrf == 3) {
        res.gn = v[2];
        res.gg = v[3];
        res.gfa = v[4];
        res.gfb = v[5];
      } else {
        res.gn = v[3];
        res.gg = v[4];
        res.gfa = v[5];
        if (lvalue.lrx == 1) res.gx = std::max(0.0, v[2] - v[3] - v[4] - v[5]);
      }
      const std::int64_t resonanceLine = listLine + 1 + r;  // six values a line, one a resonance
      if (const auto problem = resonanceProblem(res, range.lrf))
        return in.failAt(resonanceLine, *problem), false;
      if (!spinCanBe(res.j, true))
        if (const auto problem = spinProblem("AJ of the resonance at " + shortNumber(res.energy) + " eV", res.j, true))
          return in.failAt(resonanceLine, *problem), false;
      if (!spinAllowed(res.j, lvalue.l, range.spi)) ++impossibleSpins;
      lvalue.resonances.push_back(res);
    }
    range.resolved.push_back(std::move(lvalue));
  }
  if (impossibleSpins > 0)
    notes.push_back(std::to_string(impossibleSpins) + " resonance(s) of the range from " +
                    shortNumber(range.el) + " eV with a J that l and the target spin " +
                    shortNumber(range.spi) + " cannot make: each taken as a channel of its own");
  return true;
}

// Degrees of freedom of a width: 1 to 4; between whole numbers rounded, with a note. A width
// that is zero needs none (AMUF 0 where nothing fissions).
bool degreesFit(RecordCursor& in, const char* name, double& value, bool needed,
                std::vector<std::string>& notes) {
  if (!needed && value == 0) return true;
  if (!(value >= 0.5 && value <= 4.5)) {
    in.fail(std::string(name) + " is " + shortNumber(value) + "; a width has 1 to 4 degrees of freedom");
    return false;
  }
  const double whole = std::round(value);
  if (whole != value) {
    notes.push_back(std::string(name) + " " + shortNumber(value) + " taken as " + shortNumber(whole));
    value = whole;
  }
  return true;
}

bool unresolvedLFits(RecordCursor& in, std::int64_t l) {
  if (l >= 0 && l <= kHighestUnresolvedL) return true;
  in.fail("l is " + std::to_string(l) + "; 0 to " + std::to_string(kHighestUnresolvedL) +
          " are read in an unresolved range");
  return false;
}

// The widths and degrees of one J, checked.
bool unresolvedJFits(RecordCursor& in, UnresolvedJ& spin, std::vector<std::string>& notes) {
  if (const auto problem = spinProblem("AJ", spin.j, true)) return in.fail(*problem), false;
  for (const auto* values : {&spin.spacing, &spin.gn0, &spin.gg, &spin.gf, &spin.gx, &spin.energy})
    for (const double v : *values)
      if (!(std::fabs(v) <= kLargestEnergy))
        return in.fail("a value of the J " + shortNumber(spin.j) + " is " + shortNumber(v)), false;
  for (const auto* values : {&spin.spacing, &spin.gn0, &spin.gg, &spin.gf, &spin.gx})
    for (const double v : *values)
      if (v < 0)
        return in.fail("a spacing or width of the J " + shortNumber(spin.j) + " is " + shortNumber(v) +
                       "; none is negative"),
               false;
  const auto any = [](const std::vector<double>& v) {
    return std::any_of(v.begin(), v.end(), [](double x) { return x != 0; });
  };
  return degreesFit(in, "AMUN", spin.amun, true, notes) &&
         degreesFit(in, "AMUF", spin.amuf, any(spin.gf), notes) &&
         degreesFit(in, "AMUX", spin.amux, any(spin.gx), notes);
}

bool readUnresolved(RecordCursor& in, EnergyRange& range, const Cont& head, int lfw,
                    std::vector<std::string>& notes) {
  range.spi = head.c1;
  range.ap = head.c2;
  range.lssf = static_cast<int>(head.l1);
  if (range.lrf == 1 && lfw == 0) {
    const std::int64_t nls = head.n1;
    if (!in.countFits("NLS", nls)) return false;
    for (std::int64_t k = 0; k < nls; ++k) {
      const auto read = in.listOfSixes("NJS");
      if (!read) return false;
      const Cont* list = &read->head;
      const std::int64_t njs = list->n2;
      if (!unresolvedLFits(in, list->l1)) return false;
      UnresolvedLValue lvalue{static_cast<int>(list->l1), list->c1, {}};
      for (std::int64_t j = 0; j < njs; ++j) {
        const double* v = read->values.data() + 6 * j;
        UnresolvedJ spin;
        spin.j = v[1];
        spin.amun = v[2];
        spin.spacing = {v[0]};
        spin.gn0 = {v[3]};
        spin.gg = {v[4]};
        spin.gf = {0.0};
        spin.gx = {0.0};
        if (!unresolvedJFits(in, spin, notes)) return false;
        lvalue.js.push_back(spin);
      }
      range.unresolved.push_back(std::move(lvalue));
    }
    return true;
  }
  if (range.lrf == 1) {
    // LFW 1: the head is that of the LIST of the NE energies of the fission widths.
    const std::int64_t ne = head.n1, nls = head.n2;
    if (ne < 0 || ne > kCountLimit || nls < 0 || nls > kCountLimit)
      return in.fail("NE or NLS out of range"), false;
    const auto energies = in.values(ne);
    if (!energies) return false;
    for (std::int64_t k = 0; k < nls; ++k) {
      const auto lhead = in.cont();
      if (!lhead) return false;
      if (!unresolvedLFits(in, lhead->l1)) return false;
      UnresolvedLValue lvalue{static_cast<int>(lhead->l1), lhead->c1, {}};
      for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
        const auto list = in.cont();
        if (!list) return false;
        const auto values = in.values(list->n1);
        if (!values) return false;
        if (values->size() < 6 + energies->size())
          return in.fail("the LIST holds fewer than NE + 6 values"), false;
        UnresolvedJ spin;
        const std::vector<double>& v = *values;
        spin.j = v[1];
        spin.amun = v[2];
        spin.amuf = static_cast<double>(list->l2);
        spin.energy = *energies;
        spin.spacing.assign(energies->size(), v[0]);
        spin.gn0.assign(energies->size(), v[3]);
        spin.gg.assign(energies->size(), v[4]);
        spin.gx.assign(energies->size(), 0.0);
        spin.gf.assign(v.begin() + 6,
                       v.begin() + 6 + static_cast<std::ptrdiff_t>(energies->size()));
        if (!unresolvedJFits(in, spin, notes)) return false;
        lvalue.js.push_back(std::move(spin));
      }
      range.unresolved.push_back(std::move(lvalue));
    }
    return true;
  }
  // LRF 2: all parameters energy-dependent.
  const std::int64_t nls = head.n1;
  if (!in.countFits("NLS", nls)) return false;
  for (std::int64_t k = 0; k < nls; ++k) {
    const auto lhead = in.cont();
    if (!lhead) return false;
    if (!unresolvedLFits(in, lhead->l1)) return false;
    UnresolvedLValue lvalue{static_cast<int>(lhead->l1), lhead->c1, {}};
    for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
      const auto list = in.cont();
      if (!list) return false;
      const std::int64_t ne = list->n2;
      if (list->n1 != 6 * ne + 6 || ne < 0) return in.fail("NPL is not 6 NE + 6"), false;
      const auto values = in.values(list->n1);
      if (!values) return false;
      const std::vector<double>& v = *values;
      UnresolvedJ spin;
      spin.j = list->c1;
      spin.law = static_cast<int>(list->l1);
      spin.amux = v[2];
      spin.amun = v[3];
      spin.amug = v[4];
      spin.amuf = v[5];
      for (std::int64_t e = 0; e < ne; ++e) {
        const double* p = v.data() + 6 + 6 * e;
        spin.energy.push_back(p[0]);
        spin.spacing.push_back(p[1]);
        spin.gx.push_back(p[2]);
        spin.gn0.push_back(p[3]);
        spin.gg.push_back(p[4]);
        spin.gf.push_back(p[5]);
      }
      for (std::size_t e = 1; e < spin.energy.size(); ++e)
        if (!(spin.energy[e] > spin.energy[e - 1]))
          return in.fail("the energies of the J " + shortNumber(spin.j) + " do not rise"), false;
      if (!unresolvedJFits(in, spin, notes)) return false;
      lvalue.js.push_back(std::move(spin));
    }
    range.unresolved.push_back(std::move(lvalue));
  }
  return true;
}

// Adler-Adler: [SPI, AP, 0, 0, NLS, 0]; the backgrounds, LIST [AWRI, 0, LI, 0, 6 NX, NX] of a
// set of six for each reaction LI names (total, fission, capture in that order); then per l
// [AWRI, 0, L, 0, NJS, 0] and per J a LIST [AJ, 0, 0, 0, 12 NLJ, NLJ] of twelve a level.
bool readAdlerAdler(RecordCursor& in, EnergyRange& range, const Cont& head) {
  range.spi = head.c1;
  range.ap = head.c2;
  AdlerAdler adler;
  const auto background = in.cont();
  if (!background) return false;
  adler.li = static_cast<int>(background->l1);
  if (adler.li < 1 || adler.li > 7)
    return in.fail("LI is " + std::to_string(adler.li) + "; Adler-Adler has 1 to 7"), false;
  if (background->n2 < 0 || background->n2 > 3 || background->n1 != 6 * background->n2)
    return in.fail("NX is " + std::to_string(background->n2) + " with " +
                   std::to_string(background->n1) +
                   " values; Adler-Adler gives up to three sets of six"),
           false;
  const auto constants = in.values(background->n1);
  if (!constants) return false;
  // The sets belong to the reactions LI names, total, fission, capture in that order; three
  // sets are those three whatever LI says. Missing ones are zero.
  std::size_t at = 0;
  for (const auto& [bit, set] : {std::pair{kAdlerTotal, &adler.total},
                                 std::pair{kAdlerFission, &adler.fission},
                                 std::pair{kAdlerCapture, &adler.capture}}) {
    if (background->n2 != 3 && (!adler.gives(bit) || at + 6 > constants->size())) continue;
    set->given = true;
    for (double& c : set->c) c = (*constants)[at++];
  }
  for (std::int64_t l = 0; l < head.n1 && l < kCountLimit; ++l) {
    const auto lhead = in.cont();
    if (!lhead) return false;
    for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
      const auto list = in.cont();
      if (!list) return false;
      if (list->n1 != 12 * list->n2 || list->n2 < 0)
        return in.fail("a LIST of " + std::to_string(list->n1) + " values for NLJ " +
                       std::to_string(list->n2) + "; Adler-Adler gives twelve a level"),
               false;
      const auto values = in.values(list->n1);
      if (!values) return false;
      for (std::size_t k = 0; k + 12 <= values->size(); k += 12) {
        const double* v = values->data() + k;
        AdlerLevel level;
        level.l = static_cast<int>(lhead->l1);
        level.j = list->c1;
        level.total = {v[0], v[1], v[2], v[3]};
        level.fission = {v[4], v[5], v[6], v[7]};
        level.capture = {v[8], v[9], v[10], v[11]};
        for (const AdlerTerm* term : {&level.total, &level.fission, &level.capture})
          if (!std::isfinite(term->energy) || !std::isfinite(term->g) ||
              !std::isfinite(term->h) || !(term->halfWidth >= 0) || term->halfWidth > 1e9)
            return in.fail("an Adler-Adler level at " + shortNumber(v[0]) +
                           " eV has a half width or coefficient out of range"),
                   false;
        adler.levels.push_back(level);
      }
    }
  }
  range.adler = std::move(adler);
  return true;
}

// One channel's background R-matrix: [0 0 LCH LBK 0 0], then two TAB1 (LBK 1) or a LIST
// [ED EU 0 0 NPL 0 / the parameters] of five (LBK 2) or three (LBK 3) values.
std::optional<RmlBackground> readRmlBackground(RecordCursor& in, const SpinGroup& group) {
  const auto head = in.cont();
  if (!head) return std::nullopt;
  RmlBackground background;
  background.channel = static_cast<int>(head->l1) - 1;
  background.lbk = static_cast<int>(head->l2);
  if (background.channel < 0 || background.channel >= static_cast<int>(group.channels.size()))
    return in.fail("a background R-matrix for channel " + std::to_string(head->l1) + " of " +
                   std::to_string(group.channels.size()));
  switch (background.lbk) {
    case 0:
      return background;
    case 1:
      background.real = in.tab1();
      if (!background.real) return std::nullopt;
      background.imaginary = in.tab1();
      if (!background.imaginary) return std::nullopt;
      return background;
    case 2:
    case 3: {
      const auto list = in.cont();
      if (!list) return std::nullopt;
      const std::int64_t expected = background.lbk == 2 ? 5 : 3;
      if (list->n1 != expected)
        return in.fail("a background R-matrix of LBK " + std::to_string(background.lbk) + " lists " +
                       std::to_string(list->n1) + " values; it has " + std::to_string(expected));
      auto values = in.values(list->n1);
      if (!values) return std::nullopt;
      background.ed = list->c1;
      background.eu = list->c2;
      background.parameters = std::move(*values);
      return background;
    }
    default:
      return in.fail("LBK is " + std::to_string(background.lbk) + "; a background R-matrix has LBK 0-3");
  }
}

// R-Matrix Limited: [0, 0, IFG, KRM, NJS, KRL] (SPI and AP, where a tape gives them there,
// are kept as the fallbacks they are in the other forms), a LIST of the NPP particle pairs,
// twelve values each, then for each spin group a LIST [AJ, PJ, KBK, KPS, 6 NCH, NCH] of its
// NCH channels, six values each (the photon channel among them), and a LIST [0, 0, 0, NRS,
// 6 NX, NX] of the resonances, each ER and the NCH widths on as many lines of six as NCH + 1
// takes, then the KBK channels' background R-matrices. What is not evaluated here marks the
// range unsupported, with why; the range is read past all the same (background phase
// shifts, KPS, follow in a layout no evaluation is known to use: the reading stops there).
bool readRMatrixLimited(RecordCursor& in, EnergyRange& range, const Cont& head) {
  range.spi = head.c1;
  range.ap = head.c2;
  if (const auto problem = radiusProblem("AP", head.c2)) return in.fail(*problem), false;
  RMatrixLimited rml;
  rml.ifg = static_cast<int>(head.l1);
  rml.krm = static_cast<int>(head.l2);
  rml.krl = static_cast<int>(head.n2);
  const auto unsupported = [&](std::string why) {
    if (range.supported) range.unsupportedWhy = std::move(why);
    range.supported = false;
  };
  // KRM: 1 and 2 the single- and multilevel Breit-Wigner approximations, 3 Reich-Moore, 4 the
  // full R-matrix.
  if (rml.krm != 3 && rml.krm != 4)
    unsupported("KRM " + std::to_string(rml.krm) +
                " (only 3, Reich-Moore, and 4, the full R-matrix, are evaluated)");
  if (rml.krl != 0) unsupported("KRL 1 (relativistic kinematics)");
  const auto pairsHead = in.cont();
  if (!pairsHead) return false;
  const std::int64_t npp = pairsHead->l1;
  if (npp < 1 || npp > 100 || pairsHead->n1 != 12 * npp)
    return in.fail("NPP is " + std::to_string(npp) + " with " + std::to_string(pairsHead->n1) +
                   " values; a particle pair has twelve"),
           false;
  const auto pairValues = in.values(pairsHead->n1);
  if (!pairValues) return false;
  for (std::int64_t p = 0; p < npp; ++p) {
    const double* v = pairValues->data() + 12 * p;
    const std::string which = "particle pair " + std::to_string(p + 1) + "'s ";
    const auto pnt = wholeIn(v[7], -1, 1), shf = wholeIn(v[8], -1, 1), mt = wholeIn(v[9], 1, 999);
    if (!pnt) return in.fail(which + "PNT is " + shortNumber(v[7]) + "; it is -1, 0 or 1"), false;
    if (!shf) return in.fail(which + "SHF is " + shortNumber(v[8]) + "; it is -1, 0 or 1"), false;
    if (!mt) return in.fail(which + "MT is " + shortNumber(v[9]) + "; an MT is 1 to 999"), false;
    for (const double charge : {v[2], v[3]})
      if (!(std::fabs(charge) <= 200))
        return in.fail(which + "charge is " + shortNumber(charge) + "; a charge is at most 200"), false;
    ParticlePair pair{v[0], v[1], v[2], v[3], v[4], v[5], v[6], *pnt, *shf, *mt, v[10], v[11]};
    rml.pairs.push_back(pair);
  }
  for (std::int64_t j = 0; j < head.n1 && j < kCountLimit; ++j) {
    const auto channelsHead = in.cont();
    if (!channelsHead) return false;
    const std::int64_t rows = channelsHead->n2;
    if (rows < 1 || channelsHead->n1 != 6 * rows)
      return in.fail("a spin group of " + std::to_string(channelsHead->n1) + " values for NCH = " +
                     std::to_string(rows) + "; a channel has six"),
             false;
    const auto channelValues = in.values(channelsHead->n1);
    if (!channelValues) return false;
    SpinGroup group;
    group.j = channelsHead->c1;
    group.parity = channelsHead->c2;
    group.kbk = static_cast<int>(channelsHead->l1);
    group.kps = static_cast<int>(channelsHead->l2);
    if (group.kbk < 0 || group.kbk > rows)
      return in.fail("KBK is " + std::to_string(group.kbk) + " in a spin group of NCH = " +
                     std::to_string(rows) + " channels"),
             false;
    if (const auto problem = spinProblem("the spin group's J", group.j, true))
      return in.fail(*problem), false;
    for (std::int64_t c = 0; c < rows; ++c) {
      const double* v = channelValues->data() + 6 * c;
      const std::string which = "channel " + std::to_string(c + 1) + " of the spin group of J " +
                                shortNumber(group.j);
      const auto pair = wholeIn(v[0], 1, static_cast<int>(npp));
      if (!pair)
        return in.fail(which + " names particle pair " + shortNumber(v[0]) + " of " +
                       std::to_string(npp)),
               false;
      const auto l = wholeIn(v[1], 0, static_cast<int>(kHighestResolvedL));
      if (!l)
        return in.fail(which + " has l " + shortNumber(v[1]) + "; 0 to " +
                       std::to_string(kHighestResolvedL) + " are read"),
               false;
      for (const auto& [name, radius] : {std::pair{"APE", v[4]}, std::pair{"APT", v[5]}})
        if (const auto problem = radiusProblem(which + "'s " + name, radius))
          return in.fail(*problem), false;
      group.channels.push_back({*pair - 1, *l, v[2], v[3], v[4], v[5]});
    }
    const auto levelsHead = in.cont();
    if (!levelsHead) return false;
    const std::int64_t nrs = levelsHead->l2, nx = levelsHead->n2;
    const std::int64_t perLevel = 6 * ((static_cast<std::int64_t>(group.channels.size()) + 1 + 5) / 6);
    if (levelsHead->n1 != 6 * nx || nrs < 0 || (nrs > 0 && nrs * perLevel != levelsHead->n1))
      return in.fail("NRS " + std::to_string(nrs) + " resonances of " +
                     std::to_string(group.channels.size()) + " channels in " +
                     std::to_string(levelsHead->n1) + " values"),
             false;
    const auto levelValues = in.values(levelsHead->n1);
    if (!levelValues) return false;
    for (std::int64_t r = 0; r < nrs; ++r) {
      const double* v = levelValues->data() + perLevel * r;
      RmlResonance resonance{v[0], std::vector<double>(v + 1, v + 1 + group.channels.size())};
      if (!(std::fabs(resonance.energy) <= kLargestEnergy))
        return in.fail("a resonance energy of " + shortNumber(resonance.energy) + " eV"), false;
      group.resonances.push_back(std::move(resonance));
    }
    for (int b = 0; b < group.kbk; ++b) {
      auto background = readRmlBackground(in, group);
      if (!background) return false;
      if (background->lbk == 0) continue;
      // The logarithmic forms hold only between ED and EU, which must hold the range.
      if ((background->lbk == 2 || background->lbk == 3) &&
          !(background->ed < range.el && background->eu > range.eh))
        unsupported("a background R-matrix from ED " + shortNumber(background->ed) + " to EU " +
                    shortNumber(background->eu) + " eV, short of the range");
      const RmlChannel& channel = group.channels[static_cast<std::size_t>(background->channel)];
      if (rml.pairs[static_cast<std::size_t>(channel.pair)].mt == 102 && rml.krm == 3)
        unsupported("a background R-matrix for the eliminated capture channel");
      group.backgrounds.push_back(std::move(*background));
    }
    const bool phaseShifts = group.kps != 0;
    rml.groups.push_back(std::move(group));
    if (phaseShifts) {
      unsupported("background phase shifts (KPS)");
      in.skipToEnd();
      break;
    }
  }
  range.rml = std::move(rml);
  return true;
}

// Reads past the parameters of a formalism that is not evaluated here, by its record counts.
bool skipUnsupported(RecordCursor& in, const EnergyRange& range, const Cont& /*head*/) {
  return in.fail("LRF " + std::to_string(range.lrf) + " of LRU " + std::to_string(range.lru) +
                 " is no ENDF-6 formalism"),
         false;
}

}  // namespace

std::optional<ResonanceReadError> readResonanceParameters(std::span<const std::string> lines,
                                                          ResonanceParameters& out,
                                                          std::span<const ValuesRead> valuesRead) {
  out = ResonanceParameters{};
  RecordCursor in(lines, valuesRead);
  const auto head = in.cont();
  if (!head) return in.error();
  out.za = head->c1;
  out.awr = head->c2;
  const std::int64_t nis = head->n1;
  if (nis < 1 || nis > kCountLimit)
    return ResonanceReadError{1, "NIS is " + std::to_string(nis) + "; MF 2 gives one isotope at least"};
  double abundances = 0;
  for (std::int64_t i = 0; i < nis; ++i) {
    const auto isotopeHead = in.cont();
    if (!isotopeHead) return in.error();
    ResonanceIsotope isotope{
        isotopeHead->c1, isotopeHead->c2, static_cast<int>(isotopeHead->l2), {}};
    if (!(isotope.abn >= 0 && isotope.abn <= 1))
      return ResonanceReadError{in.line(), "ABN is " + shortNumber(isotope.abn) +
                                               "; an abundance lies between 0 and 1"};
    abundances += isotope.abn;
    if (isotope.lfw != 0 && isotope.lfw != 1)
      return ResonanceReadError{in.line(), "LFW is " + std::to_string(isotope.lfw) +
                                               "; an isotope has LFW 0 or 1"};
    const std::int64_t ner = isotopeHead->n1;
    if (ner < 1 || ner > kCountLimit)
      return ResonanceReadError{in.line(), "NER is " + std::to_string(ner) +
                                               "; an isotope has one energy range at least"};
    for (std::int64_t r = 0; r < ner; ++r) {
      const auto rangeHead = in.cont();
      if (!rangeHead) return in.error();
      EnergyRange range;
      range.el = rangeHead->c1;
      range.eh = rangeHead->c2;
      range.lru = static_cast<int>(rangeHead->l1);
      range.lrf = static_cast<int>(rangeHead->l2);
      range.nro = static_cast<int>(rangeHead->n1);
      range.naps = static_cast<int>(rangeHead->n2);
      if (!(range.el >= 0 && range.eh > range.el && range.eh <= kLargestEnergy))
        return ResonanceReadError{in.line(), "the range from " + shortNumber(range.el) + " to " +
                                                 shortNumber(range.eh) + " eV does not rise"};
      if (!isotope.ranges.empty() && range.el < isotope.ranges.back().eh * (1 - 1e-9))
        return ResonanceReadError{
            in.line(), "the range from " + shortNumber(range.el) + " eV overlaps the one before it, to " +
                           shortNumber(isotope.ranges.back().eh) + " eV"};
      if (range.nro != 0) {
        range.apTable = in.tab1();
        if (!range.apTable) return in.error();
        for (const double radius : range.apTable->y)
          if (const auto problem = radiusProblem("a radius of the AP(E) table", radius))
            return ResonanceReadError{in.line(), *problem};
      }
      const auto parameters = in.cont();
      if (!parameters) return in.error();
      bool read = true;
      const std::int64_t parametersLine = in.line();
      if (range.lru != 1 || range.lrf <= 4) {
        // SPI and AP of the range: [SPI, AP, ...] in every formalism read here.
        if (const auto problem = spinProblem("SPI", parameters->c1, false))
          return ResonanceReadError{parametersLine, *problem};
        if (const auto problem = radiusProblem("AP", parameters->c2))
          return ResonanceReadError{parametersLine, *problem};
      }
      if (range.lru == 0) {
        range.spi = parameters->c1;
        range.ap = parameters->c2;
      } else if (range.lru == 1 && range.lrf >= 1 && range.lrf <= 3) {
        read = readResolved(in, range, *parameters, out.notes);
      } else if (range.lru == 1 && range.lrf == 4) {
        read = readAdlerAdler(in, range, *parameters);
      } else if (range.lru == 1 && range.lrf == 7) {
        read = readRMatrixLimited(in, range, *parameters);
      } else if (range.lru == 2 && (range.lrf == 1 || range.lrf == 2)) {
        read = readUnresolved(in, range, *parameters, isotope.lfw, out.notes);
      } else {
        range.supported = false;
        read = skipUnsupported(in, range, *parameters);
      }
      if (!read) return in.error();
      // R-Matrix Limited gives each channel its radii (the range's head has 0.0 for AP).
      if (range.supported && range.rml && !(range.ap > 0))
        for (const SpinGroup& group : range.rml->groups)
          for (std::size_t c = 0; c < group.channels.size(); ++c) {
            const RmlChannel& channel = group.channels[c];
            const ParticlePair& pair = range.rml->pairs[static_cast<std::size_t>(channel.pair)];
            if (pair.mt == 2 && pair.pnt != -1 && !(channel.ape > 0) && !(channel.apt > 0))
              return ResonanceReadError{parametersLine, "channel " + std::to_string(c + 1) +
                                                            " of the spin group of J " +
                                                            shortNumber(group.j) +
                                                            " has no radius (APE and APT 0)"};
          }
      if (range.supported && range.lru != 0 && !range.apTable && !(range.ap > 0) && !range.rml &&
          (!range.resolved.empty() || !range.unresolved.empty() || range.adler)) {
        const bool everyLHasItsRadius =
            range.lrf == 3 && range.lru == 1 &&
            std::all_of(range.resolved.begin(), range.resolved.end(),
                        [](const ResolvedLValue& l) { return l.apl > 0; });
        if (!everyLHasItsRadius)
          return ResonanceReadError{parametersLine,
                                    "AP is 0; the range's phase shifts need a radius"};
      }
      isotope.ranges.push_back(std::move(range));
    }
    out.isotopes.push_back(std::move(isotope));
  }
  if (nis > 0 && std::fabs(abundances - 1) > 1e-4)
    out.notes.push_back("the abundances add to " + shortNumber(abundances) + ", not 1");
  return std::nullopt;
}

bool spinAllowed(double j, int l, double spi) {
  j = std::fabs(j);
  if (j == 0) return true;
  for (const double s : {spi - 0.5, spi + 0.5}) {
    if (s < 0) continue;
    const double steps = j - std::fabs(l - s);
    if (steps < -1e-6 || j > l + s + 1e-6) continue;
    if (std::fabs(steps - std::round(steps)) < 1e-6) return true;
  }
  return false;
}

std::string formalismName(const EnergyRange& range) {
  if (range.lru == 0) return "scattering radius only";
  if (range.lru == 1) {
    switch (range.lrf) {
      case 1: return "single-level Breit-Wigner";
      case 2: return "multi-level Breit-Wigner";
      case 3: return "Reich-Moore";
      case 4: return "Adler-Adler";
      case 7: return "R-Matrix Limited";
      default: return "LRF " + std::to_string(range.lrf);
    }
  }
  if (range.lru == 2) return "unresolved (LRF " + std::to_string(range.lrf) + ")";
  return "LRU " + std::to_string(range.lru);
}

bool givesResonances(const ResonanceParameters& parameters) {
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges)
      if (range.lru != 0) return true;
  return false;
}

}  // namespace xslibgen
