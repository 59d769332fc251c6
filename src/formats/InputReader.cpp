#include "formats/InputReader.hpp"

#include <algorithm>

#include "records/RecordFile.hpp"

namespace xslibgen {

// The text field rule on input: a full line is taken in place, a shorter one is blank-filled.
std::string_view InputReader::columns(std::string_view record) {
  if (record.size() >= kCopiedColumns) return record.substr(0, kCopiedColumns);
  std::copy(record.begin(), record.end(), padded_.begin());
  std::fill(padded_.begin() + static_cast<std::ptrdiff_t>(record.size()), padded_.end(), ' ');
  return {padded_.data(), padded_.size()};
}

std::optional<std::string_view> InputReader::readLineOrEnd() {
  const std::optional<std::string_view> record = input_.readRecordOrEnd();
  if (!record) return std::nullopt;
  return columns(*record);
}

std::string_view InputReader::readLine() { return columns(input_.readRecord()); }

}  // namespace xslibgen
