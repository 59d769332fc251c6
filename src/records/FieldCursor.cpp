/*
 * Takes fields off a record at column_, which the text reads and skips keep within the record.
 * Numbers are gathered and parsed elsewhere; a status other than Valid ends the run here, so a
 * returned value is always a parsed one. The record and source name are only viewed and must
 * outlive the cursor.
 */
#include "records/FieldCursor.hpp"

#include <algorithm>

#include "io/NumericFieldText.hpp"
#include "records/Failure.hpp"

namespace xslibgen {
namespace {

FailureKind failureOf(FieldStatus status) {
  switch (status) {
    case FieldStatus::InvalidInteger: return FailureKind::InvalidInteger;
    case FieldStatus::IntegerOverflow: return FailureKind::IntegerOverflow;
    case FieldStatus::InvalidReal: return FailureKind::InvalidReal;
    case FieldStatus::RealOverflow: return FailureKind::RealOverflow;
    case FieldStatus::RealIndefinite: return FailureKind::RealIndefinite;
    case FieldStatus::Valid: break;
  }
  return FailureKind::InvalidReal;
}

}  // namespace

void FieldCursor::skip(std::size_t n) { column_ = std::min(record_.size(), column_ + n); }

std::string FieldCursor::readText(std::size_t length) {
  // Cannot wrap, as column_ is at most the record's size. With "ABC" at column 1, a length of 4
  // gives "BC  " and moves to column 3.
  const std::size_t take = std::min(length, record_.size() - column_);
  std::string value(record_.substr(column_, take));
  value.resize(length, ' ');
  column_ += take;
  return value;
}

std::int32_t FieldCursor::readInteger(int width) {
  const IntegerField field = parseIntegerText(gatherNumericField(record_, column_, width));
  if (field.status != FieldStatus::Valid)
    reportFailure(failureOf(field.status), "READ", sourceName_);
  return field.value;
}

float FieldCursor::readReal(int width, int decimals) {
  const RealField field = parseRealText(gatherNumericField(record_, column_, width), decimals);
  if (field.status != FieldStatus::Valid)
    reportFailure(failureOf(field.status), "READ", sourceName_);
  return field.value;
}

}  // namespace xslibgen
