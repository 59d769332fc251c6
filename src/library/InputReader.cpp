/*
 * Blank-fills a short line in the reader's single buffer, so each call overwrites the text
 * returned before.
 */
#include "library/InputReader.hpp"

#include <algorithm>

namespace xslibgen {

// The record must fit the buffer, as columns() ensures; the copy checks no length.
std::string_view InputReader::padded(std::string_view record) {
  std::copy(record.begin(), record.end(), padded_.begin());
  std::fill(padded_.begin() + static_cast<std::ptrdiff_t>(record.size()), padded_.end(), ' ');
  return {padded_.data(), padded_.size()};
}

}  // namespace xslibgen
