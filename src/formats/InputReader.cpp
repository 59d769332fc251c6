#include "formats/InputReader.hpp"

#include <algorithm>
#include <cstring>

#include "records/RecordFile.hpp"

namespace xslibgen {
namespace {

// The text field rule on input: the record's characters, then blanks to the full width.
void takeColumns(std::string_view record, CopiedText& line) {
  if (record.size() >= line.size()) {
    std::memcpy(line.data(), record.data(), line.size());
    return;
  }
  const std::size_t kept = record.size() < line.size() ? record.size() : line.size();
  std::copy_n(record.begin(), kept, line.begin());
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(kept), line.end(), ' ');
}

}  // namespace

bool InputReader::readLineOrEnd(CopiedText& line) {
  const std::optional<std::string_view> record = input_.readRecordOrEnd();
  if (!record) return false;
  takeColumns(*record, line);
  return true;
}

void InputReader::readLine(CopiedText& line) { takeColumns(input_.readRecord(), line); }

}  // namespace xslibgen
