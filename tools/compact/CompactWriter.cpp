#include "compact/CompactWriter.hpp"

#include "formats/LibraryLine.hpp"
#include "formats/LineColumns.hpp"
#include "formats/SectionListCheck.hpp"
#include "materials/MaterialTable.hpp"
#include "records/NumericFieldText.hpp"
#include "records/RecordFile.hpp"

namespace xslibgen {
namespace {

float headZa(std::string_view line) {
  std::size_t column = 0;
  const RealField field = parseRealText(gatherNumericField(line, column, 11), 0);
  return field.status == FieldStatus::Valid ? field.value : -1.0f;
}

}  // namespace

void CompactWriter::indexTape(std::size_t tape) {
  RecordFile file;
  file.openExisting(tapes_[tape]);
  std::optional<Material> current;
  SectionListCheck sections;
  bool inSection = false;
  std::int32_t mf = 0, mt = 0;
  std::int64_t sectionLines = 0;
  auto fault = [&](std::int64_t n, const std::string& what) {
    if (current && !current->fault) current->fault = "line " + std::to_string(n) + ": " + what;
  };

  std::int64_t n = 0;
  for (;;) {
    const std::uint64_t offset = file.nextRecordOffset();
    const auto record = file.readRecordOrEnd();
    if (!record) break;
    if (++n == 1) continue;  // the tape label
    const std::optional<LineId> id = readLineId(*record);
    if (!id) {
      fault(n, "columns 67-80 do not hold MAT, MF, MT and NS");
      continue;
    }
    const LineKind kind = kindOf(*id);
    if (kind == LineKind::TapeEnd) break;
    if (!current) {
      if (kind != LineKind::Record) continue;
      current = Material{tape, offset, headZa(*record), id->mat, n, std::nullopt};
      sections.startMaterial();
      inSection = false;
    }
    switch (kind) {
      case LineKind::Record:
        if (inSection && id->mf == mf && id->mt == mt) {
          if (mf == 1 && mt == 451)
            if (auto bad = sections.descriptiveLine(sectionLines, *record)) fault(n, *bad);
          ++sectionLines;
          break;
        }
        if (inSection)
          fault(n, "MF " + std::to_string(mf) + " MT " + std::to_string(mt) +
                       " has no section end line");
        inSection = true;
        mf = id->mf;
        mt = id->mt;
        sectionLines = 1;
        if (mf == 1 && mt == 451)
          if (auto bad = sections.descriptiveLine(0, *record)) fault(n, *bad);
        break;
      case LineKind::SectionEnd:
        if (inSection)
          if (auto bad = sections.sectionEnded(mf, mt, sectionLines)) fault(n, *bad);
        inSection = false;
        break;
      case LineKind::FileEnd: break;
      case LineKind::MaterialEnd:
        if (auto bad = sections.materialEnded()) fault(n, *bad);
        materials_.push_back(*current);
        current.reset();
        break;
      case LineKind::TapeEnd: break;
    }
  }
  if (current) {
    fault(n, "the tape ends inside the material");
    materials_.push_back(*current);
  }
  file.closeKeep();
}

void CompactWriter::copyMaterial(const Material& material, RecordFile& out) {
  RecordFile file;
  file.openExisting(tapes_[material.tape]);
  file.seekTo(material.offset);
  std::string columns;
  while (const auto record = file.readRecordOrEnd()) {
    const std::optional<LineId> id = readLineId(*record);
    const LineKind kind = id ? kindOf(*id) : LineKind::Record;
    if (kind == LineKind::MaterialEnd || kind == LineKind::TapeEnd) break;
    if (kind != LineKind::Record) continue;
    columns.assign(record->substr(0, kCopiedColumns));
    columns.resize(kCopiedColumns, ' ');
    out.writeRecord(columns);
  }
  file.closeKeep();
}

std::optional<std::string> CompactWriter::write(RecordFile& out) {
  for (std::size_t tape = 0; tape < tapes_.size(); ++tape) indexTape(tape);
  std::vector<const Material*> chosen;
  for (std::int32_t row = 1; row <= MaterialTable::kSize; ++row) {
    const MaterialEntry& entry = MaterialTable::entry(row);
    const std::string name = "ZA " + std::to_string(static_cast<long>(entry.za)) + " (MAT " +
                             std::to_string(entry.mat) + " of the library)";
    const Material* found = nullptr;
    for (const Material& material : materials_)
      if (material.za == entry.za) {
        found = &material;
        break;
      }
    if (found == nullptr) return "no material with " + name + " in the tapes";
    if (found->fault)
      return "the material with " + name + " at line " + std::to_string(found->line) + " of " +
             tapes_[found->tape] + " is not sound: " + *found->fault;
    chosen.push_back(found);
  }
  for (const Material* material : chosen) copyMaterial(*material, out);
  return std::nullopt;
}

}  // namespace xslibgen
