/*
 * Turns the fixed columns of a library or directory line back into integers and classifies a line
 * by its MAT, MF and MT. Both readers stop at the first field that is not a valid integer, so a
 * caller gets either a complete set of numbers or nothing.
 */
#include "formats/LibraryLine.hpp"

#include "formats/LineColumns.hpp"
#include "records/NumericFieldText.hpp"

namespace xslibgen {
namespace {

bool readColumns(std::string_view line, Columns columns, std::int32_t& value) {
  std::size_t column = columns.first;
  const IntegerField field = parseIntegerText(gatherNumericField(line, column, columns.width));
  value = field.value;
  return field.status == FieldStatus::Valid;
}

// A count that did not fit its columns was written as asterisks: kBeyondColumns then.
bool readCount(std::string_view line, Columns columns, std::int32_t& value) {
  const std::string_view field =
      line.substr(columns.first, static_cast<std::size_t>(columns.width));
  // The width test keeps a field cut off by the end of the line, even an empty one, from passing
  // as asterisks.
  if (field.size() == static_cast<std::size_t>(columns.width) &&
      field.find_first_not_of('*') == std::string_view::npos) {
    value = kBeyondColumns;
    return true;
  }
  return readColumns(line, columns, value);
}

}  // namespace

std::optional<LineId> readLineId(std::string_view line) {
  if (line.size() < kLibraryLineWidth) return std::nullopt;
  LineId id{};
  if (!readColumns(line, kMatColumns, id.mat) || !readColumns(line, kMfColumns, id.mf) ||
      !readColumns(line, kMtColumns, id.mt) || !readCount(line, kNsColumns, id.ns))
    return std::nullopt;
  return id;
}

std::optional<DirectoryLineFields> readDirectoryLine(std::string_view line) {
  DirectoryLineFields fields{};
  if (line.size() < 18 || !readCount(line, {0, 6}, fields.position) ||
      !readColumns(line, {6, 5}, fields.mat) || !readColumns(line, {11, 3}, fields.mf) ||
      !readColumns(line, {14, 4}, fields.mt))
    return std::nullopt;
  return fields;
}

LineKind kindOf(const LineId& id) {
  // The order decides: a tape end also has MF 0 and MT 0, so testing MT first would call it a
  // section end.
  if (id.mat == -1) return LineKind::TapeEnd;
  if (id.mat == 0) return LineKind::MaterialEnd;
  if (id.mf == 0) return LineKind::FileEnd;
  if (id.mt == 0) return LineKind::SectionEnd;
  return LineKind::Record;
}

}  // namespace xslibgen
