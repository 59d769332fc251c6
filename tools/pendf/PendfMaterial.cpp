#include "pendf/PendfMaterial.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "endf/EndfLine.hpp"
#include "validation/SectionsCheck.hpp"
#include "endf/EndfRecordWriter.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "io/ShortNumber.hpp"
#include "physics/DopplerBroadening.hpp"

namespace xslibgen {
namespace {

constexpr int kDescriptiveFile = 1, kResonanceFile = 2, kCrossSectionFile = 3;
constexpr int kPhotonFile = 13;
// The records of section 451 before its text: HEAD and three CONT in ENDF-6.
constexpr std::size_t kDescriptiveRecords = 4;
constexpr std::int64_t kEndf6Format = 6;
// The text lines of section 451 kept: the ENDF-6 header, ZSYMAM ALAB EDATE AUTH, then REF DDATE
// RDATE ENDATE, then the three lines of the sublibrary (HSUB).
constexpr std::size_t kHeaderLines = 5;
constexpr int kPointwiseLrp = 2;

struct Failure {
  std::string message;
};

double realField(const std::string& line, int n) { return readDoubleField(line, n).value_or(0.0); }

std::string where(const std::string& file, const SectionText& section, std::size_t line) {
  return file + ":" + std::to_string(section.line + static_cast<std::int64_t>(line)) + ": " +
         sectionTitle(section.section) + ": ";
}

// Integer field n of a record of the section (line `line`, 0-based): a line whose field holds
// no integer is no such record (a text line where a CONT belongs, say).
std::int64_t integerField(const std::string& file, const SectionText& section, std::size_t line, int n) {
  const auto value = readIntegerField(section.lines.at(line), n);
  if (!value)
    throw Failure{where(file, section, line) + "field " + std::to_string(n) +
                  " holds no integer: the line is not the record the layout has there"};
  return *value;
}

// Section 451: its four records, the text and the MOD of each section it lists.
struct Descriptive {
  std::vector<std::string> records, text;
  std::map<std::pair<int, int>, std::int64_t> mods;
};

Descriptive readDescriptive(const std::string& file, const SectionText& section) {
  const std::vector<std::string>& lines = section.lines;
  if (lines.size() < kDescriptiveRecords + 1)
    throw Failure{where(file, section, 0) + "it is shorter than its four records"};
  // The four records' integers, each read as one.
  for (std::size_t record = 0; record < kDescriptiveRecords; ++record)
    for (int n = 3; n <= 6; ++n) integerField(file, section, record, n);
  if (integerField(file, section, 1, 6) != kEndf6Format)
    throw Failure{where(file, section, 1) + "NFOR is " +
                  std::to_string(integerField(file, section, 1, 6)) +
                  ": only the ENDF-6 format is read"};
  const std::int64_t nwd = integerField(file, section, 3, 5), nxc = integerField(file, section, 3, 6);
  // Its lines are the four records, NWD of text and NXC of directory, and its end line: a
  // line out of place shows there (a text line where the third CONT belongs, say).
  const std::size_t records = lines.size() - 1;
  if (nwd < 0 || nxc < 1 || kDescriptiveRecords + static_cast<std::size_t>(nwd + nxc) != records)
    throw Failure{where(file, section, 3) + "NWD " + std::to_string(nwd) + " and NXC " +
                  std::to_string(nxc) + " give " + std::to_string(static_cast<std::int64_t>(kDescriptiveRecords) + nwd + nxc) +
                  " records; the section has " + std::to_string(records) +
                  " (the directory lists section 451 itself)"};
  Descriptive d;
  d.records.assign(lines.begin(), lines.begin() + kDescriptiveRecords);
  const auto text = lines.begin() + kDescriptiveRecords;
  d.text.assign(text, text + nwd);
  for (std::size_t k = kDescriptiveRecords + static_cast<std::size_t>(nwd);
       k < kDescriptiveRecords + static_cast<std::size_t>(nwd + nxc); ++k)
    d.mods[{static_cast<int>(integerField(file, section, k, 3)),
            static_cast<int>(integerField(file, section, k, 4))}] = integerField(file, section, k, 6);
  if (!d.mods.count({kDescriptiveFile, 451}))
    throw Failure{where(file, section, kDescriptiveRecords + static_cast<std::size_t>(nwd)) +
                  "the directory does not list section 1/451 itself"};
  return d;
}

// TAB1 records read from lines[from], each after the other; `next` is left after the last.
Tab1Record readTab1(const std::string& file, const SectionText& section, std::size_t& next) {
  Tab1Reader decode;
  for (; next < section.lines.size(); ++next) {
    switch (decode.line(section.lines[next])) {
      case Tab1Reader::Status::NeedsMore: continue;
      case Tab1Reader::Status::Complete: ++next; return decode.take();
      case Tab1Reader::Status::Failed:
        throw Failure{where(file, section, next) + decode.error()};
    }
  }
  throw Failure{where(file, section, next - 1) + decode.error()};
}

struct CrossSectionHead {
  double za = 0, awr = 0;
};

// A section 451 directory entry's key: MF, MT.
using Listed = std::pair<int, int>;

// MF 13: its head [ZA, AWR, 0, 0, NK, 0], the total where NK > 1, and the NK photons.
struct PhotonSection {
  std::string head;
  std::vector<Tab1Record> tables;
};

PhotonSection readPhotons(const std::string& file, const SectionText& section) {
  PhotonSection photons;
  photons.head = section.lines.at(0);
  const std::int64_t nk = integerField(file, section, 0, 5);
  if (nk < 1 || nk > 10000)
    throw Failure{where(file, section, 0) + "NK is " + std::to_string(nk)};
  std::size_t next = 1;
  for (std::int64_t k = 0; k < (nk > 1 ? nk + 1 : nk); ++k)
    photons.tables.push_back(readTab1(file, section, next));
  return photons;
}

// Every law of `table` made lin-lin within the criteria.
Tab1Record linearized(const Tab1Record& table, const physics::GridCriteria& criteria,
                      const std::string& what) {
  if (table.x.empty()) return table;
  physics::PointwiseOptions options;
  options.criteria = criteria;
  std::map<int, physics::Pointwise> made =
      physics::pointwise({{0, table}}, ResonanceParameters{}, options);
  if (!made[0].error.empty()) throw Failure{what + ": " + made[0].error};
  return std::move(made[0].table);
}

// The reduced section 2/151: one range of LRU 0 from the lowest energy of MF 3 (or of the
// evaluation's ranges) up to the broadening limit, with the spin and scattering radius of the
// evaluation's first range. The range's top is where the tape is broadened up to: a reader
// that broadens the tape further goes up to it too, so that two steps make one.
void writeReducedResonances(const ResonanceParameters* parameters, double za, double awr,
                            double low, double upTo, std::int32_t mat,
                            EndfLines& out) {
  double spi = 0, ap = 0;
  if (parameters) {
    bool first = true;
    for (const ResonanceIsotope& isotope : parameters->isotopes)
      for (const EnergyRange& range : isotope.ranges) {
        if (first) {
          spi = range.spi;
          ap = range.ap;
          first = false;
        }
        low = std::min(low, range.el);
      }
  }
  SectionLines lines(mat, kResonanceFile, 151, out);
  lines.record(za, awr, 0, 0, 1, 0);
  lines.record(za, 1.0, 0, 0, 1, 0);
  lines.record(low, upTo, 0, 0, 0, 0);
  lines.record(spi, ap, 0, 0, 0, 0);
  lines.end();
}

// The file end line [MAT, 0, 0], or with MAT 0 the material end line.
void endLine(std::int32_t mat, EndfLines& out) {
  const std::string id = lineIdColumns(mat, 0, 0);
  id.copy(out.add(mat == 0 ? LineKind::MaterialEnd : LineKind::FileEnd) + kCopiedColumns,
          EndfLines::kColumns - kCopiedColumns);
}

// The lines a TAB1 record takes at most: its control line, ranges and points.
std::size_t linesOf(const Tab1Record& table) {
  return 3 + table.ranges.size() / 3 + table.x.size() / 3;
}

}  // namespace

struct PendfMaterial::Parts {
  Descriptive text;
  std::int32_t mat = 0;
  double za = 0, awr = 0;
  std::map<int, CrossSectionHead> heads;
  std::map<int, PhotonSection> photons;  // made lin-lin when first needed
};

PendfMaterial::PendfMaterial(const std::string& file, std::vector<SectionText> sections,
                             const PendfOptions& options)
    : file_(file),
      options_(options),
      sections_(file, std::move(sections)),
      crossSections_(sections_),
      parts_(std::make_shared<Parts>()) {
  try {
    const SectionText* descriptive = nullptr;
    bool anyCrossSection = false;
    std::vector<const SectionText*> held;
    for (const SectionId& id : sections_.sections()) {
      if (!(id.mf == kDescriptiveFile && id.mt == 451) && id.mf != kCrossSectionFile &&
          id.mf != kPhotonFile)
        continue;
      held.push_back(&sections_.held(id));
    }
    for (const SectionText* heldSection : held) {
      const SectionText& section = *heldSection;
      const SectionId id = section.section;
      if (id.mf == kDescriptiveFile && id.mt == 451) descriptive = &section;
      if (id.mf == kCrossSectionFile && !section.lines.empty()) {
        anyCrossSection = true;
        parts_->heads[id.mt] = {realField(section.lines[0], 1), realField(section.lines[0], 2)};
      }
      if (id.mf == kPhotonFile && !section.lines.empty())
        parts_->photons[id.mt] = readPhotons(file, section);
    }
    if (!descriptive) throw Failure{"it has no section 1/451"};
    if (!anyCrossSection) throw Failure{"it has no MF 3 section"};
    // The photon sections as the check judges them (beside section 451): what it finds there
    // is not made into a tape. The other sections are judged where their cross sections are
    // made.
    std::vector<const SectionText*> judged = {descriptive};
    for (const SectionText* section : held)
      if (section->section.mf == kPhotonFile) judged.push_back(section);
    if (judged.size() > 1)
      if (const auto fault = firstRecordFault(judged))
        throw Failure{file + ":" + std::to_string(fault->line) + ": " + fault->message};
    parts_->text = readDescriptive(file, *descriptive);
    parts_->mat = descriptive->section.mat;
    parts_->za = realField(parts_->text.records[0], 1);
    parts_->awr = realField(parts_->text.records[0], 2);
  } catch (const Failure& failure) {
    error_ = failure.message;
    unsound_ = true;  // sections that do not fit their layout
  } catch (const DataUnsound& unsound) {
    error_ = unsound.message;
    unsound_ = true;
  }
}

PendfCopy PendfMaterial::at(std::optional<double> kelvin) {
  PendfCopy made;
  if (!error_.empty()) {
    made.error = error_;
    made.unsupported = unsound_;
    return made;
  }
  const Parts& parts = *parts_;
  const std::int32_t mat = parts.mat;
  try {
    std::call_once(photonsMade_, [&] {
      for (auto& [mt, section] : parts_->photons)
        for (Tab1Record& table : section.tables)
          table = linearized(table, options_.criteria, "MF 13 MT " + std::to_string(mt));
    });
    processing::Request request;
    request.kelvin = kelvin;
    request.criteria = options_.criteria;
    request.refuseUnevaluated = true;
    if (options_.oneGrid && (!kelvin || *kelvin <= crossSections_.tapeKelvin()))
      request.criteria = physics::halfErrmax(options_.criteria);
    const processing::CrossSections cross = crossSections_.all(request);
    if (cross.outcome != processing::Outcome::Made) {
      made.unsupported = cross.outcome == processing::Outcome::Unevaluated ||
                         cross.outcome == processing::Outcome::Unsound;
      throw Failure{cross.reason};
    }
    const processing::Tables& tables = *cross.tables;
    made.kelvin = cross.broadened ? cross.broadened->toKelvin : cross.tapeKelvin;
    const std::optional<ResonanceParameters>& parameters = crossSections_.parameters();
    double low = std::numeric_limits<double>::infinity(), high = 0;
    for (const auto& [mt, table] : tables)
      if (!table.x.empty()) {
        low = std::min(low, table.x.front());
        high = std::max(high, table.x.back());
      }
    const double upTo = std::min(cross.upTo, high);

    // The sections after 451, then 451 with their line counts.
    EndfLines body;
    // Room for every line, so that the lines are not moved as they grow: section 2/151, the
    // file and material ends, then each section's head and end line and its records.
    std::size_t room = 16;
    for (const auto& [mt, table] : tables) room += 2 + linesOf(table);
    for (const auto& [mt, section] : parts.photons) {
      room += 2;
      for (const Tab1Record& table : section.tables) room += linesOf(table);
    }
    body.reserve(room);
    std::vector<std::pair<Listed, std::size_t>> listed;  // (MF, MT), NC
    writeReducedResonances(parameters ? &*parameters : nullptr, parts.za, parts.awr, low, upTo,
                           mat, body);
    endLine(mat, body);
    listed.push_back({{kResonanceFile, 151}, body.size() - 2});
    for (const auto& [mt, table] : tables) {
      const std::size_t first = body.size();
      SectionLines lines(mat, kCrossSectionFile, mt, body);
      const CrossSectionHead head = parts.heads.at(mt);
      lines.record(head.za, head.awr, 0, 0, 0, 0);
      lines.tab1(table);
      lines.end();
      listed.push_back({{kCrossSectionFile, mt}, body.size() - first - 1});
    }
    endLine(mat, body);
    if (!parts.photons.empty()) {
      for (const auto& [mt, section] : parts.photons) {
        const std::size_t first = body.size();
        SectionLines lines(mat, kPhotonFile, mt, body);
        lines.columns(section.head);
        for (const Tab1Record& table : section.tables) lines.tab1(table);
        lines.end();
        listed.push_back({{kPhotonFile, mt}, body.size() - first - 1});
      }
      endLine(mat, body);
    }

    for (const auto& [mt, change] : cross.changes)
      made.notes.push_back("MT " + std::to_string(mt) + ": " + change);
    if (!cross.broadeningNote.empty()) made.notes.push_back(cross.broadeningNote);

    const Descriptive& text = parts.text;
    const std::size_t kept = std::min(text.text.size(), kHeaderLines);
    const std::size_t leftOut = text.text.size() - kept;
    const std::size_t nwd = kept + 1 + (leftOut > 0 ? 1 : 0), nxc = listed.size() + 1;
    EndfLines& descriptive = made.lines.emplace_back();
    SectionLines head(mat, kDescriptiveFile, 451, descriptive);
    std::string first = text.records[0];
    first.resize(66, ' ');
    head.columns(first.substr(0, 22) + endfIntegerField(kPointwiseLrp) + first.substr(33));
    head.columns(text.records[1]);
    head.columns(text.records[2]);
    head.record(made.kelvin, options_.criteria.tolerance, readIntegerField(text.records[3], 3).value_or(0), 0,
                static_cast<std::int64_t>(nwd), static_cast<std::int64_t>(nxc));
    for (std::size_t k = 0; k < kept; ++k) head.columns(text.text[k]);
    head.columns(options_.madeBy + ": lin-lin at " + shortNumber(options_.criteria.tolerance) +
                 ", " + shortNumber(made.kelvin) + " K");
    if (leftOut > 0)
      head.columns("the evaluators' other " + std::to_string(leftOut) +
                   " text lines are left out");
    const auto mod = [&](int mf, int mt) {
      const auto found = text.mods.find({mf, mt});
      return found == text.mods.end() ? std::int64_t{0} : found->second;
    };
    const auto entry = [&](int mf, int mt, std::size_t nc) {
      head.columns(std::string(22, ' ') + endfIntegerField(mf) + endfIntegerField(mt) +
                   endfIntegerField(static_cast<std::int64_t>(nc)) +
                   endfIntegerField(mod(mf, mt)));
    };
    entry(kDescriptiveFile, 451, kDescriptiveRecords + nwd + nxc);
    for (const auto& [section, nc] : listed) entry(section.first, section.second, nc);
    head.end();
    endLine(mat, descriptive);
    endLine(0, body);
    made.lines.push_back(std::move(body));
  } catch (const Failure& failure) {
    made.lines.clear();
    made.error = failure.message;
  } catch (const DataUnsound& unsound) {
    made.lines.clear();
    made.error = unsound.message;
  }
  return made;
}

}  // namespace xslibgen
