/*
 * Reads the lines of a resonance parameter section into isotopes, their energy ranges, and in each
 * range the l values with their resonances or J values. One RecordCursor is handed through the
 * helpers and only moves forward, so each helper must use up exactly its own records before the
 * next one runs. The cursor keeps the first failure; the helpers just return false or nothing, and
 * the entry point hands the stored error to its caller. Ranges in a formalism that is not
 * evaluated are stepped over by their record counts.
 */
#include "formats/ResonanceParameters.hpp"

#include <cmath>

#include "formats/LibraryLine.hpp"

namespace xslibgen {
namespace {

// The six fields of a control record in column order. The 64-bit counts leave room for products
// such as 6 * n2, which are formed before any limit is applied to n2.
struct Cont {
  double c1, c2;
  std::int64_t l1, l2, n1, n2;
};

// More l values, J values or energies than this are no evaluation.
constexpr std::int64_t kCountLimit = 1 << 24;

// The section's records one after another.
class RecordCursor {
 public:
  explicit RecordCursor(const std::vector<std::string>& lines) : lines_(lines) {}

  // Steps past the line before its fields are read, so a failure on it carries its 1-based number:
  // after the first line next_ is 1. At the end of the section nothing is consumed, and the error
  // carries the number of the last line.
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

  // A LIST record: its CONT, then `count` values six a line.
  std::optional<std::vector<double>> values(std::int64_t count) {
    // The count is held against what the remaining lines can carry before any memory is reserved,
    // so a corrupt count neither asks for a huge vector nor reads past lines_. With 3 lines left,
    // 18 is the largest count let through. The negative test has to come before the unsigned cast.
    if (count < 0 || static_cast<std::uint64_t>(count) > 6 * (lines_.size() - next_))
      return fail("a LIST of " + std::to_string(count) + " values runs beyond the section");
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    while (static_cast<std::int64_t>(values.size()) < count) {
      const std::string& line = lines_[next_++];
      // Values end with the count, but lines are used up whole: a count of 8 takes two lines and
      // leaves fields 3 to 6 of the second unread, so the next record starts on a fresh line. A
      // count of 0 takes no line.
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
    // Callers index the values by 6 * r for r below N2; this equality is what keeps those reads
    // inside the vector.
    if (head->n2 < 0 || head->n1 != 6 * head->n2) return fail("NPL is not 6 " + entries);
    auto list = values(head->n1);
    if (!list) return std::nullopt;
    return List{*head, std::move(*list)};
  }

  // Feeds lines to the reader until it has the whole table, which leaves the cursor on the line
  // after it. If the section runs out first, the reader's own message is reported.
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
    // A value out of range is recorded as the failure right here, so the caller has only to return
    // false.
    if (value >= 0 && value <= kCountLimit) return true;
    fail(std::string(name) + " is " + std::to_string(value));
    return false;
  }

  const std::optional<ResonanceReadError>& error() const { return error_; }
  std::int64_t line() const { return static_cast<std::int64_t>(next_); }

  // Only the first failure is kept, since later ones would merely follow from it. The nullopt
  // result lets a function returning any optional write "return fail(...)"; functions returning
  // bool discard it with a comma and give false.
  std::nullopt_t fail(std::string message) {
    if (!error_) error_ = ResonanceReadError{static_cast<std::int64_t>(next_), std::move(message)};
    return std::nullopt;
  }

 private:
  // A reference, not a copy: the lines must outlive the cursor.
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  std::optional<ResonanceReadError> error_;
};

// Reads one LIST for each of the NLS l values, with its resonances as groups of six. The range is
// filled along the way, so after false it is incomplete; the caller then returns without adding it
// to the isotope.
bool readResolved(RecordCursor& in, EnergyRange& range, const Cont& head) {
  range.spi = head.c1;
  range.ap = head.c2;
  const std::int64_t nls = head.n1;
  if (!in.countFits("NLS", nls)) return false;
  for (std::int64_t k = 0; k < nls; ++k) {
    const auto read = in.listOfSixes("NRS");
    if (!read) return false;
    const Cont* list = &read->head;
    const std::int64_t nrs = list->n2;
    ResolvedLValue lvalue;
    lvalue.awri = list->c1;
    lvalue.l = static_cast<int>(list->l1);
    if (lvalue.l < 0 || lvalue.l > 4)
      return in.fail("l is " + std::to_string(list->l1) + "; 0 to 4 are read"), false;
    // The second head field is APL for LRF 3 but QX for LRF 1 and 2, which also take LRX from the
    // fourth.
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
      // The six columns depend on LRF. LRF 3 has energy, J, neutron, gamma and two fission widths;
      // LRF 1 and 2 put the total width third, which moves the neutron width from v[2] to v[3] and
      // leaves room for one fission width.
      if (range.lrf == 3) {
        res.gn = v[2];
        res.gg = v[3];
        res.gfa = v[4];
        res.gfb = v[5];
      } else {
        res.gn = v[3];
        res.gg = v[4];
        res.gfa = v[5];
        // The competitive width is not in the record; it is what the total leaves after neutron,
        // gamma and fission widths. Widths of 0.30, 0.10, 0.12 and 0.05 leave 0.03. Rounded input
        // can make the difference slightly negative, so it is held at 0.
        if (lvalue.lrx == 1) res.gx = std::max(0.0, v[2] - v[3] - v[4] - v[5]);
      }
      lvalue.resonances.push_back(res);
    }
    range.resolved.push_back(std::move(lvalue));
  }
  return true;
}

// LRF and LFW choose among three layouts: constant parameters for each J, fission widths alone
// given by energy, or all parameters given by energy. Whichever is read, the spacing and width
// vectors of one spin come out equally long, so one index serves them all.
bool readUnresolved(RecordCursor& in, EnergyRange& range, const Cont& head, int lfw) {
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
      UnresolvedLValue lvalue{static_cast<int>(list->l1), list->c1, {}};
      for (std::int64_t j = 0; j < njs; ++j) {
        const double* v = read->values.data() + 6 * j;
        UnresolvedJ spin;
        spin.j = v[1];
        spin.amun = v[2];
        // Constant parameters become vectors of one element, and no energies are stored with them.
        // This layout gives no fission or competitive widths, so both are set to zero.
        spin.spacing = {v[0]};
        spin.gn0 = {v[3]};
        spin.gg = {v[4]};
        spin.gf = {0.0};
        spin.gx = {0.0};
        lvalue.js.push_back(spin);
      }
      range.unresolved.push_back(std::move(lvalue));
    }
    return true;
  }
  if (range.lrf == 1) {  // LFW 1: fission widths at the energies of a LIST
    const std::int64_t ne = head.n1, nls = head.n2;
    if (ne < 0 || ne > kCountLimit || nls < 0 || nls > kCountLimit)
      return in.fail("NE or NLS out of range"), false;
    const auto energiesHead = in.cont();
    if (!energiesHead) return false;
    const auto energies = in.values(energiesHead->n1);
    if (!energies) return false;
    for (std::int64_t k = 0; k < nls; ++k) {
      const auto lhead = in.cont();
      if (!lhead) return false;
      UnresolvedLValue lvalue{static_cast<int>(lhead->l1), lhead->c1, {}};
      for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
        const auto list = in.cont();
        if (!list) return false;
        const auto values = in.values(list->n1);
        if (!values) return false;
        // Six values describe the spin, then comes one fission width for each energy: 14 energies
        // need at least 20 values. Without this test the fixed indices and the copy from index 6
        // below could run past the end.
        if (values->size() < 6 + energies->size())
          return in.fail("the LIST holds fewer than NE + 6 values"), false;
        UnresolvedJ spin;
        const std::vector<double>& v = *values;
        spin.j = v[1];
        spin.amun = v[2];
        spin.amuf = static_cast<double>(list->l2);
        spin.energy = *energies;
        // Spacing, neutron and gamma widths do not vary with energy here. They are repeated for
        // each energy so that they line up with the fission widths.
        spin.spacing.assign(energies->size(), v[0]);
        spin.gn0.assign(energies->size(), v[3]);
        spin.gg.assign(energies->size(), v[4]);
        spin.gx.assign(energies->size(), 0.0);
        spin.gf.assign(v.begin() + 6,
                       v.begin() + 6 + static_cast<std::ptrdiff_t>(energies->size()));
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
    UnresolvedLValue lvalue{static_cast<int>(lhead->l1), lhead->c1, {}};
    for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
      const auto list = in.cont();
      if (!list) return false;
      const std::int64_t ne = list->n2;
      // Six leading values hold the degrees of freedom, then six follow for each energy, so NE 10
      // needs NPL 66. The test keeps v[5] valid even for NE 0, and the loop below within the
      // vector.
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
      // NE belongs to the LIST of this J, so each spin carries its own energies and two spins of
      // one l value may differ in length.
      for (std::int64_t e = 0; e < ne; ++e) {
        const double* p = v.data() + 6 + 6 * e;
        spin.energy.push_back(p[0]);
        spin.spacing.push_back(p[1]);
        spin.gx.push_back(p[2]);
        spin.gn0.push_back(p[3]);
        spin.gg.push_back(p[4]);
        spin.gf.push_back(p[5]);
      }
      lvalue.js.push_back(std::move(spin));
    }
    range.unresolved.push_back(std::move(lvalue));
  }
  return true;
}

// Reads past the parameters of a formalism that is not evaluated here, by its record counts.
bool skipUnsupported(RecordCursor& in, const EnergyRange& range, const Cont& head) {
  if (range.lrf == 7) {
    // R-Matrix Limited: [0, 0, IFG, KRM, NJS, KRL], a LIST of particle pairs, then per spin
    // group a LIST of channels and a LIST of resonances (and, with KBK/KPS, more that this
    // reader does not know: it stops at the range's end by the section's end).
    const auto pairs = in.cont();
    // The values are dropped; only the move of the cursor matters. A field that does not read as a
    // real still fails the whole section.
    if (!pairs || !in.values(pairs->n1)) return false;
    for (std::int64_t j = 0; j < head.n1 && j < kCountLimit; ++j) {
      const auto channels = in.cont();
      if (!channels || !in.values(channels->n1)) return false;
      const auto resonances = in.cont();
      if (!resonances || !in.values(resonances->n1)) return false;
    }
    return true;
  }
  if (range.lrf == 4) {
    // Adler-Adler: [SPI, AP, 0, 0, NLS, 0], a LIST of background constants, then per l
    // [AWRI, 0, L, 0, NJS, 0] and per J a LIST of the parameters.
    const auto background = in.cont();
    if (!background || !in.values(background->n1)) return false;
    for (std::int64_t l = 0; l < head.n1 && l < kCountLimit; ++l) {
      const auto lhead = in.cont();
      if (!lhead) return false;
      for (std::int64_t j = 0; j < lhead->n1 && j < kCountLimit; ++j) {
        const auto list = in.cont();
        if (!list || !in.values(list->n1)) return false;
      }
    }
    return true;
  }
  // Without a known layout there is no telling where the next range begins, so reading has to end
  // here.
  return in.fail("LRF " + std::to_string(range.lrf) + " of LRU " + std::to_string(range.lru) +
                 " is no ENDF-6 formalism"),
         false;
}

}  // namespace

// Returns nothing on success and the error otherwise. The result is cleared first and filled one
// isotope at a time, so after a failure it holds the isotopes completed before it, without the one
// being read.
std::optional<ResonanceReadError> readResonanceParameters(const std::vector<std::string>& lines,
                                                          ResonanceParameters& out) {
  out = ResonanceParameters{};
  RecordCursor in(lines);
  const auto head = in.cont();
  if (!head) return in.error();
  out.za = head->c1;
  out.awr = head->c2;
  const std::int64_t nis = head->n1;
  if (nis < 0 || nis > kCountLimit) return ResonanceReadError{1, "NIS is " + std::to_string(nis)};
  for (std::int64_t i = 0; i < nis; ++i) {
    const auto isotopeHead = in.cont();
    if (!isotopeHead) return in.error();
    ResonanceIsotope isotope{
        isotopeHead->c1, isotopeHead->c2, static_cast<int>(isotopeHead->l2), {}};
    const std::int64_t ner = isotopeHead->n1;
    // The cursor has just passed the isotope's head record, so its line number is the one that
    // holds NER.
    if (ner < 0 || ner > kCountLimit)
      return ResonanceReadError{in.line(), "NER is " + std::to_string(ner)};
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
      // With NRO not 0 a table of the scattering radius stands between the range head and the
      // parameter record. It must be read here, or its first line would be taken for that record.
      if (range.nro != 0) {
        range.apTable = in.tab1();
        if (!range.apTable) return in.error();
      }
      // Read before the formalism is looked at and then passed on, because the cursor cannot go
      // back. For LRU 0 this record is all there is.
      const auto parameters = in.cont();
      if (!parameters) return in.error();
      bool read = true;
      if (range.lru == 0) {
        range.spi = parameters->c1;
        range.ap = parameters->c2;
      } else if (range.lru == 1 && range.lrf >= 1 && range.lrf <= 3) {
        read = readResolved(in, range, *parameters);
      } else if (range.lru == 2 && (range.lrf == 1 || range.lrf == 2)) {
        // LFW comes from the isotope's head record, not the range's, and holds for all unresolved
        // ranges of the isotope.
        read = readUnresolved(in, range, *parameters, isotope.lfw);
      } else {
        // The range is still kept, with its energy limits and its LRU and LRF, so that
        // formalismName can name it.
        range.supported = false;
        read = skipUnsupported(in, range, *parameters);
      }
      if (!read) return in.error();
      isotope.ranges.push_back(std::move(range));
    }
    out.isotopes.push_back(std::move(isotope));
  }
  return std::nullopt;
}

// Works from LRU and LRF alone, so it also serves ranges marked as not supported. Numbers without
// a known name are given as they stand.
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

}  // namespace xslibgen
