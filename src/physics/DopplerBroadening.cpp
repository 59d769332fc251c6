#include "physics/DopplerBroadening.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "io/ShortNumber.hpp"
#include "physics/FreeGasKernel.hpp"
#include "physics/WrittenEnergies.hpp"

namespace xslibgen::physics {
namespace {

// The default limit where a material has no resonance ranges (eV).
constexpr double kHighestDefaultLimit = 6.5e6;
// The longest run of points one line may replace: the check of a run grows as its square.
constexpr std::size_t kLongestRun = 256;
constexpr int kDeepest = 40;
constexpr std::size_t kAskEvery = 4096;
// The closest two energies broadened at first (in thermal speeds of the targets).
constexpr double kSpacing = 0.05;

bool isLinLin(const Tab1Record& table) {
  return std::all_of(table.ranges.begin(), table.ranges.end(),
                     [](const InterpolationRange& r) { return r.law == 2; });
}

// The broadened values at a set of energies, every reaction's at [k * n + r].
class Broadening {
 public:
  Broadening(std::vector<int> mts, std::vector<const Tab1Record*> tables,
             const BroadeningOptions& options)
      : mts_(std::move(mts)),
        tables_(std::move(tables)),
        kernel_(tables_, options.awr, options.toKelvin - options.fromKelvin),
        options_(options),
        criteria_(halfErrmax(options.criteria)),
        values_(tables_.size()) {
    for (const Tab1Record* table : tables_) {
      first_.push_back(table->x.empty() ? 0 : table->x.front());
      last_.push_back(table->x.empty() ? 0 : table->x.back());
    }
  }
  std::size_t reactions() const { return tables_.size(); }
  double first(std::size_t r) const { return first_[r]; }
  double last(std::size_t r) const { return last_[r]; }
  bool covers(std::size_t r, double from, double to) const {
    return from >= first_[r] && to <= last_[r];
  }

  // The values at e appended to `out`; false with `error` set when they cannot be had.
  bool evaluate(double e, std::vector<double>& out) {
    if (++asked_ % kAskEvery == 0 && options_.interrupted && options_.interrupted()) {
      interrupted = true;
      error = "interrupted";
      return false;
    }
    kernel_.at(e, values_);
    for (std::size_t r = 0; r < values_.size(); ++r)
      if (!std::isfinite(values_[r])) {
        error = "MT " + std::to_string(mts_[r]) + " broadened to a value that is not finite at " +
                shortNumber(e) + " eV";
        return false;
      }
    out.insert(out.end(), values_.begin(), values_.end());
    return true;
  }

  // Whether the line from (ea, a) to (eb, b) is close to `v` at e for every reaction that
  // covers the interval.
  bool lineClose(double ea, const double* a, double eb, const double* b, double e,
                 const double* v) const {
    const double f = (e - ea) / (eb - ea);
    for (std::size_t r = 0; r < tables_.size(); ++r) {
      if (!covers(r, ea, eb)) continue;
      const double line = a[r] + f * (b[r] - a[r]);
      if (!criteria_.close(std::fabs(line - v[r]), std::fabs(v[r]), eb - ea, e))
        return false;
    }
    return true;
  }

  std::string error;
  bool interrupted = false;

 private:
  std::vector<int> mts_;
  std::vector<const Tab1Record*> tables_;
  FreeGasKernel kernel_;
  const BroadeningOptions& options_;
  GridCriteria criteria_;
  std::vector<double> values_, first_, last_;
  std::size_t asked_ = 0;
};

// The energies to broaden at: the energies of the reactions up to the limit, each at least
// `spacing` thermal speeds (sqrt(alpha E)) above the one before, the ends of every reaction,
// and the limit. Closer points are the 0 K grid's at its peaks: the broadened curve has no
// feature that narrow, and the check of every interval's middle adds points where needed.
std::vector<double> gridBelow(const std::vector<const Tab1Record*>& tables, double limit,
                              double alpha, double spacing) {
  std::vector<double> all, ends;
  for (const Tab1Record* table : tables) {
    const auto middle = static_cast<std::ptrdiff_t>(all.size());
    for (const double e : table->x)
      if (e > 0 && e <= limit) all.push_back(e);
    std::inplace_merge(all.begin(), all.begin() + middle, all.end());  // each table is sorted
    for (const double end : {table->x.front(), table->x.back()})
      if (end > 0 && end <= limit) ends.push_back(end);
  }
  double low = std::numeric_limits<double>::infinity(), high = 0;
  for (const Tab1Record* table : tables) {
    low = std::min(low, table->x.front());
    high = std::max(high, table->x.back());
  }
  if (limit >= low && limit <= high) ends.push_back(limit);
  std::sort(ends.begin(), ends.end());
  std::vector<double> grid;
  std::size_t nextEnd = 0;
  double lastSpeed = -std::numeric_limits<double>::infinity();
  for (const double e : all) {
    while (nextEnd < ends.size() && ends[nextEnd] < e) grid.push_back(ends[nextEnd++]);
    const bool end = nextEnd < ends.size() && ends[nextEnd] == e;
    const double speed = std::sqrt(alpha * e);
    if ((end || speed - lastSpeed >= spacing) && (grid.empty() || grid.back() < e)) {
      grid.push_back(e);
      lastSpeed = speed;
    }
  }
  while (nextEnd < ends.size()) grid.push_back(ends[nextEnd++]);
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  return grid;
}

}  // namespace

double narrowestBroadenedEnergy(double kelvin, double awr) {
  // Doppler width / E = 2 sqrt(k T / (AWR E)); kelvin * kBoltzmann stays finite for any kelvin
  // taken, however small.
  return 4 * (kBoltzmann * kelvin) / (awr * kNarrowestWidth * kNarrowestWidth);
}

GridCriteria halfErrmax(const GridCriteria& asked) {
  GridCriteria criteria = asked;
  criteria.errmax = std::max(asked.tolerance, asked.largestError() / 2);
  criteria.errint = asked.integralError();
  return criteria;
}

std::optional<std::string> temperatureProblem(double kelvin) {
  if (std::isnan(kelvin)) return "the temperature is not a number";
  if (kelvin < 0) return "the temperature " + shortNumber(kelvin) + " K is below zero";
  if (kelvin > kHottest)
    return "the temperature " + shortNumber(kelvin) + " K is above " + shortNumber(kHottest) + " K";
  return std::nullopt;
}

std::optional<double> firstThreshold(const std::vector<const Tab1Record*>& reactions) {
  double lowest = std::numeric_limits<double>::infinity();
  for (const Tab1Record* table : reactions)
    if (!table->x.empty()) lowest = std::min(lowest, table->x.front());
  std::optional<double> threshold;
  for (const Tab1Record* table : reactions)
    if (!table->x.empty() && table->x.front() > lowest)
      threshold = std::min(threshold.value_or(table->x.front()), table->x.front());
  return threshold;
}

double defaultBroadeningLimit(const ResonanceParameters& parameters,
                              std::optional<double> threshold) {
  std::optional<double> resolvedTop, unresolvedStart;
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges) {
      if (range.lru == 1) resolvedTop = std::max(resolvedTop.value_or(range.eh), range.eh);
      if (range.lru == 2) unresolvedStart = std::min(unresolvedStart.value_or(range.el), range.el);
    }
  if (resolvedTop) return *resolvedTop;
  if (unresolvedStart) return *unresolvedStart;
  return std::min(kHighestDefaultLimit, threshold.value_or(kHighestDefaultLimit));
}

Broadened broaden(const std::map<int, Tab1Record>& linLin, const BroadeningOptions& options) {
  std::map<int, const Tab1Record*> held;
  for (const auto& [mt, table] : linLin) held.emplace(mt, &table);
  Broadened out = broadenHeld(held, options);
  if (out.error.empty() && !out.interrupted)
    for (const auto& [mt, table] : linLin)
      if (!out.tables.count(mt)) out.tables.emplace(mt, table);
  return out;
}

Broadened broadenHeld(const std::map<int, const Tab1Record*>& linLin,
                      const BroadeningOptions& options) {
  Broadened out;
  for (const double kelvin : {options.fromKelvin, options.toKelvin})
    if (const auto problem = temperatureProblem(kelvin)) {
      out.error = *problem;
      return out;
    }
  if (options.toKelvin < options.fromKelvin) {
    out.error = "the cross sections are at " + shortNumber(options.fromKelvin) +
                " K, above the temperature " + shortNumber(options.toKelvin) + " K asked for";
    return out;
  }
  if (!(options.awr > 0) || !std::isfinite(options.awr)) {
    out.error = "the target's mass ratio AWR " + shortNumber(options.awr) + " is not above zero";
    return out;
  }
  for (const auto& [mt, table] : linLin)
    if (!isLinLin(*table)) {
      out.error = "MT " + std::to_string(mt) + " is not lin-lin: it must be made so first";
      return out;
    }
  if (options.toKelvin == options.fromKelvin || !(options.upTo > 0)) return out;
  const double step = options.toKelvin - options.fromKelvin;
  double upTo = options.upTo;
  if (const double narrowest = narrowestBroadenedEnergy(step, options.awr); narrowest < upTo) {
    upTo = narrowest;
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& [mt, table] : linLin)
      if (!table->x.empty()) lowest = std::min(lowest, table->x.front());
    out.note = upTo <= lowest
                   ? "at " + shortNumber(options.toKelvin) + " K the Doppler width is below " +
                         shortNumber(kNarrowestWidth) +
                         " of the energy everywhere: the cross sections are those at " +
                         shortNumber(options.fromKelvin) + " K"
                   : "at " + shortNumber(options.toKelvin) +
                         " K the Doppler width is below " + shortNumber(kNarrowestWidth) +
                         " of the energy above " + shortNumber(upTo) +
                         " eV: broadened up to there, not to " + shortNumber(options.upTo) + " eV";
    if (upTo <= lowest) return out;
  }

  // The reactions open below the limit are broadened, the others stay as they are.
  std::vector<int> mts;
  std::vector<const Tab1Record*> tables;
  for (const auto& [mt, table] : linLin)
    if (table->x.size() > 1 && table->x.front() < upTo) {
      mts.push_back(mt);
      tables.push_back(table);
    }
  const double alpha = options.awr / (kBoltzmann * step);
  const std::vector<double> grid = gridBelow(tables, upTo, alpha, kSpacing);
  if (grid.empty()) return out;
  const std::size_t n = tables.size();
  Broadening broadening(mts, tables, options);
  const auto fail = [&] {
    out.tables.clear();
    out.error = broadening.error;
    out.interrupted = broadening.interrupted;
    return out;
  };

  std::vector<double> values;
  values.reserve(grid.size() * n);
  for (const double e : grid)
    if (!broadening.evaluate(e, values)) return fail();

  // The points that must stay: the ends of the grid and of every reaction.
  std::vector<bool> fixed(grid.size(), false);
  fixed.front() = fixed.back() = true;
  for (std::size_t r = 0; r < n; ++r)
    for (const double end : {broadening.first(r), broadening.last(r)}) {
      const auto at = std::lower_bound(grid.begin(), grid.end(), end);
      if (at != grid.end() && *at == end) fixed[static_cast<std::size_t>(at - grid.begin())] = true;
    }
  // Thinning: from each point kept, the furthest point whose line stays close to all between.
  std::vector<std::size_t> kept = {0};
  const auto value = [&](std::size_t k) { return values.data() + k * n; };
  for (std::size_t a = 0; a + 1 < grid.size();) {
    std::size_t b = a + 1;
    while (!fixed[b] && b + 1 < grid.size() && b + 1 - a <= kLongestRun) {
      const std::size_t next = b + 1;
      bool close = true;
      for (std::size_t k = a + 1; k < next && close; ++k)
        close = broadening.lineClose(grid[a], value(a), grid[next], value(next), grid[k], value(k));
      if (!close) break;
      b = next;
    }
    kept.push_back(b);
    a = b;
  }

  // Each interval left is checked at its middle, and bisected until it is close.
  std::vector<double> energies;
  std::vector<double> made;  // every reaction's values at energies[k], at [k * n + r]
  energies.reserve(kept.size());
  made.reserve(kept.size() * n);
  const auto keep = [&](double e, const double* v) {
    energies.push_back(e);
    made.insert(made.end(), v, v + n);
  };
  keep(grid[0], value(0));
  struct Interval {
    double e1, e2;
    std::vector<double> v1, v2;
    int depth;
  };
  std::vector<Interval> pending;
  std::vector<double> middle;
  for (std::size_t i = 1; i < kept.size(); ++i) {
    const std::size_t a = kept[i - 1], b = kept[i];
    pending.push_back({grid[a], grid[b], std::vector<double>(value(a), value(a) + n),
                       std::vector<double>(value(b), value(b) + n), 0});
    while (!pending.empty()) {
      Interval interval = std::move(pending.back());
      pending.pop_back();
      // Halfway as a tape writes it, until it holds no energy between written apart from both.
      const double e = writtenMiddle(interval.e1, interval.e2);
      if (e == 0 || interval.depth >= kDeepest) {
        keep(interval.e2, interval.v2.data());
        continue;
      }
      middle.clear();
      if (!broadening.evaluate(e, middle)) return fail();
      if (broadening.lineClose(interval.e1, interval.v1.data(), interval.e2, interval.v2.data(), e,
                               middle.data())) {
        keep(interval.e2, interval.v2.data());
        continue;
      }
      pending.push_back({e, interval.e2, middle, std::move(interval.v2), interval.depth + 1});
      pending.push_back({interval.e1, e, std::move(interval.v1), middle, interval.depth + 1});
    }
  }

  // Each reaction over its own energies: broadened up to the limit, as given above it.
  const double limit = energies.back();
  for (std::size_t r = 0; r < n; ++r) {
    const Tab1Record& given = *tables[r];
    Tab1Record& table = out.tables[mts[r]];
    table.c1 = given.c1;
    table.c2 = given.c2;
    table.l1 = given.l1;
    table.l2 = given.l2;
    for (std::size_t k = 0; k < energies.size(); ++k)
      if (energies[k] >= given.x.front() && energies[k] <= given.x.back()) {
        table.x.push_back(energies[k]);
        table.y.push_back(made[k * n + r]);
      }
    // Where the 0 K values step at the limit (a resonance range ends there), the step stays:
    // the broadened value below it, the 0 K value above.
    const auto from = std::lower_bound(given.x.begin(), given.x.end(), limit);
    auto above = std::upper_bound(from, given.x.end(), limit);
    if (above - from > 1 && !table.x.empty() && table.x.back() == limit) --above;
    for (auto k = above; k != given.x.end(); ++k) {
      table.x.push_back(*k);
      table.y.push_back(given.y[static_cast<std::size_t>(k - given.x.begin())]);
    }
    table.ranges = {{static_cast<std::int32_t>(table.x.size()), 2}};
  }
  return out;
}

}  // namespace xslibgen::physics
