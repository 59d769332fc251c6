#pragma once
// The records of one section read from its lines as they come, for a LayoutTask that awaits
// them one by one: CONT (and HEAD), LIST, TAB1, TAB2, TEXT and INTG. The stream reads each
// record's control line and counts (NPL, NR and NP, NR and NZ), every real and integer of its
// body, the interpolation ranges (NBT rising to the count, INT among the laws the record may
// have) and the order of a TAB1 record's x values; it keeps of a body only what the layout
// asks it to. A fault that leaves the records' lines unknown (a count or control field that
// cannot be read) ends the reading of the section: its later lines are not judged.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "endf/SectionId.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen {

struct ControlRecord {
  double c1 = 0, c2 = 0;
  std::int32_t l1 = 0, l2 = 0, n1 = 0, n2 = 0;
  std::int64_t line = 0;  // where the record begins
};

struct ListRecord {
  ControlRecord head;           // N1 is NPL
  std::vector<double> values;   // the first values, as many as were asked to be kept
};

struct TabulatedRecord {
  ControlRecord head;                       // N1 is NR, N2 NP (TAB1) or NZ (TAB2)
  std::vector<InterpolationRange> ranges;
  double firstX = 0, lastX = 0;             // of a TAB1 record with points
  std::vector<double> x, y;                 // kept points
};

// The points of one line of a TAB1 record: their x values read, their y values read where
// asked for (most of them a sum never looks at).
class LinePoints {
 public:
  // With `y`, the y values already read.
  LinePoints(const double* x, std::string_view text, int count, const double* y = nullptr)
      : x_(x), text_(text), count_(count) {
    if (y == nullptr) return;
    for (int k = 0; k < count && k < 3; ++k) y_[k] = y[k];
    yRead_ = 7;
  }
  int count() const { return count_; }
  double x(int k) const { return x_[k]; }
  // Read once, for however many sums look at it.
  double y(int k) const {
    if (!(yRead_ & (1u << k))) {
      y_[k] = readY(k);
      yRead_ |= 1u << k;
    }
    return y_[k];
  }
  // The 11 columns of y(k), for reading it later.
  std::string_view yField(int k) const { return text_.substr(static_cast<std::size_t>(22 * k + 11), 11); }

 private:
  double readY(int k) const;

  const double* x_;
  std::string_view text_;
  int count_;
  mutable double y_[3] = {};
  mutable unsigned yRead_ = 0;
};

// A field's real, as every reader reads it (0 for one that is no real: a fault the
// stream has said).
double realOrZero(std::string_view field);

// Receives every point of a TAB1 record that is given one.
class PointSink {
 public:
  virtual ~PointSink() = default;
  // The record's interpolation ranges, before its points.
  virtual void ranges(const std::vector<InterpolationRange>& /*ranges*/) {}
  // The points of the record's next line.
  virtual void points(const LinePoints& line) = 0;
};

// The interpolation laws a record may give: 1-5, and for interpolation between incident
// energies the corresponding-point (11-15) and unit-base (21-25) forms; a charged particle's
// cross section may also take 6, the law of its Coulomb penetrability.
enum class Laws { Plain, BetweenIncidentEnergies, ChargedParticleCrossSection };

struct Tab1Request {
  Laws laws = Laws::Plain;
  const char* xName = "x";        // what the x values are, for the report of one out of order
  std::size_t keep = 0;           // points to keep
  PointSink* sink = nullptr;
};

class RecordStream {
 public:
  // A fault: the line it is seen at and what it is, in the words of the record. The section
  // is named by the stream before the text.
  using FaultSink = std::function<void(std::int64_t line, const std::string& message)>;

  explicit RecordStream(FaultSink sink) : sink_(std::move(sink)) {}

  void beginSection(const SectionId& section);
  const SectionId& section() const { return section_; }

  // What a layout awaits.
  template <typename Result>
  struct Awaiter {
    RecordStream& stream;
    Result& result;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { stream.waiting_ = waiting; }
    Result await_resume() { return std::move(result); }
  };
  Awaiter<ControlRecord> cont();
  Awaiter<ListRecord> list(std::size_t keep = 0);
  // A LIST whose values to keep its control record tells (the energies of a covariance list,
  // by its LB and NE).
  using KeepOf = std::size_t (*)(const ControlRecord& head);
  Awaiter<ListRecord> list(KeepOf keepOf);
  Awaiter<TabulatedRecord> tab1(const Tab1Request& request = {});
  Awaiter<TabulatedRecord> tab2(Laws laws = Laws::Plain);
  Awaiter<ControlRecord> text();  // a line of text: only its place is given
  Awaiter<ControlRecord> intg(std::int32_t ndigit);

  // A fault a layout finds in what it has read; `lose` also ends the reading of the section.
  void fault(std::int64_t line, const std::string& message);
  void lose(std::int64_t line, const std::string& message);
  // Ends the reading of the section without a fault: a layout this reading does not follow.
  void stop();
  // Every LIST record of the section read whole (all its values kept) copied into `into`, for
  // a reader of the same lines that takes the values instead of reading them again; nullptr
  // (as each section begins) for none.
  void copyWholeLists(std::vector<ListRecord>* into) { wholeLists_ = into; }

  // The driver's side: the next line of the section; whether a record is awaited, and where
  // the reading has stopped.
  void line(std::int64_t n, std::string_view text);
  bool waiting() const { return static_cast<bool>(waiting_); }
  bool lost() const { return lost_; }
  // What the section still lacks when it ends at line n, reported.
  void sectionEndedEarly(std::int64_t n);

 private:
  enum class Kind { None, Cont, List, Tab1, Tab2, Text, Intg };
  enum class Part { Control, Ranges, Body };

  void await(Kind kind);
  void complete();
  void readControl(std::int64_t n, std::string_view text);
  void readRanges(std::int64_t n, std::string_view text);
  void readFields(std::int64_t n, std::string_view text, int count, double* values);
  // The x values of a line of points, its y values judged as reals but not read.
  bool readXs(std::int64_t n, std::string_view text, int count, double* x, double* y);
  void judgeFields(std::int64_t n, std::string_view text, int count);
  void readListBody(std::int64_t n, std::string_view text);
  void readPoints(std::int64_t n, std::string_view text);
  bool lawAllowed(std::int32_t law) const;
  const char* kindName() const;
  void badField(std::int64_t n, std::string_view text, int field);

  FaultSink sink_;
  SectionId section_{};
  std::string title_;  // "MAT m MF f MT t: "
  std::coroutine_handle<> waiting_;
  bool lost_ = false;

  Kind kind_ = Kind::None;
  Part part_ = Part::Control;
  std::size_t keep_ = 0;
  KeepOf keepOf_ = nullptr;
  Tab1Request tab1_;
  Laws laws_ = Laws::Plain;
  std::int64_t count_ = 0, read_ = 0;  // values or points of the body, and read so far
  std::int64_t rangesRead_ = 0;
  bool bodyFaultSaid_ = false;
  double lastX_ = 0;

  ControlRecord control_;
  ListRecord list_;
  std::vector<ListRecord>* wholeLists_ = nullptr;
  TabulatedRecord table_;
};

}  // namespace xslibgen
