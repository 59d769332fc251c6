/*
 * Reads the records of one section from its lines on behalf of a layout coroutine. A request sets
 * the record kind expected and resets the counters, and awaiting it stores the coroutine's handle.
 * The driver then feeds lines to line(), which moves from the control line to the ranges and the
 * body as the kind needs, until complete() resumes the coroutine and the result is moved out to
 * it. The layout may make its next request inside that resumption, so shared state must be settled
 * before it. Faults that leave the line count known are reported and read past; others end the
 * section.
 */
#include "endf/RecordStream.hpp"

#include "endf/EndfLine.hpp"
#include "endf/LineColumns.hpp"
#include "endf/UsualFields.hpp"
#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

constexpr int kFieldsPerLine = 6;
constexpr const char* kFieldNames[] = {"C1", "C2", "L1", "L2", "N1", "N2"};

// Field n (1-6) of a line as a real (value 0 where it is none).
inline bool readValue(std::string_view text, int n, double& value) {
  const std::optional<double> read = readDoubleField(text, n);
  value = read.value_or(0.0);
  return read.has_value();
}

std::string quoted(std::string_view text, int n) {
  // A line may stop short: with 30 columns, field 3 (offset 22) shows its eight characters, while
  // field 4 (offset 33) would make substr throw.
  const Columns field = endfField(n);
  if (text.size() <= field.first) return "\"\"";
  return "\"" + std::string(text.substr(field.first, static_cast<std::size_t>(field.width))) + "\"";
}

}  // namespace

// Call this before the layout's first request, because it drops the stored handle and the expected
// kind, and before copyWholeLists, whose target it clears. The handle is dropped without
// destroying the coroutine.
void RecordStream::beginSection(const SectionId& section) {
  section_ = section;
  title_ = "MAT " + std::to_string(section.mat) + " MF " + std::to_string(section.mf) + " MT " +
           std::to_string(section.mt) + ": ";
  waiting_ = {};
  lost_ = false;
  kind_ = Kind::None;
  wholeLists_ = nullptr;
}

void RecordStream::fault(std::int64_t line, const std::string& message) {
  sink_(line, title_ + message);
}

void RecordStream::lose(std::int64_t line, const std::string& message) {
  fault(line, message);
  stop();
}

// lost_ is what keeps later lines out: a layout that calls this while running may still await
// another record, which sets kind_ and waiting_ anew, yet line() returns at once. A suspended
// layout is not resumed.
void RecordStream::stop() {
  lost_ = true;
  waiting_ = {};
  kind_ = Kind::None;
}

void RecordStream::await(Kind kind) {
  kind_ = kind;
  part_ = Part::Control;
  read_ = count_ = rangesRead_ = 0;
  bodyFaultSaid_ = false;
}

RecordStream::Awaiter<ControlRecord> RecordStream::cont() {
  await(Kind::Cont);
  return {*this, control_};
}

RecordStream::Awaiter<ControlRecord> RecordStream::text() {
  await(Kind::Text);
  return {*this, control_};
}

RecordStream::Awaiter<ControlRecord> RecordStream::intg(std::int32_t ndigit) {
  await(Kind::Intg);
  count_ = ndigit;
  return {*this, control_};
}

RecordStream::Awaiter<ListRecord> RecordStream::list(KeepOf keepOf) {
  // The typed zero picks the overload, as a plain 0 would convert to the KeepOf pointer equally
  // well. That overload clears keepOf_, so it is set afterwards.
  Awaiter<ListRecord> awaiter = list(std::size_t{0});
  keepOf_ = keepOf;
  return awaiter;
}

RecordStream::Awaiter<ListRecord> RecordStream::list(std::size_t keep) {
  await(Kind::List);
  keep_ = keep;
  keepOf_ = nullptr;
  list_.values.clear();
  return {*this, list_};
}

RecordStream::Awaiter<TabulatedRecord> RecordStream::tab1(const Tab1Request& request) {
  await(Kind::Tab1);
  tab1_ = request;
  laws_ = request.laws;
  table_.ranges.clear();
  table_.x.clear();
  table_.y.clear();
  table_.firstX = table_.lastX = 0;
  return {*this, table_};
}

RecordStream::Awaiter<TabulatedRecord> RecordStream::tab2(Laws laws) {
  await(Kind::Tab2);
  laws_ = laws;
  table_.ranges.clear();
  table_.x.clear();
  table_.y.clear();
  return {*this, table_};
}

const char* RecordStream::kindName() const {
  switch (kind_) {
    case Kind::Cont: return "CONT";
    case Kind::List: return "LIST";
    case Kind::Tab1: return "TAB1";
    case Kind::Tab2: return "TAB2";
    case Kind::Text: return "TEXT";
    case Kind::Intg: return "INTG";
    case Kind::None: break;
  }
  return "";
}

void RecordStream::complete() {
  // The copy must precede the resumption, which moves list_ out. Whole means that NPL values were
  // kept: NPL 8 with 6 kept is skipped, NPL 0 is copied empty.
  if (kind_ == Kind::List && wholeLists_ && list_.values.size() == static_cast<std::size_t>(count_))
    wholeLists_->push_back(list_);
  kind_ = Kind::None;
  // waiting_ is emptied before the resumption because the layout's next co_await stores a new
  // handle there; clearing it afterwards would lose that request. For the same reason callers do
  // nothing after complete().
  const std::coroutine_handle<> waiting = waiting_;
  waiting_ = {};
  waiting.resume();
}

void RecordStream::line(std::int64_t n, std::string_view text) {
  if (lost_ || !waiting_) return;
  if (part_ == Part::Control) return readControl(n, text);
  if (part_ == Part::Ranges) return readRanges(n, text);
  if (kind_ == Kind::Tab1) return readPoints(n, text);
  readListBody(n, text);
}

void RecordStream::readControl(std::int64_t n, std::string_view text) {
  control_ = {};
  control_.line = n;
  if (kind_ == Kind::Text) return complete();
  if (kind_ == Kind::Intg) {
    // II and JJ lead every line of an INTG record.
    const auto ii = readIntegerField(text.substr(0, std::min<std::size_t>(text.size(), 5)), 1);
    if (!ii) return lose(n, "the INTG record's II (columns 1-5) is not an integer");
    return complete();
  }
  // The usual forms in place first, inline (the control records of MF 4 and 6 are a tenth of
  // their lines); any other through the general reading.
  const bool whole = text.size() >= static_cast<std::size_t>(kFieldsPerLine * 11);
  // No bounds are checked here, so field() may only be called behind `whole`, which guarantees 66
  // columns.
  const auto field = [text](int k) { return std::string_view(text.data() + 11 * k, 11); };
  if (!(whole && readUsualReal(field(0), control_.c1)) && !readValue(text, 1, control_.c1))
    return lose(n, std::string("the ") + kindName() + " record's C1 is not an ENDF-6 real: " + quoted(text, 1));
  if (!(whole && readUsualReal(field(1), control_.c2)) && !readValue(text, 2, control_.c2))
    return lose(n, std::string("the ") + kindName() + " record's C2 is not an ENDF-6 real: " + quoted(text, 2));
  std::int32_t* ints[] = {&control_.l1, &control_.l2, &control_.n1, &control_.n2};
  // field() counts from 0 and readIntegerField from 1: for k = 2, field(4) and field 5 are the
  // same columns, those of N1.
  for (int k = 0; k < 4; ++k) {
    if (whole && readUsualInteger(field(k + 2), *ints[k])) continue;
    const auto value = readIntegerField(text, k + 3);
    if (!value)
      return lose(n, std::string("the ") + kindName() + " record's " + kFieldNames[k + 2] +
                         " is not an integer: " + quoted(text, k + 3));
    *ints[k] = *value;
  }
  switch (kind_) {
    case Kind::Cont: return complete();
    case Kind::List:
      list_.head = control_;
      if (control_.n1 < 0) return lose(n, "NPL is " + std::to_string(control_.n1) + " in a LIST record");
      if (keepOf_) keep_ = keepOf_(control_);
      count_ = control_.n1;
      part_ = Part::Body;
      // With NPL 0 no body line follows; waiting for one would take the next record's control line
      // as values.
      if (count_ == 0) return complete();
      return;
    case Kind::Tab1:
    case Kind::Tab2:
      table_.head = control_;
      // At least one range is also what lets readRanges call back() once all NR are read.
      if (control_.n1 < 1)
        return lose(n, "NR is " + std::to_string(control_.n1) + "; a " + kindName() +
                           " record has one interpolation range at least");
      if (control_.n2 < 1)
        return lose(n, std::string(kind_ == Kind::Tab1 ? "NP" : "NZ") + " is " +
                           std::to_string(control_.n2) + " in a " + kindName() + " record");
      count_ = control_.n2;
      part_ = Part::Ranges;
      return;
    default: return;
  }
}

bool RecordStream::lawAllowed(std::int32_t law) const {
  if (law >= 1 && law <= 5) return true;
  if (laws_ == Laws::ChargedParticleCrossSection) return law == 6;
  if (laws_ == Laws::BetweenIncidentEnergies)
    return (law >= 11 && law <= 15) || (law >= 21 && law <= 25);
  return false;
}

void RecordStream::readRanges(std::int64_t n, std::string_view text) {
  const std::int64_t nr = control_.n1;
  for (int field = 1; field < kFieldsPerLine && rangesRead_ < nr; field += 2) {
    const auto nbt = readIntegerField(text, field), law = readIntegerField(text, field + 1);
    const std::string which = "interpolation range " + std::to_string(rangesRead_ + 1) + " of the " + kindName() + " record of line " + std::to_string(control_.line);
    if (!nbt || !law) return lose(n, which + " does not hold NBT and INT");
    // NBT must rise strictly from 0 and end exactly at the count: with NP 10, ranges ending at 4
    // and 10 pass, 4 and 4 fail here, and 4 and 8 fail after the last range.
    const std::int32_t last = table_.ranges.empty() ? 0 : table_.ranges.back().nbt;
    if (*nbt <= last || *nbt > count_)
      return lose(n, which + " ends at NBT " + std::to_string(*nbt) + "; it must lie after " +
                         std::to_string(last) + " and at most at " +
                         (kind_ == Kind::Tab1 ? "NP " : "NZ ") + std::to_string(count_));
    // A wrong INT does not change how many lines follow, so it is reported once for the record and
    // reading goes on.
    if (!lawAllowed(*law) && !bodyFaultSaid_) {
      fault(n, which + " has INT " + std::to_string(*law) + ", not " +
                   (laws_ == Laws::Plain                         ? "1 to 5"
                    : laws_ == Laws::ChargedParticleCrossSection ? "1 to 6"
                                                                 : "1-5, 11-15 or 21-25"));
      bodyFaultSaid_ = true;
    }
    table_.ranges.push_back({*nbt, *law});
    ++rangesRead_;
  }
  if (rangesRead_ < nr) return;
  if (table_.ranges.back().nbt != count_)
    return lose(n, "the last interpolation range of the " + std::string(kindName()) +
                       " record of line " + std::to_string(control_.line) + " ends at NBT " +
                       std::to_string(table_.ranges.back().nbt) + ", not at " +
                       (kind_ == Kind::Tab1 ? "NP " : "NZ ") + std::to_string(count_));
  // The ranges may have used up the one report; the points get their own.
  bodyFaultSaid_ = false;
  if (kind_ == Kind::Tab2) return complete();
  if (tab1_.sink) tab1_.sink->ranges(table_.ranges);
  part_ = Part::Body;
}

// Bad fields and falling x values share this flag, so a body reports at most one fault; a bad
// field still reads as 0.
void RecordStream::badField(std::int64_t n, std::string_view text, int field) {
  if (bodyFaultSaid_) return;
  bodyFaultSaid_ = true;
  fault(n, "field " + std::to_string(field) + " of the " + kindName() + " record of line " +
               std::to_string(control_.line) + " is not an ENDF-6 real: " + quoted(text, field));
}

// The `count` fields of a line from the first, in `values`: the usual layouts and the fixed
// form of a pointwise tape read in place, any other form through readValue; a field that is
// no real is said.
inline void RecordStream::readFields(std::int64_t n, std::string_view text, int count, double* values) {
  for (int field = 0; field < count; ++field) {
    const std::string_view columns =
        text.size() >= static_cast<std::size_t>(11 * (field + 1)) ? text.substr(static_cast<std::size_t>(11 * field), 11)
                                                                  : std::string_view();
    // The fixed form of a pointwise tape (" 1000000.00") next, then any form ENDF-6 allows.
    if (readUsualReal(columns, values[field]) || readFixedReal(columns, values[field])) continue;
    if (!readValue(text, field + 1, values[field])) badField(n, text, field + 1);
  }
}

// The x values of a line of points, its y values judged as reals; where the line is not in the
// usual layout, its y values are read on the way and kept (`y`, true returned) for the sums.
inline bool RecordStream::readXs(std::int64_t n, std::string_view text, int count, double* x, double* y) {
  if (text.size() >= static_cast<std::size_t>(kFieldsPerLine * 11)) {
    // A pair spans 22 columns: for k = 1, x is at offset 22 and y at offset 33. One unusual field
    // sends the whole line to readFields, whose values replace the x values already stored; only
    // then is y filled.
    bool usual = true;
    for (int k = 0; k < count; ++k) {
      usual &= readUsualReal(std::string_view(text.data() + 22 * k, 11), x[k]);
      usual &= isUsualReal(std::string_view(text.data() + 22 * k + 11, 11));
    }
    if (usual) [[likely]] return false;
  }
  double values[kFieldsPerLine];
  readFields(n, text, 2 * count, values);
  for (int k = 0; k < count; ++k) {
    x[k] = values[2 * k];
    y[k] = values[2 * k + 1];
  }
  return true;
}

double realOrZero(std::string_view field) {
  double value = 0;
  if (readUsualReal(field, value) || readFixedReal(field, value)) return value;
  const DoubleField read = readFieldReal(field);
  return read.status == FieldStatus::Valid ? read.value : 0.0;
}

double LinePoints::readY(int k) const {
  // Point k has its y in field 2k + 2, so k = 2 gives field 6, at offset 55.
  const Columns field = endfField(2 * k + 2);
  if (text_.size() < field.end()) return 0.0;
  const std::string_view columns = text_.substr(field.first, static_cast<std::size_t>(field.width));
  // The usual form inline: the sums read most of the y values of their sections.
  if (double value = 0; readUsualReal(columns, value)) return value;
  return realOrZero(columns);
}

// The `count` fields of a line from the first judged as reals and not read (the values of a
// LIST that the layout does not keep: nearly all of them).
inline void RecordStream::judgeFields(std::int64_t n, std::string_view text, int count) {
  if (usualFields(text, count)) [[likely]] return;
  double values[kFieldsPerLine];
  readFields(n, text, count, values);
}

void RecordStream::readListBody(std::int64_t n, std::string_view text) {
  // The last line may be partly filled: NPL 8 gives 6 fields, then 2, and the rest of that line is
  // not judged. With keep_ 4, the first line keeps four of its six values and the second is only
  // judged.
  const int here = static_cast<int>(std::min<std::int64_t>(kFieldsPerLine, count_ - read_));
  if (static_cast<std::size_t>(read_) >= keep_) {
    judgeFields(n, text, here);
  } else {
    double values[kFieldsPerLine];
    readFields(n, text, here, values);
    for (int field = 0; field < here && static_cast<std::size_t>(read_ + field) < keep_; ++field)
      list_.values.push_back(values[field]);
  }
  read_ += here;
  if (read_ == count_) complete();
}

void RecordStream::readPoints(std::int64_t n, std::string_view text) {
  const int here = static_cast<int>(std::min<std::int64_t>(kFieldsPerLine / 2, count_ - read_));
  double x[kFieldsPerLine / 2] = {}, y[kFieldsPerLine / 2] = {};
  const bool yRead = readXs(n, text, here, x, y);
  // The first point is compared with itself, so it cannot count as a fall.
  if (read_ == 0) table_.firstX = lastX_ = x[0];
  // The order of the x values first without a branch; a fall is then found again and said.
  double last = lastX_;
  bool fell = false;
  for (int k = 0; k < here; ++k) {
    fell |= x[k] < last;
    last = x[k];
  }
  // Equal neighbours pass. With lastX_ 2 and x values 3, 2.5, 4, fell is set at k = 1 while last
  // goes on to 4; the search stops at k = 1 and names point read_ + 2. It needs no bound because
  // fell says there is a fall, and lastX_ must still hold the previous line's value. A bad x read
  // as 0 has already set the flag, so it gives no second report.
  if (fell && !bodyFaultSaid_) {
    int k = 0;
    while (x[k] >= (k == 0 ? lastX_ : x[k - 1])) ++k;
    bodyFaultSaid_ = true;
    fault(n, std::string("the ") + tab1_.xName + " of point " + std::to_string(read_ + k + 1) +
                 " of the TAB1 record of line " + std::to_string(control_.line) + " (" +
                 numericFieldText(text, 2 * k + 1) + ") is below that of the point before");
  }
  lastX_ = last;
  // This object points into the local x array and the line's text, so a sink must copy what it
  // needs after points() returns.
  const LinePoints line(x, text, here, yRead ? y : nullptr);
  for (int k = 0; k < here && static_cast<std::size_t>(read_ + k) < tab1_.keep; ++k) {
    table_.x.push_back(x[k]);
    table_.y.push_back(line.y(k));
  }
  if (tab1_.sink) tab1_.sink->points(line);
  read_ += here;
  if (read_ == count_) {
    // lastX must be stored before complete(), which lets the layout move the table out.
    table_.lastX = lastX_;
    complete();
  }
}

void RecordStream::sectionEndedEarly(std::int64_t n) {
  // A lost section has had its report or was stopped without one, so its missing lines are not
  // reported.
  if (lost_) return;
  if (kind_ == Kind::None || part_ == Part::Control) {
    fault(n, std::string("the section ends where its layout has a further ") +
                 (kind_ == Kind::None ? "record" : kindName()) + " record");
    return;
  }
  // Only LIST and TAB1 have a body, so past the ranges this flag alone tells NP from NPL.
  const bool points = kind_ == Kind::Tab1 && part_ == Part::Body;
  const std::string counted =
      part_ == Part::Ranges ? "NR " + std::to_string(control_.n1) + " (" + std::to_string(rangesRead_) + " ranges there)"
      : points ? "NP " + std::to_string(count_) + " (" + std::to_string(read_) + " points there)"
               : "NPL " + std::to_string(count_) + " (" + std::to_string(read_) + " values there)";
  fault(n, std::string("the section ends inside the ") + kindName() + " record of line " +
               std::to_string(control_.line) + ": " + counted);
}

}  // namespace xslibgen
