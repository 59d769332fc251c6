/*
 * Turns one material's MF 3 tables and resonance parameters into pointwise cross sections at a
 * requested temperature. The public requests settle on a set of MT numbers and go through make(),
 * which refuses unusable data, gets the unbroadened grid from cold(), broadens it if the
 * temperature is higher and, for a whole material, rebuilds the sums from their parts. What the
 * tape says is read once by facts() and shared. Two locks guard the state: reading_ for the
 * section reader and what was decoded from it, cache_ for the last cold and last warm result;
 * where both are held, cache_ is taken first.
 */
#include "processing/MaterialCrossSections.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/Tab1Section.hpp"
#include "io/ShortNumber.hpp"
#include "physics/DopplerBroadening.hpp"
#include "physics/ReactionSums.hpp"
#include "processing/KinematicThreshold.hpp"
#include "validation/SectionsCheck.hpp"

namespace xslibgen::processing {
namespace {

constexpr std::int32_t kCrossSectionFile = 3;
constexpr SectionId resonanceSection(std::int32_t mat) { return {mat, 2, 151}; }

// Exact equality on purpose of a cache key: a grid made to even slightly different criteria is
// made again, not reused.
bool sameCriteria(const physics::GridCriteria& a, const physics::GridCriteria& b) {
  return a.tolerance == b.tolerance && a.errmax == b.errmax && a.errint == b.errint;
}

// A temperature read back from an 11-column field may differ from the one typed in its last
// digit: within this (relative) it is the same.
constexpr double kSameTemperature = 1e-9;

// LRP of a pointwise tape: MF 3 holds what MF 2 gives.
constexpr std::int32_t kPointwiseLrp = 2;

// An MF 3 section's TAB1 record, from its lines.
Tab1Record crossSectionOf(const std::string& file, const SectionText& text) {
  // The lines are handed over one at a time and nullopt marks their end, which is how a section
  // cut short comes out as Ended instead of reading past the vector.
  std::size_t next = 0;
  Tab1Reader decode;
  const Tab1SectionRead read = readTab1Section(
      [&]() -> std::optional<std::string_view> {
        if (next == text.lines.size()) return std::nullopt;
        return std::string_view(text.lines[next++]);
      },
      text.section, decode);
  const std::string where = file + ":" + std::to_string(text.line + read.lines - 1) + ": ";
  switch (read.outcome) {
    case Tab1SectionRead::Outcome::Read: break;
    case Tab1SectionRead::Outcome::Ended:
      throw DataUnsound{where + sectionTitle(text.section) + " has no section end line"};
    case Tab1SectionRead::Outcome::Unsound:
      throw DataUnsound{where + sectionTitle(text.section) + ": " + read.message};
  }
  return decode.take();
}

}  // namespace

std::string MaterialCrossSections::placed(std::int64_t line, const std::string& message) const {
  return sections_.file() + ":" + std::to_string(line) + ": " + message;
}

std::string MaterialCrossSections::where() const {
  return sections_.file() + ": MAT " + std::to_string(sections_.mat()) + ": ";
}

// `reason` stays bare while `message` carries the file and MAT in front. Faults with a line of
// their own do not come through here, as placed() has already named the file.
CrossSections MaterialCrossSections::failed(Outcome outcome, const std::string& reason) const {
  CrossSections made;
  made.outcome = outcome;
  made.reason = reason;
  made.message = where() + reason;
  return made;
}

// Fills facts_ on the first call and returns it afterwards. The reference outlives the lock, which
// holds because facts_ is set once and not replaced by the methods here; code that reset it would
// leave callers with a dangling reference. The lock is taken inside, so a method that needs
// reading_ itself calls this first and locks after.
const MaterialCrossSections::Facts& MaterialCrossSections::facts() {
  std::lock_guard lock(reading_);
  if (facts_) return *facts_;
  // Built in a local and stored at the end, so that an exception on the way leaves facts_ empty
  // and the next call reads again.
  Facts facts;
  const std::int32_t mat = sections_.mat();
  bool descriptive = false, resonances = false;
  for (const SectionId& id : sections_.sections()) {
    if (id.mf == descriptive::kMf && id.mt == descriptive::kMt) descriptive = true;
    if (keyOf(id) == keyOf(resonanceSection(mat))) resonances = true;
    if (id.mf == kCrossSectionFile) facts.crossSections.push_back(id.mt);
  }
  if (descriptive) {
    const SectionText text = sections_.section({mat, descriptive::kMf, descriptive::kMt});
    if (!text.lines.empty()) {
      facts.awr = readDoubleField(text.lines[0], 2).value_or(0.0);
      facts.lrp = readIntegerField(text.lines[0], 3).value_or(0);
    }
    // A fault is kept as text, not thrown: the facts stay available and make() decides to refuse.
    if (const auto fault = firstRecordFault({text}))
      facts.descriptiveFault = placed(fault->line, fault->message);
    facts.descriptive = text;
    if (text.lines.size() > static_cast<std::size_t>(descriptive::kCountsLine))
      facts.kelvin =
          readDoubleField(text.lines[descriptive::kCountsLine], descriptive::kTempField)
              .value_or(0.0);
  }
  if (resonances) {
    // A copy, since the section end line is taken off below before the parameters are read;
    // `judged` copies it first and so still has that line.
    SectionText text = sections_.section(resonanceSection(mat));
    std::vector<SectionText> judged = {text};
    // Section 1/451 goes in front, in tape order, so the fault returned may belong to it and not
    // to the parameters.
    if (descriptive) judged.insert(judged.begin(), facts.descriptive);
    const auto fault = firstRecordFault(judged);
    if (!text.lines.empty()) text.lines.pop_back();  // its section end line
    ResonanceParameters read;
    // Only a fault at or after the first line of 2/151 counts against the parameters; an earlier
    // one lies in 1/451 and is already in descriptiveFault.
    if (fault && fault->line >= text.line)
      facts.parameterTrouble = placed(fault->line, fault->message);
    else if (const auto error = readResonanceParameters(text.lines, read))
      facts.parameterTrouble = sections_.file() + ":" +
                               std::to_string(text.line + error->line - 1) + ": " +
                               sectionTitle(resonanceSection(mat)) + ": " + error->message;
    else
      facts.parameters = std::move(read);
  }
  facts_ = std::move(facts);
  return *facts_;
}

double MaterialCrossSections::tapeKelvin() { return facts().kelvin; }
const std::optional<ResonanceParameters>& MaterialCrossSections::parameters() {
  return facts().parameters;
}
const std::string& MaterialCrossSections::parameterTrouble() { return facts().parameterTrouble; }

// With `whole` set, sums are not broadened themselves but added up again from their parts.
CrossSections MaterialCrossSections::all(const Request& request) {
  const Facts& known = facts();
  if (known.crossSections.empty()) return failed(Outcome::Refused, "it has no MF 3 section");
  return make({known.crossSections.begin(), known.crossSections.end()}, true, request);
}

// Without `whole`, a sum among `mts` is treated like any other reaction: broadened from its own
// table, not rebuilt.
CrossSections MaterialCrossSections::reactions(const std::set<int>& mts, const Request& request) {
  return make(mts, false, request);
}

// A reaction made from the resonance parameters is made together with the others they give. If 2,
// 18 and 102 are such reactions on the tape, asking for 102 makes all three; asking next for 18
// arrives at the same set, which the cache then answers. An MT the tape lacks throws
// SectionMissing.
CrossSections MaterialCrossSections::reaction(int mt, const Request& request) {
  const Facts& known = facts();
  const auto there = [&](int reaction) {
    return std::find(known.crossSections.begin(), known.crossSections.end(), reaction) !=
           known.crossSections.end();
  };
  if (!there(mt)) throw SectionMissing{{sections_.mat(), kCrossSectionFile, mt}};
  if (known.parameters && physics::reconstructs(mt, *known.parameters)) {
    std::set<int> together;
    for (const int made : physics::reconstructedReactions(*known.parameters))
      if (there(made)) together.insert(made);
    together.insert(mt);
    return make(together, false, request);
  }
  return make({mt}, false, request);
}

// Makes the grid at the tape's own temperature: checks the sections' records, decodes them, moves
// thresholds and runs the pointwise reconstruction. Only a success is stored in cold_, so a
// refused or interrupted request is tried afresh next time. The caller must hold cache_.
CrossSections MaterialCrossSections::cold(const std::set<int>& mts, const Request& request) {
  // Held under the cache's lock: a second thread asking for the same grid waits for it.
  if (cold_ && cold_->mts == mts && sameCriteria(cold_->criteria, request.criteria))
    return cold_->made;
  const Facts& known = facts();
  std::map<int, Tab1Record> backgrounds;
  {
    // Taken after facts(), which locks reading_ itself.
    std::lock_guard lock(reading_);
    std::vector<const SectionText*> judged;
    if (!known.descriptive.lines.empty()) judged.push_back(&known.descriptive);
    // Sized in advance because `judged` keeps pointers into it: growing it inside the loop would
    // move the elements and leave those pointers dangling.
    std::vector<SectionText> kept(mts.size());  // what a reader that holds none reads
    std::size_t next = 0;
    for (const int mt : mts)
      judged.push_back(
          &sections_.heldOrRead({sections_.mat(), kCrossSectionFile, mt}, kept[next++]));
    const auto fault = firstRecordFault(judged);
    if (fault) {  // in an MF 3 section: section 1/451's own faults were refused before
      CrossSections refused;
      refused.outcome = Outcome::Unsound;
      refused.message = refused.reason = placed(fault->line, fault->message);
      return refused;
    }
    for (const SectionText* judgedText : judged)
      if (const SectionText& text = *judgedText; text.section.mf == kCrossSectionFile) {
        // A table that firstThreshold() has already decoded is moved out instead of being decoded
        // a second time.
        const auto ahead = readAhead_.find(text.section.mt);
        if (ahead == readAhead_.end()) {
          backgrounds.emplace(text.section.mt, crossSectionOf(sections_.file(), text));
        } else {
          backgrounds.emplace(text.section.mt, std::move(ahead->second));
          readAhead_.erase(ahead);
        }
      }
    // Tables read ahead for reactions outside `mts` are dropped to free their memory, and
    // gridMade_ keeps firstThreshold() from storing more that no later grid is likely to take.
    readAhead_.clear();
    gridMade_ = true;
  }
  std::map<int, std::string> changes;
  for (auto& [mt, background] : backgrounds) {
    // A pair's reaction (not one every resonance formalism makes) opens at its pair's threshold.
    const bool fromAPair =
        known.parameters && !physics::reconstructs(mt) && physics::reconstructs(mt, *known.parameters);
    // The move comes before the reconstruction so that the grid starts at the moved energy.
    if (auto moved = moveToKinematicThreshold(background, known.awr, fromAPair ? 9 : 7))
      changes[mt] = *moved;
  }
  // The parameters add to the reactions they make; a reaction made alone takes MF 3 alone.
  bool resonant = false;
  if (known.parameters)
    for (const int mt : mts) resonant = resonant || physics::reconstructs(mt, *known.parameters);
  physics::PointwiseOptions options;
  options.criteria = request.criteria;
  options.interrupted = request.interrupted;
  std::map<int, physics::Pointwise> results = physics::pointwise(
      backgrounds, resonant ? *known.parameters : ResonanceParameters{}, options);
  CrossSections made;
  made.tapeKelvin = known.kelvin;
  made.changes = std::move(changes);
  // Held by shared pointer: the copy in cold_ and the one returned share the same tables, so
  // copying a CrossSections does not copy its points.
  auto tables = std::make_shared<Tables>();
  for (auto& [mt, result] : results) {
    if (result.interrupted) return failed(Outcome::Interrupted, "interrupted");
    if (!result.error.empty()) return failed(Outcome::Refused, result.error);
    if (!result.notes.empty()) made.notes[mt] = std::move(result.notes);
    tables->emplace(mt, std::move(result.table));
  }
  made.tables = std::move(tables);
  cold_ = Cold{mts, request.criteria, made};
  return made;
}

// The order matters: refusals come first, so a cached result cannot bypass them, then the
// broadening limit, then the caches under cache_.
CrossSections MaterialCrossSections::make(const std::set<int>& mts, bool whole,
                                          const Request& request) {
  const Facts& known = facts();
  const double kelvin = request.kelvin.value_or(known.kelvin);
  if (const auto problem = physics::temperatureProblem(kelvin))
    return failed(Outcome::Refused, *problem);
  // The tolerance is relative to the tape's temperature: at 300 K it is 3e-7 K, while for a tape
  // at 0 K only exactly 0 is the same.
  const bool same = std::abs(kelvin - known.kelvin) <= kSameTemperature * known.kelvin;
  if (!same && kelvin < known.kelvin)
    return failed(Outcome::Refused,
                  "its data are at " + shortNumber(known.kelvin) + " K (TEMP of section "
                  "1/451): " + shortNumber(kelvin) + " K lies below, and cross sections are "
                  "broadened only to a higher temperature");
  const bool broadening = !same;
  bool resonant = false;
  for (const int mt : mts) resonant = resonant || physics::mayReconstruct(mt);
  if (!known.descriptiveFault.empty()) {
    CrossSections refused;
    refused.outcome = Outcome::Unsound;
    refused.message = refused.reason = known.descriptiveFault;
    return refused;
  }
  // Unreadable parameters matter only where they are used: for a reaction they may add to, or for
  // a broadening whose upper limit would be derived from them. A request with its own broadenTo
  // for other reactions goes ahead.
  if (!known.parameterTrouble.empty() && (resonant || (broadening && !request.broadenTo))) {
    CrossSections refused;
    refused.outcome = Outcome::Unsound;
    refused.message = refused.reason = known.parameterTrouble;  // it names its place
    return refused;
  }
  if (request.refuseUnevaluated && known.parameters)
    for (const ResonanceIsotope& isotope : known.parameters->isotopes)
      for (const EnergyRange& range : isotope.ranges)
        if (!range.supported)
          return failed(Outcome::Unevaluated, "the resonance parameters from " + shortNumber(range.el) + " to " +
                                                  shortNumber(range.eh) + " eV (" +
                                                  formalismName(range) +
                                                  ") are not evaluated here");

  // Worked out before cache_ is taken. Without broadenTo it may decode the MF 3 tables, which
  // cold() then picks up.
  const double upTo = broadeningLimit(request);
  // The grid to be broadened is made to half of errmax: its error is carried into the
  // broadened values, and the broadening's thinning takes the other half.
  Request coldRequest = request;
  // The cold grid is thus cached under the halved errmax, so a request without broadening does not
  // find the grid made for a broadened one. warm_ is compared with the criteria as requested.
  if (broadening) coldRequest.criteria = physics::halfErrmax(request.criteria);
  std::unique_lock lock(cache_);
  if (warm_ && warm_->mts == mts && sameCriteria(warm_->criteria, request.criteria) &&
      warm_->kelvin == kelvin && warm_->whole == whole &&
      warm_->broadenTo == request.broadenTo)
    return warm_->made;
  CrossSections made = cold(mts, coldRequest);
  // Broadening runs unlocked so that other requests are not held up. Two threads with the same
  // request may then both broaden; the later one to finish is kept.
  lock.unlock();
  made.upTo = upTo;
  if (made.outcome != Outcome::Made || (!broadening && !whole)) return made;

  std::set<int> present(mts.begin(), mts.end());
  Tables tables;
  if (broadening) {
    const bool fromParameters =
        known.parameters && givesResonances(*known.parameters) && known.parameters->awr > 0;
    physics::BroadeningOptions options;
    options.fromKelvin = known.kelvin;
    options.toKelvin = kelvin;
    // The parameters' own AWR is preferred where they give resonances; otherwise that of section
    // 1/451 is used.
    options.awr = fromParameters ? known.parameters->awr : known.awr;
    options.criteria = request.criteria;
    options.interrupted = request.interrupted;
    options.upTo = upTo;
    std::map<int, const Tab1Record*> broadened;  // the cold tables, not copied
    for (const auto& [mt, table] : *made.tables)
      if (!whole || physics::isPartial(mt, present)) broadened.emplace(mt, &table);
    physics::Broadened warm = physics::broadenHeld(broadened, options);
    if (warm.interrupted) return failed(Outcome::Interrupted, "interrupted");
    if (!warm.error.empty()) return failed(Outcome::Refused, warm.error);
    // The cold tables the broadening left as they were, beside the broadened ones.
    tables = std::move(warm.tables);
    // This also brings in the cold sums, whose header values the loop over sums needs through
    // tables.at().
    for (const auto& [mt, table] : *made.tables)
      if (!tables.count(mt)) tables.emplace(mt, table);
    made.broadened = Broadening{known.kelvin, kelvin, options.upTo, options.awr};
    made.broadeningNote = warm.note;
  } else {
    tables = *made.tables;
  }
  if (whole)
    for (const int mt : physics::sumsInOrder(present)) {
      std::vector<const Tab1Record*> parts;
      for (const int part : physics::partsOf(mt, present)) parts.push_back(&tables.at(part));
      Tab1Record sum = physics::sumOf(parts);
      // A reference into `tables`, so its header values, QI in C2 among them, are copied before
      // the assignment below overwrites the entry. A later sum with this one among its parts then
      // adds the new values.
      const Tab1Record& given = tables.at(mt);
      sum.c1 = given.c1;
      sum.c2 = given.c2;
      sum.l1 = given.l1;
      sum.l2 = given.l2;
      tables[mt] = std::move(sum);
    }
  // A new map, so the cold tables that cold_ still shares remain unbroadened.
  made.tables = std::make_shared<const Tables>(std::move(tables));
  lock.lock();
  warm_ = Warm{mts, request.criteria, kelvin, request.broadenTo, whole, made};
  return made;
}

std::optional<double> MaterialCrossSections::firstThreshold() {
  const Facts& known = facts();
  std::lock_guard lock(reading_);
  if (firstThreshold_) return *firstThreshold_;
  std::vector<Tab1Record> firsts;
  for (const int mt : known.crossSections) {
    SectionText kept;
    Tab1Record table = crossSectionOf(
        sections_.file(), sections_.heldOrRead({sections_.mat(), kCrossSectionFile, mt}, kept));
    if (!table.x.empty()) {
      // Only the first energy is kept here, as a table of one point; the full table goes to
      // readAhead_ or is let go.
      firsts.emplace_back();
      firsts.back().x = {table.x.front()};
    }
    if (!gridMade_) readAhead_.insert_or_assign(mt, std::move(table));
  }
  // Collected once `firsts` is complete, as its growth would have moved the records pointed to.
  std::vector<const Tab1Record*> pointers;
  for (const Tab1Record& first : firsts) pointers.push_back(&first);
  firstThreshold_ = physics::firstThreshold(pointers);
  return *firstThreshold_;
}

// A limit given in the request wins, and returns before any MF 3 table is decoded.
double MaterialCrossSections::broadeningLimit(const Request& request) {
  if (request.broadenTo) return *request.broadenTo;
  const Facts& known = facts();
  const ResonanceParameters none;
  const ResonanceParameters& parameters = known.parameters ? *known.parameters : none;
  double limit = physics::defaultBroadeningLimit(parameters, firstThreshold());
  // A pointwise tape whose section 2/151 keeps the scattering radius alone: up to the top of
  // its range, as it was broadened when made.
  if (known.lrp == kPointwiseLrp && known.parameters && !givesResonances(parameters)) {
    // Takes the highest upper end over the isotopes' ranges: with ranges ending at 2e4 and 1e5 eV
    // it is 1e5, and a default of 1e6 comes down to that. It can only lower the limit, and with no
    // range at all leaves it alone.
    std::optional<double> top;
    for (const ResonanceIsotope& isotope : parameters.isotopes)
      for (const EnergyRange& range : isotope.ranges) top = std::max(top.value_or(range.eh), range.eh);
    if (top) limit = std::min(limit, *top);
  }
  return limit;
}

}  // namespace xslibgen::processing
