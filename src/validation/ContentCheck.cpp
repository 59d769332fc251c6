#include "validation/ContentCheck.hpp"

#include <set>
#include <span>
#include <vector>

#include "endf/RedundantReactions.hpp"
#include "endf/ResonanceParameters.hpp"

namespace xslibgen {
namespace {

using layouts::Reading;

bool isFissionSection(std::int32_t mf, std::int32_t mt) {
  return (mf == 3 && isFission(mt)) || (mf == 1 && (mt == 452 || mt == 455 || mt == 456));
}

// Data of fission besides its cross sections and nu-bar: what a fission-yield sublibrary's
// material holds alone (MF 8 MT 454, 459), the energy release and delayed photons (MF 1 MT
// 458, 460), the delayed neutrons' spectra (MF 5 MT 455). A material of LFI 1 needs one of them
// or a fission section; LFI 0 is judged against the fission sections alone.
bool isFissionData(std::int32_t mf, std::int32_t mt) {
  return isFissionSection(mf, mt) || (mf == 8 && (mt == 454 || mt == 459)) || (mf == 1 && (mt == 458 || mt == 460)) ||
         (mf == 5 && mt == 455);
}

constexpr std::int32_t kIncidentNeutrons = 10;  // NSUB

}  // namespace

ContentCheck::ContentCheck(Sink sink)
    : sink_(std::move(sink)),
      stream_([this](std::int64_t line, const std::string& message) { report(line, message); }) {}

void ContentCheck::report(std::int64_t line, const std::string& message) {
  ++sectionFaults_;
  sink_({line, message});
}

void ContentCheck::materialBegins(std::int32_t mat, std::int64_t /*line*/) {
  if (inMaterial_) endMaterialChecks();
  inMaterial_ = true;
  mat_ = mat;
  facts_ = {};
  hasResonanceFile_ = resonanceFileRead_ = hasFission_ = hasFissionData_ = materialBroken_ = directoryDisagrees_ = false;
  fissionLine_ = totalLine_ = 0;
  seen_.clear();
  sums_.start({});
}

LayoutTask ContentCheck::layoutOf(const SectionId& section) {
  Reading& r = reading_;
  switch (section.mf) {
    case 1: return layouts::generalInformation(r);
    case 2: return layouts::resonanceParameters(r);
    case 3: return layouts::crossSection(r, sums_.sinkFor(section.mt));
    case 23:
    case 27: return layouts::crossSection(r, nullptr);
    case 4: return layouts::angularDistribution(r);
    case 5: return layouts::energyDistribution(r);
    case 7: return layouts::thermalScattering(r);
    case 6:
    case 26: return layouts::productDistribution(r);
    case 8: return layouts::decayAndProduction(r);
    case 9:
    case 10: return layouts::productionCrossSection(r);
    case 12:
    case 13: return layouts::photonMultiplicity(r);
    case 14: return layouts::photonAngularDistribution(r);
    case 15: return layouts::photonEnergyDistribution(r);
    case 28: return layouts::atomicRelaxation(r);
    case 31:
    case 33:
    case 40: return layouts::crossSectionCovariance(r);
    case 32: return layouts::resonanceCovariance(r);
    case 34: return layouts::angularCovariance(r);
    case 35: return layouts::spectrumCovariance(r);
    default: break;
  }
  facts_.notFollowed.insert("MF " + std::to_string(section.mf));
  return LayoutTask::none();
}

void ContentCheck::sectionBegins(const SectionId& section, std::int64_t line) {
  if (!inMaterial_ || section.mat != mat_) materialBegins(section.mat, line);
  if (inSection_) sectionBroken();
  inSection_ = true;
  broken_ = false;
  section_ = section;
  lastRecordLine_ = line;
  extraLines_ = firstExtra_ = sectionFaults_ = 0;
  seen_.emplace(std::make_pair(section.mf, section.mt), line);
  if (section.mf == 2 && section.mt == 151) hasResonanceFile_ = true;
  keepResonanceLines_ = section.mf == 2 && section.mt == 151 && !facts_.groupwise;
  resonanceCount_ = 0;
  resonanceFirstLine_ = line;
  if (section.mf == 3 && section.mt == 1) totalLine_ = line;
  if (isFissionSection(section.mf, section.mt) && !hasFission_) {
    hasFission_ = true;
    fissionLine_ = line;
  }
  hasFissionData_ = hasFissionData_ || isFissionData(section.mf, section.mt);
  stream_.beginSection(section);
  resonanceLists_.clear();
  if (keepResonanceLines_) stream_.copyWholeLists(&resonanceLists_);
  // A groupwise material's sections are not read by ENDF-6 layouts (its section 451 said so).
  task_ = facts_.groupwise ? LayoutTask::none() : layoutOf(section);
  if (task_.done()) stream_.stop();  // a layout not followed: its lines are not judged
  countNotFollowed();
  task_.start();
}

void ContentCheck::countNotFollowed() {
  for (const std::string& kind : facts_.notFollowed) ++notFollowed_[kind];
  facts_.notFollowed.clear();
  for (const std::string& kind : facts_.obsolete) ++obsolete_[kind];
  facts_.obsolete.clear();
}

void ContentCheck::line(std::int64_t n, std::string_view text) {
  if (!inSection_ || broken_) return;
  if (keepResonanceLines_) {
    if (resonanceCount_ == 0) resonanceFirstLine_ = n;
    // The strings of the sections before are written over: no allocation a line.
    if (resonanceCount_ < resonanceLines_.size())
      resonanceLines_[resonanceCount_].assign(text);
    else
      resonanceLines_.emplace_back(text);
    ++resonanceCount_;
  }
  if (task_.done() || stream_.lost()) {
    if (task_.done() && !stream_.lost() && extraLines_++ == 0) firstExtra_ = n;
    return;
  }
  stream_.line(n, text);
  if (task_.done()) lastRecordLine_ = n;
}

void ContentCheck::sectionBroken() {
  broken_ = true;
  materialBroken_ = true;
  task_ = LayoutTask::none();
}

void ContentCheck::sectionEnds(std::int64_t endLine) {
  if (!inSection_) return;
  inSection_ = false;
  countNotFollowed();  // found on the way (an LRF 7 background, say)
  if (broken_) {
    if (section_.mf == 3) sums_.sectionRead(section_.mt, false);
    return;
  }
  const bool read = !stream_.lost();
  // Section 451's lines against its NWD and NXC are the structure's to judge.
  const bool descriptive = section_.mf == 1 && section_.mt == 451;
  // Section 451's lines against its NWD and NXC are the structure's to judge; where they
  // disagree, the material's sections are not what its directory says.
  if (descriptive && read && (!task_.done() || extraLines_ > 0)) materialBroken_ = true;
  const bool linesJudged = read && !descriptive;
  if (linesJudged && !task_.done()) {
    stream_.sectionEndedEarly(endLine);
  } else if (linesJudged && extraLines_ > 0) {
    stream_.fault(firstExtra_, std::to_string(extraLines_) +
                                   " line(s) follow the section's last record (line " +
                                   std::to_string(lastRecordLine_) + ") before its end line");
  }
  const bool readToItsEnd = read && task_.done() && extraLines_ == 0;
  task_ = LayoutTask::none();
  // The parameters as a reconstruction reads them, where the layout found nothing.
  if (keepResonanceLines_ && sectionFaults_ == 0) {
    ResonanceParameters parameters;
    std::vector<ValuesRead> listsRead;
    listsRead.reserve(resonanceLists_.size());
    for (const ListRecord& list : resonanceLists_)
      listsRead.push_back({list.head.line - resonanceFirstLine_ + 1, list.values});
    if (const auto error = readResonanceParameters(
            std::span<const std::string>(resonanceLines_.data(), resonanceCount_), parameters, listsRead))
      stream_.fault(resonanceFirstLine_ + std::max<std::int64_t>(error->line, 1) - 1, error->message);
  }
  keepResonanceLines_ = false;
  resonanceCount_ = 0;
  resonanceLists_.clear();
  if (section_.mf == 1 && section_.mt == 451 && facts_.descriptiveRead) {
    std::set<int> reactions;
    for (const auto& [mf, mt] : facts_.listed)
      if (mf == 3) reactions.insert(mt);
    sums_.start(reactions);
  }
  // A section with a fault of its own is no part of a sum: its fault would show again there.
  if (section_.mf == 3) sums_.sectionRead(section_.mt, read && sectionFaults_ == 0);
  // What MF 2 gives is known where its layout read it to the end without a fault.
  if (section_.mf == 2 && section_.mt == 151)
    resonanceFileRead_ = readToItsEnd && sectionFaults_ == 0;
}

void ContentCheck::materialEnds(std::int64_t /*line*/) {
  if (inSection_) sectionBroken();
  inSection_ = false;
  if (inMaterial_) endMaterialChecks();
  inMaterial_ = false;
}

void ContentCheck::endMaterialChecks() {
  // Where the structure has lost lines of the material, what its sections say of each other
  // cannot be told; a groupwise material has none of them.
  if (materialBroken_ || facts_.groupwise) return;
  const std::string title = "MAT " + std::to_string(mat_) + ": ";
  if (facts_.descriptiveRead) {
    const std::int64_t at = facts_.descriptiveLine;
    const std::int32_t lrp = facts_.lrp;
    if (lrp == -1 && facts_.nsub == kIncidentNeutrons)
      report(at, title + "LRP is -1; an incident-neutron material (NSUB 10) has MF 2 MT 151 and LRP 0, 1 or 2");
    else if (lrp == -1 && hasResonanceFile_)
      report(at, title + "LRP is -1 (no MF 2) but the material has MF 2 MT 151");
    else if (lrp >= 0 && lrp <= 2 && !hasResonanceFile_)
      report(at, title + "LRP is " + std::to_string(lrp) + " but the material has no MF 2 MT 151");
    else if (lrp == 0 && facts_.resonanceParameters)
      report(at, title + "LRP is 0 but MF 2 gives resonance parameters (line " +
                     std::to_string(facts_.resonanceLine) + ")");
    else if (lrp == 1 && resonanceFileRead_ && !facts_.resonanceParameters)
      report(at, title + "LRP is 1 but MF 2 gives the scattering radius alone (LRU 0); LRP 1 is of resonance "
                         "parameters whose cross sections MF 3 leaves out");
    if (facts_.lfi == 0 && hasFission_)
      report(at, title + "LFI is 0 but the material has fission (line " + std::to_string(fissionLine_) + ")");
    else if (facts_.lfi == 1 && !hasFissionData_)
      report(at, title + "LFI is 1 but the material has no fission section (MF 3 MT 18-21, 38, MF 1 MT 452-460, MF 8 MT 454, 459)");
  }
  judgeReferences(title);
  if (directoryDisagrees_) return;  // the reactions the sums were judged by are not the sections
  for (const ReactionSumCheck::Verdict& verdict : sums_.verdicts()) {
    const auto at = seen_.find({3, verdict.mt});
    report(at == seen_.end() ? totalLine_ : at->second, title + verdict.message);
  }
}

namespace {

// The sections a section of `mf` belongs to, each group one of whose files must have the
// section's MT: the reaction's cross section (MF 3) for its distributions, products and photon
// multiplicities, the decay data of its radioactive products (MF 8) for their multiplicities
// and cross sections, the photon production (MF 12 or 13) for the photons' distributions;
// none for a file that stands alone.
std::vector<std::vector<std::int32_t>> ownersOf(std::int32_t mf, std::int32_t mt) {
  switch (mf) {
    case 4:
    case 6:
    case 8:
    case 12: return {{3}};
    case 5: return mt == 455 ? std::vector<std::vector<std::int32_t>>{} : std::vector<std::vector<std::int32_t>>{{3}};
    case 9: return {{3}, {8}};
    case 10: return {{8}};
    case 14:
    case 15: return {{12, 13}};
    default: return {};
  }
}

}  // namespace

void ContentCheck::judgeReferences(const std::string& title) {
  // Incident-particle data alone has reactions in MF 3 (NSUB 10 * IPART, ITYPE 0).
  if (!facts_.descriptiveRead || facts_.nsub % 10 != 0) return;
  std::set<int> reactions;
  for (const auto& [id, line] : seen_)
    if (id.first == 3) reactions.insert(id.second);
  if (reactions.empty()) return;
  // A sum given by its parts alone (MT 18 by its chances, MT 4 by its levels) is there too.
  const auto givenByParts = [&reactions](int mt) {
    std::set<int> present = reactions;
    present.insert(mt);
    for (const SumOfParts& sum : sumsToJudge(present))
      if (sum.sum == mt) return true;
    return false;
  };
  // MF 8 of decay data and fission yields (MT 454, 457, 459) is no reaction's.
  const auto ownReaction = [](std::int32_t mf, std::int32_t mt) { return !(mf == 8 && mt >= 454 && mt <= 459); };
  const auto has = [&](std::int32_t mf, std::int32_t mt) {
    return mf == 3 ? reactions.count(mt) > 0 || givenByParts(mt) : seen_.count({mf, mt}) > 0;
  };
  for (const auto& [id, line] : seen_) {
    const auto [mf, mt] = id;
    if (!ownReaction(mf, mt)) continue;
    for (const std::vector<std::int32_t>& owners : ownersOf(mf, mt)) {
      // A pointwise tape (LRP 2) keeps the production cross sections (MF 10) of a reaction
      // but not the decay data of its products (MF 8), which no processing step reads again.
      if (facts_.lrp == 2 && owners == std::vector<std::int32_t>{8}) continue;
      bool found = false;
      for (const std::int32_t owner : owners) found = found || has(owner, mt);
      if (found) continue;
      const std::string want = owners.size() > 1 ? "MF 12 or 13" : "MF " + std::to_string(owners.front());
      report(line, title + sectionName(mf, mt) + " belongs to a reaction the material has no " + want + " MT " +
                       std::to_string(mt) + " for");
    }
  }
  // (A name of MF 3 is the reaction's own cross section, judged above.)
  for (const layouts::MaterialFacts::Named& named : facts_.named)
    if (named.mf != 3 && !has(named.mf, named.mt))
      report(named.line, title + named.by + " names " + sectionName(named.mf, named.mt) + ", which the material has not");
}

std::string ContentCheck::obsoleteNote() const {
  if (obsolete_.empty()) return {};
  std::string kinds;
  for (const auto& [kind, count] : obsolete_) {
    if (!kinds.empty()) kinds += ", ";
    kinds += kind + " (" + std::to_string(count) + " section" + (count == 1 ? ")" : "s)");
  }
  return "fields of older ENDF formats, accepted: " + kinds;
}

std::string ContentCheck::notFollowedNote() const {
  if (notFollowed_.empty()) return {};
  std::string kinds;
  for (const auto& [kind, count] : notFollowed_) {
    if (!kinds.empty()) kinds += ", ";
    kinds += kind + " (" + std::to_string(count) + ")";
  }
  return "the records of " + kinds + " are not read by their layout: their structure alone is checked";
}

void ContentFeed::materialBegins(std::int64_t line, const LineId& id) {
  check_.materialBegins(id.mat, line);
}

void ContentFeed::sectionBegins(std::int64_t line, const LineId& id) {
  check_.sectionBegins({id.mat, id.mf, id.mt}, line);
}

void ContentFeed::sectionRecord(std::int64_t line, std::string_view text) {
  check_.line(line, text);
}

void ContentFeed::sectionEnds(std::int64_t line) {
  check_.sectionEnds(line);
}

void ContentFeed::sectionCutShort(std::int64_t line) {
  check_.sectionBroken();
  check_.sectionEnds(line);
}

void ContentFeed::materialEnds(std::int64_t line) {
  check_.materialEnds(line);
}

void ContentFeed::fault(std::int64_t /*line*/, TapeFault kind, const std::string& /*message*/) {
  // A line whose identity cannot be read is lost to its section.
  if (kind == TapeFault::NotEndf) check_.sectionBroken();
  if (kind == TapeFault::DirectoryMismatch) check_.directoryDisagrees();
}

}  // namespace xslibgen
