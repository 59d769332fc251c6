#include "physics/PointwiseCrossSection.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "endf/EndfRecordWriter.hpp"
#include "endf/RedundantReactions.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "io/ShortNumber.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "physics/WrittenEnergies.hpp"

namespace xslibgen::physics {
namespace {

// The resonances' part of the other pairs' reactions that `keep` takes, by their MT.
template <typename Keep>
double othersWhere(const PartialCrossSections& s, Keep keep) {
  double sum = 0;
  for (int k = 0; k < s.others; ++k)
    if (keep(s.otherMt[static_cast<std::size_t>(k)])) sum += s.other[static_cast<std::size_t>(k)];
  return sum;
}

// The resonances' part of reaction `mt`; a sum (MT 3, 4, 27, 101, 103-107) takes that of its
// parts, as an R-Matrix Limited pair gives a level's reaction (MT 600, say) and MF 3 the sum.
double partOf(const PartialCrossSections& s, int mt) {
  // The charged particles out, which disappearance and absorption hold: MT 103-117 and
  // the levels of 103-107.
  const auto charged = [&] {
    return othersWhere(s, [](int other) {
      return (other >= 103 && other <= 117) || (levelSum(other) >= 103 && levelSum(other) <= 107);
    });
  };
  switch (mt) {
    case 1: return s.total;
    case 2: return s.elastic;
    case 3: return s.total - s.elastic;
    case 18:
    case 19: return s.fission;  // first-chance fission, where the chances are given
    case 27: return s.fission + s.capture + charged();
    case 101: return s.capture + charged();
    case 102: return s.capture;
    default:  // the reaction itself, and its levels where it is their sum (MT 4, 103-107)
      return s.otherOf(mt) + othersWhere(s, [mt](int other) { return levelSum(other) == mt; });
  }
}

// The size of the terms the resonances' part of reaction `mt`, `part` (partOf), is summed from:
// the nonelastic is the total less the elastic.
double partScale(const PartialCrossSections& s, int mt, double part) {
  return mt == 3 ? std::fabs(s.total) + std::fabs(s.elastic) : std::fabs(part);
}

// The ranges that add to the cross section, each with the abundance of its isotope.
struct AddingRange {
  std::unique_ptr<RangeCrossSections> range;
  double abundance;
};

constexpr int kDeepest = 60;
// A line is close where it is off by no more than this many epsilons of the sizes of the terms
// its value was summed from (a few units of their last binary digit): the formula is not known
// nearer than that.
constexpr double kRoundingUnits = 4;
// How many intervals are judged between two questions whether to stop.
constexpr std::size_t kAskEvery = 4096;

std::string reactionWord(int mt) { return "MT " + std::to_string(mt); }

// The energy one unit of the seventh significant digit below (step -1) or above (+1) e,
// rounded to seven digits first: a range's values end just below its end and the next
// range's begin just above it, with no point at the end itself, as the processing codes lay
// a range's end out (4999.999 and 5000.001 eV for a range ending at 5000 eV).
double nextSeventhDigit(double e, int step) {
  // By exact powers of ten, so that 272 gives 271.9999 to the last bit.
  const int places = 6 - static_cast<int>(std::floor(std::log10(e)));
  const double scale = std::pow(10.0, std::abs(places));
  return places >= 0 ? (std::round(e * scale) + step) / scale
                     : (std::round(e / scale) + step) * scale;
}

// The energies above zero of rising runs and of `others` (in any order), sorted, each once:
// the runs merged pairwise (a run that does not rise is sorted first), which is cheaper than
// sorting them all together.
std::vector<double> sortedUnion(const std::vector<const std::vector<double>*>& rising,
                                std::vector<double> others) {
  const auto keep = [](double e) { return e > 0; };  // NaN too is left out
  std::vector<std::vector<double>> runs;
  runs.reserve(rising.size() + 1);
  for (const std::vector<double>* run : rising) {
    std::vector<double>& kept = runs.emplace_back();
    kept.reserve(run->size());
    std::copy_if(run->begin(), run->end(), std::back_inserter(kept), keep);
    if (!std::is_sorted(kept.begin(), kept.end())) std::sort(kept.begin(), kept.end());
  }
  others.erase(std::remove_if(others.begin(), others.end(), [&](double e) { return !keep(e); }),
               others.end());
  std::sort(others.begin(), others.end());
  runs.push_back(std::move(others));
  while (runs.size() > 1) {
    std::vector<std::vector<double>> merged((runs.size() + 1) / 2);
    for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
      std::vector<double>& into = merged[k / 2];
      into.resize(runs[k].size() + runs[k + 1].size());
      std::merge(runs[k].begin(), runs[k].end(), runs[k + 1].begin(), runs[k + 1].end(),
                 into.begin());
      into.erase(std::unique(into.begin(), into.end()), into.end());
    }
    if (runs.size() % 2) merged.back() = std::move(runs.back());
    runs = std::move(merged);
  }
  return std::move(runs.front());
}

}  // namespace

bool GridCriteria::close(double off, double size, double width, double energy) const {
  // The interval's share of the resonance integral, |linear - exact| dE / E, as the triangle
  // the error at the middle spans over the interval.
  return off <= tolerance * size || off <= kNegligibleCrossSection ||
         (off <= largestError() * size && 0.5 * off * width / energy <= integralError());
}

// The total, elastic, fission and capture, and the sums of the last two: nonelastic (MT 3),
// absorption (27) and disappearance (101).
bool reconstructs(int mt) {
  return mt == 1 || mt == 2 || mt == 3 || mt == 18 || mt == 27 || mt == 101 || mt == 102;
}

std::set<int> reconstructedReactions(const ResonanceParameters& parameters) {
  std::set<int> made = {1, 2, 3, 18, 27, 101, 102};
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges)
      if (range.supported && range.rml)
        for (const ParticlePair& pair : range.rml->pairs) {
          made.insert(pair.mt);
          if (const int sum = levelSum(pair.mt)) made.insert(sum);  // MT 4 of 51-91, say
        }
  return made;
}

bool reconstructs(int mt, const ResonanceParameters& parameters) {
  return reconstructedReactions(parameters).count(mt) > 0;
}

bool mayReconstruct(int mt) {
  return reconstructs(mt) || mt == 4 || mt == 5 || (mt >= 11 && mt <= 200) || (mt >= 600 && mt <= 891);
}

std::map<int, Pointwise> pointwise(const std::map<int, Tab1Record>& backgrounds,
                                   const ResonanceParameters& parameters, double tolerance) {
  PointwiseOptions options;
  options.criteria.tolerance = tolerance;
  return pointwise(backgrounds, parameters, options);
}

std::map<int, Pointwise> pointwise(const std::map<int, Tab1Record>& backgrounds,
                                   const ResonanceParameters& parameters,
                                   const PointwiseOptions& options) {
  const double tolerance = options.criteria.tolerance;
  std::map<int, Pointwise> out;
  std::vector<int> mts;
  std::vector<const Tab1Record*> tables;
  for (const auto& [mt, table] : backgrounds) {
    mts.push_back(mt);
    tables.push_back(&table);
  }
  const std::size_t n = mts.size();
  std::vector<std::string> notes = parameters.notes;
  std::vector<AddingRange> ranges;
  std::vector<double> grid;
  std::vector<double> ends;  // the ends of the ranges
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges) {
      const std::string where =
          "from " + shortNumber(range.el) + " to " + shortNumber(range.eh) + " eV";
      if (!range.supported) {
        notes.push_back(where + ": " + formalismName(range) + " parameters" +
                        (range.unsupportedWhy.empty() ? "" : " with " + range.unsupportedWhy) +
                        " are not evaluated here; MF 3 alone");
        continue;
      }
      if (range.lru == 2 && range.lssf == 1) {
        notes.push_back(where +
                        ": unresolved resonances, LSSF 1: MF 3 holds the whole cross section");
        continue;
      }
      if (range.lru == 0) continue;
      notes.push_back(where + ": " + std::string(range.lru == 1 ? "resolved resonances (" : "") +
                      formalismName(range) + (range.lru == 1 ? ")" : "") + " added to MF 3");
      ranges.push_back({std::make_unique<RangeCrossSections>(range, parameters.awr), isotope.abn});
      grid.push_back(range.el);
      grid.push_back(range.eh);
      ends.push_back(range.el);
      ends.push_back(range.eh);
      // Each level's energy and half its width to either side, within the range.
      const auto seed = [&](double energy, double half) {
        for (const double e : {energy - half, energy, energy + half})
          if (e >= range.el && e <= range.eh) grid.push_back(e);
      };
      for (const ResolvedLValue& l : range.resolved)
        for (const Resonance& r : l.resonances)
          seed(r.energy,
               (std::fabs(r.gn) + std::fabs(r.gg) + std::fabs(r.gfa) + std::fabs(r.gfb) + r.gx) / 2);
      if (range.rml)
        for (const SpinGroup& group : range.rml->groups)
          for (const RmlResonance& r : group.resonances) {
            double half = 0;
            for (const double w : r.widths) half += std::fabs(w) / 2;
            seed(r.energy, half);
          }
      if (range.adler)
        for (const AdlerLevel& level : range.adler->levels)
          for (const AdlerTerm* t : {&level.total, &level.fission, &level.capture})
            seed(t->energy, t->halfWidth);
      const std::vector<double>& nodes = ranges.back().range->nodes();
      grid.insert(grid.end(), nodes.begin(), nodes.end());
      const std::vector<double> poles = ranges.back().range->poleEnergies();
      grid.insert(grid.end(), poles.begin(), poles.end());
    }
  if (n == 0) return out;
  // The energies the resonances give, as a tape writes them: the values are then those at the
  // energies written.
  for (double& e : grid) e = endfRealAsWritten(e);

  // The resonances' part at e of every reaction, as the limits from below and from above
  // (they differ where a range ends: its parameters say nothing beyond it), each range
  // evaluated once.
  using Values = std::vector<double>;
  struct Sides {
    PartialCrossSections below, above;
  };
  const auto resonant = [&](double e) {
    Sides sum;
    for (const AddingRange& added : ranges) {
      const EnergyRange& r = added.range->range();
      if (e < r.el || e > r.eh) continue;
      const PartialCrossSections part = added.range->at(e).scaled(added.abundance);
      if (e > r.el) sum.below += part;
      if (e < r.eh) sum.above += part;
    }
    return sum;
  };
  // The energies asked for lie near each other: each table is searched from the last.
  std::vector<Tab1Cursor> cursors;
  cursors.reserve(n);
  for (const Tab1Record* table : tables) cursors.emplace_back(*table);
  const auto valuesAt = [&](double e, const PartialCrossSections& part, bool fromBelow,
                            Values& values) {
    for (std::size_t r = 0; r < n; ++r)
      values[r] = (fromBelow ? cursors[r].valueFromBelow(e) : cursors[r].value(e)) +
                  partOf(part, mts[r]);
  };

  // The resonances' energies gathered above, with every MF 3 energy.
  {
    std::vector<const std::vector<double>*> energies;
    for (const Tab1Record* table : tables) energies.push_back(&table->x);
    grid = sortedUnion(energies, std::move(grid));
  }
  // Only where MF 3 is given: the resonance ranges may reach beyond it.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const Tab1Record* table : tables)
    if (!table->x.empty()) {
      low = std::min(low, table->x.front());
      high = std::max(high, table->x.back());
    }
  if (low <= high)
    grid.erase(
        std::remove_if(grid.begin(), grid.end(), [&](double e) { return e < low || e > high; }),
        grid.end());
  // Each range's end inside the grid: the values below it just below it, those above just
  // above it, nothing between.
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  std::vector<std::pair<double, double>> across;  // just below and just above each end, rising
  for (const double end : ends) {
    if (grid.empty() || !(end > grid.front()) || !(end < grid.back())) continue;
    const double under = nextSeventhDigit(end, -1), over = nextSeventhDigit(end, 1);
    if (!(under > grid.front()) || !(over < grid.back())) continue;
    grid.erase(std::remove_if(grid.begin(), grid.end(),
                              [&](double e) { return e >= under && e <= over; }),
               grid.end());
    grid.insert(std::upper_bound(grid.begin(), grid.end(), under), {under, over});
    across.emplace_back(under, over);
  }
  // Two energies of the grid that a tape would write alike are one: an energy of MF 3 or of a
  // range's end stays, one the resonances gave goes (two of MF 3 stay as MF 3 gives them).
  {
    const auto given = [&](double e) {
      for (const Tab1Record* table : tables)
        if (std::binary_search(table->x.begin(), table->x.end(), e)) return true;
      return std::any_of(across.begin(), across.end(),
                         [e](const auto& pair) { return pair.first == e || pair.second == e; });
    };
    std::size_t kept = 0;
    double lastWritten = 0;
    for (std::size_t k = 0; k < grid.size(); ++k) {
      const double written = endfRealAsWritten(grid[k]);
      if (kept > 0 && written == lastWritten) {
        const bool givenHere = given(grid[k]), givenBefore = given(grid[kept - 1]);
        if (!givenHere) continue;
        if (!givenBefore) {
          grid[kept - 1] = grid[k];
          continue;
        }
      }
      grid[kept++] = grid[k];
      lastWritten = written;
    }
    grid.resize(kept);
  }
  // Whether the grid's step from a to b crosses a range's end.
  const auto acrossAnEnd = [&](double a, double b) {
    return std::binary_search(across.begin(), across.end(), std::make_pair(a, b));
  };

  // Only the reactions the resonances add to keep their values at every point: the others
  // are their MF 3 alone, taken again from it at the end. So the grid's memory is that of
  // the few reactions made, however many MF 3 has.
  std::vector<bool> kept(n, false);
  if (!ranges.empty()) {
    const std::set<int> made = reconstructedReactions(parameters);
    for (std::size_t r = 0; r < n; ++r) kept[r] = made.count(mts[r]) > 0 || mts[r] == 19;
  }
  // Which reactions a bisection has to judge: those the resonances add to, and those whose
  // MF 3 is not lin-lin throughout. Every point of an MF 3 table is on the grid, so between
  // two grid points a lin-lin table the resonances leave alone is a straight line already.
  std::vector<std::size_t> judgedReactions;
  for (std::size_t r = 0; r < n; ++r) {
    const std::vector<InterpolationRange>& laws = tables[r]->ranges;
    const bool linLin = std::all_of(laws.begin(), laws.end(),
                                    [](const InterpolationRange& range) { return range.law == 2; });
    if (kept[r] || !linLin) judgedReactions.push_back(r);
  }
  std::vector<double> x;
  std::vector<Values> y(n);
  Values lastPushed(n);
  const auto push = [&](double e, const double* values) {
    x.push_back(e);
    for (std::size_t r = 0; r < n; ++r)
      if (kept[r]) y[r].push_back(values[r]);
    std::copy(values, values + n, lastPushed.begin());
  };
  // The values at the ends of the pending intervals, n to a row, each row owned by one
  // interval and reused when it is done: no allocation a bisection.
  std::vector<double> rows;
  std::vector<std::size_t> freeRows;
  const auto newRow = [&](const double* values) {
    std::size_t row = rows.size() / n;
    if (freeRows.empty()) {
      rows.resize(rows.size() + n);
    } else {
      row = freeRows.back();
      freeRows.pop_back();
    }
    std::copy(values, values + n, rows.begin() + static_cast<std::ptrdiff_t>(row * n));
    return row;
  };
  struct Interval {
    double x1, x2;
    std::size_t y1, y2;  // rows
    int depth;
    bool written1, written2;  // whether x1, x2 are as a field writes them
  };
  std::vector<Interval> pending;
  Values above(n), below(n), exact(n), scale(n);
  bool interrupted = false;
  std::size_t judged = 0;
  const auto fail = [&](std::string why) {
    std::map<int, Pointwise> failed;
    for (const int mt : mts) {
      Pointwise& made = failed[mt];
      made.notes = notes;
      made.error = why;
      made.interrupted = interrupted;
    }
    return failed;
  };
  // Why values at e cannot be taken, or nothing.
  const auto notFinite = [&](double e, const Values& values) -> std::optional<std::string> {
    for (std::size_t r = 0; r < n; ++r)
      if (!std::isfinite(values[r]))
        return "the parameters give " + reactionWord(mts[r]) + " a value that is not finite at " +
               shortNumber(e) + " eV";
    return std::nullopt;
  };
  bool previousWritten = false;  // whether the last grid energy is as a field writes it
  for (std::size_t k = 0; k < grid.size(); ++k) {
    const double e = grid[k];
    const bool eWritten = endfRealAsWritten(e) == e;
    const Sides sides = resonant(e);
    const bool lastPoint = k + 1 == grid.size();
    valuesAt(e, lastPoint ? sides.below : sides.above, lastPoint, above);
    if (k == 0)
      below = above;
    else
      valuesAt(e, sides.below, true, below);
    auto atGridPoint = notFinite(e, above);
    if (!atGridPoint) atGridPoint = notFinite(e, below);
    if (atGridPoint) return fail(*atGridPoint);
    if (k == 0) {
      push(e, below.data());
    } else if (acrossAnEnd(x.back(), e)) {
      push(e, below.data());  // a range's end lies between the two: nothing to bisect
    } else {
      // Bisect the interval from the last point to e, depth first, in order, until every
      // reaction lies within the tolerance at the middle.
      pending.push_back({x.back(), e, newRow(lastPushed.data()), newRow(below.data()), 0,
                         previousWritten, eWritten});
      while (!pending.empty()) {
        const Interval i = pending.back();
        pending.pop_back();
        if (++judged % kAskEvery == 0 && options.interrupted && options.interrupted()) {
          interrupted = true;
          return fail("interrupted");
        }
        // Bisected at the energy halfway as a tape writes it, until a tape holds no energy
        // between that it writes apart from the two ends.
        const double middle = writtenMiddle(i.x1, i.x2, i.written1, i.written2);
        const double* y1 = rows.data() + i.y1 * n;
        const double* y2 = rows.data() + i.y2 * n;
        if (middle == 0 || i.depth >= kDeepest) {
          push(i.x2, y2);
          freeRows.push_back(i.y1);
          freeRows.push_back(i.y2);
          continue;
        }
        const PartialCrossSections part = resonant(middle).above;
        for (const std::size_t r : judgedReactions) {
          const double background = cursors[r].value(middle);
          const double resonances = partOf(part, mts[r]);
          exact[r] = background + resonances;
          scale[r] = std::fabs(background) + partScale(part, mts[r], resonances);
        }
        if (const auto why = notFinite(middle, exact)) return fail(*why);
        bool close = true;
        std::size_t judging = 0;  // the reaction judged last: the one not close, if any
        const double along = (middle - i.x1) / (i.x2 - i.x1);
        for (std::size_t j = 0; j < judgedReactions.size() && close; ++j) {
          judging = judgedReactions[j];
          const double size = std::fabs(exact[judging]);
          const double line = y1[judging] + along * (y2[judging] - y1[judging]);
          const double off = std::fabs(exact[judging] - line);
          close = off <= kRoundingUnits * std::numeric_limits<double>::epsilon() * scale[judging] ||
                  options.criteria.close(off, size, i.x2 - i.x1, middle);
        }
        if (close) {
          push(i.x2, y2);
          freeRows.push_back(i.y1);
          freeRows.push_back(i.y2);
          continue;
        }
        if (x.size() + pending.size() >= options.mostPoints)
          return fail(reactionWord(mts[judging]) + " would need more than " +
                      std::to_string(options.mostPoints) + " points near " + shortNumber(middle) +
                      " eV to meet the tolerance " + shortNumber(tolerance));
        const std::size_t right = newRow(exact.data()), left = newRow(exact.data());
        pending.push_back({middle, i.x2, right, i.y2, i.depth + 1, true, i.written2});
        pending.push_back({i.x1, middle, i.y1, left, i.depth + 1, i.written1, true});
      }
    }
    if (below != above) push(e, above.data());
    previousWritten = eWritten;
  }

  for (std::size_t r = 0; r < n; ++r) {
    Pointwise& made = out[mts[r]];
    made.notes = notes;
    Tab1Record& table = made.table;
    const Tab1Record& background = *tables[r];
    table.c1 = background.c1;
    table.c2 = background.c2;
    table.l1 = background.l1;
    table.l2 = background.l2;
    // Each reaction over its own MF 3 energies.
    const double from = background.x.empty() ? low : background.x.front();
    const double to = background.x.empty() ? high : background.x.back();
    const auto inside = std::upper_bound(x.begin(), x.end(), to) - std::lower_bound(x.begin(), x.end(), from);
    table.x.reserve(static_cast<std::size_t>(std::max<std::ptrdiff_t>(inside, 0)));
    table.y.reserve(table.x.capacity());
    for (std::size_t k = 0; k < x.size(); ++k) {
      if (x[k] < from || x[k] > to) continue;
      table.x.push_back(x[k]);
      if (kept[r]) {
        table.y.push_back(y[r][k]);
        continue;
      }
      // As the grid took it: the value from below at the first of two points at one energy
      // (a step) and at the grid's last point, else the value there.
      const bool fromBelow = k + 1 == x.size() || x[k + 1] == x[k];
      table.y.push_back(fromBelow ? cursors[r].valueFromBelow(x[k]) : cursors[r].value(x[k]));
    }
    table.ranges = {{static_cast<std::int32_t>(table.x.size()), 2}};
  }
  return out;
}

Pointwise pointwise(const Tab1Record& background, const ResonanceParameters& parameters, int mt,
                    double tolerance) {
  std::map<int, Pointwise> made =
      pointwise(std::map<int, Tab1Record>{{mt, background}}, parameters, tolerance);
  return std::move(made[mt]);
}

}  // namespace xslibgen::physics
