#pragma once
// Reads the fields of one record, or of a text piece, from left to right. A field that does
// not hold a valid number ends the run with the failure report, naming the file the record came
// from, or "internal" for a text piece.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xslibgen {

class FieldCursor {
 public:
  explicit FieldCursor(std::string_view record, std::string_view sourceName = "internal")
      : record_(record), sourceName_(sourceName) {}

  // Moves n columns to the right, not beyond the record's end.
  void skip(std::size_t n);
  // Up to `length` characters from the current column, blank-filled to `length`.
  std::string readText(std::size_t length);
  std::int32_t readInteger(int width);
  float readReal(int width, int decimals);

  // 0-based: the column the next read starts at.
  std::size_t column() const { return column_; }

 private:
  std::string_view record_;
  std::string_view sourceName_;
  std::size_t column_ = 0;
};

}  // namespace xslibgen
