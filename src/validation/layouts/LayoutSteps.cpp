/*
 * Checks flags, counts and ordering in the records and words the reports. The flag and count
 * checks return whether the value passed, so the layout calling them decides whether to read on.
 * Section 451 must have filled r.facts before sectionHead can compare later heads with it.
 */
#include "validation/layouts/LayoutSteps.hpp"

#include <cmath>
#include <cstdio>

namespace xslibgen::layouts {

std::string realText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string flagText(const char* name, std::int32_t value, std::initializer_list<std::int32_t> allowed,
                     const std::string& where) {
  std::string text = std::string(name) + " is " + std::to_string(value) + "; " + where + " has " + name + " ";
  std::size_t k = 0;
  for (const std::int32_t a : allowed) {
    // The last value gets " or ", the others a comma: {0, 1, 2} reads "0, 1 or 2".
    if (k > 0) text += k + 1 == allowed.size() ? " or " : ", ";
    text += std::to_string(a);
    ++k;
  }
  return text;
}

bool flagIn(Reading& r, std::int64_t line, const char* name, std::int32_t value,
            std::initializer_list<std::int32_t> allowed, const std::string& where) {
  for (const std::int32_t a : allowed)
    if (a == value) return true;
  r.in.fault(line, flagText(name, value, allowed, where));
  return false;
}

bool countIs(Reading& r, std::int64_t line, const char* name, std::int64_t value,
             std::int64_t expected, const std::string& why) {
  if (value == expected) return true;
  r.in.fault(line, std::string(name) + " is " + std::to_string(value) + "; " + why);
  return false;
}

bool countFollows(Reading& r, std::int64_t line, const char* name, std::int64_t value) {
  // Zero passes, and a caller's loop over the count then runs no times.
  if (value >= 0) return true;
  r.in.lose(line, std::string(name) + " is " + std::to_string(value));
  return false;
}

void risingAt(Reading& r, std::int64_t line, const std::vector<double>& values, std::size_t first,
              std::size_t stride, std::size_t end, const std::string& what) {
  end = std::min(end, values.size());
  // Equal neighbours pass. `stride` must be above 0, or k never advances. With first 1 and stride
  // 2, a fall at k = 5 is reported as number 3.
  for (std::size_t k = first + stride; k < end; k += stride)
    if (values[k] < values[k - stride]) {
      r.in.fault(line, what + " " + std::to_string((k - first) / stride + 1) + " is below the one before");
      return;
    }
}

LayoutTask sectionHead(Reading& r, ControlRecord& head, bool awr) {
  // Filled through the reference, so the caller's `head` must outlive this coroutine.
  head = co_await r.in.cont();
  if (!r.facts.descriptiveRead) co_return;
  if (head.c1 != r.facts.za) {
    r.in.fault(head.line, "the head record's ZA is " + realText(head.c1) +
                              ", section 451's " + realText(r.facts.za));
  } else if (awr && std::abs(head.c2 - r.facts.awr) > 1e-5 * std::abs(r.facts.awr)) {
    // Reached only when ZA agrees. The tolerance is relative: for AWR 200 a difference up to 0.002
    // passes.
    r.in.fault(head.line, "the head record's AWR is " + realText(head.c2) +
                              ", section 451's " + realText(r.facts.awr));
  }
}

}  // namespace xslibgen::layouts
