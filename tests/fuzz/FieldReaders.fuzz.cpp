// Any bytes as a numeric field of any width: a failure status is an expected outcome, a crash
// or a sanitizer finding is not. The first byte picks the width, the second the decimals.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "endf/UsualFields.hpp"
#include "io/NumericFieldText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = data[0] % 90 + 1;
  const int decimals = data[1] % 4;
  const std::string_view record(reinterpret_cast<const char*>(data + 2), size - 2);
  // A line of six fields judged at once as each is alone.
  if (record.size() >= 66) {
    bool each = true;
    for (std::size_t k = 0; k < 6; ++k) each &= xslibgen::isUsualReal(record.substr(11 * k, 11));
    if (xslibgen::sixUsualReals(record.data()) != each) std::abort();
  }
  std::size_t column = 0;
  while (column < record.size()) {
    const std::size_t before = column;
    const std::string text = xslibgen::gatherNumericField(record, column, width);
    if (column == before) std::abort();  // every field consumes at least one character
    if (text.size() > static_cast<std::size_t>(width)) std::abort();
    const xslibgen::IntegerField integer = xslibgen::parseIntegerText(text);
    if (integer.status == xslibgen::FieldStatus::Valid &&
        integer.value == std::numeric_limits<std::int32_t>::min())
      std::abort();  // -2147483648 is refused as an overflow
    const xslibgen::RealField real = xslibgen::parseRealText(text, decimals);
    if (real.status == xslibgen::FieldStatus::Valid && !std::isfinite(real.value)) std::abort();
    // A whole field of 11 columns has one value, whichever reading takes it.
    if (width == 11 && column - before == 11) {
      const std::string_view field = record.substr(before, 11);
      const xslibgen::DoubleField general = xslibgen::parseDoubleText(text, 0);
      double value = 0;
      if (xslibgen::readUsualReal(field, value) &&
          (general.status != xslibgen::FieldStatus::Valid || value != general.value))
        std::abort();
      if (xslibgen::readPlainReal(field, value) &&
          (general.status != xslibgen::FieldStatus::Valid || value != general.value))
        std::abort();
      if (xslibgen::readFixedReal(field, value) &&
          (general.status != xslibgen::FieldStatus::Valid || value != general.value))
        std::abort();
      std::int32_t count = 0;
      if (xslibgen::readUsualInteger(field, count) &&
          (integer.status != xslibgen::FieldStatus::Valid || count != integer.value))
        std::abort();
      const xslibgen::DoubleField whole = xslibgen::readFieldReal(field);
      if (whole.status != general.status || whole.value != general.value) std::abort();
    }
  }
  return 0;
}
