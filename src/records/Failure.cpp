/*
 * Turns a failure kind into its number and text, puts these together with the operation and the
 * file name, and ends the run. The overload taking a kind only looks up the table and hands on to
 * the one taking a number, which a caller with a longer message uses directly.
 */
#include "records/Failure.hpp"

#include <string>

#include "records/Console.hpp"
#include "records/RunEnd.hpp"

namespace xslibgen {

FailureText failureText(FailureKind kind) {
  switch (kind) {
    case FailureKind::FileNotFound: return {6416, "file not found"};
    case FailureKind::FileAlreadyExists: return {6415, "file already exists"};
    case FailureKind::AccessNotAllowed: return {6414, "access not allowed"};
    case FailureKind::EndOfFile: return {6501, "end of file encountered"};
    case FailureKind::ReadRefused: return {6500, "file not open for reading or file locked"};
    case FailureKind::InvalidInteger: return {6101, "invalid INTEGER"};
    case FailureKind::IntegerOverflow: return {6100, "INTEGER overflow on input"};
    case FailureKind::InvalidReal: return {6103, "invalid REAL"};
    case FailureKind::RealOverflow: return {6104, "REAL math overflow"};
    case FailureKind::RealIndefinite:
      return {6102, "REAL indefinite ( uninitialized or previous error )"};
    case FailureKind::NoSpaceLeft: return {6422, "no space left on device"};
    case FailureKind::WriteProtected: return {6421, "file read-only or locked against writing"};
    case FailureKind::DeleteReadOnly: return {6404, "DELETE illegal for read-only file"};
    case FailureKind::FileSystemError: return {6419, "file system error"};
  }
  // Reached only by a value outside the enumeration, since every kind returns above.
  return {6419, "file system error"};
}

void reportFailure(int number, std::string_view operation, std::string_view fileName,
                   std::string_view message) {
  // The leading line end keeps the report off a console line that may still be open.
  std::string report = "\r\nrun-time error F";
  const std::string digits = std::to_string(number);
  // Pads to four digits: 59 would get "00" in front, 6416 nothing. The min keeps the unsigned
  // subtraction from wrapping for five digits or more.
  report.append(4 - std::min<std::size_t>(4, digits.size()), '0');
  report += digits;
  report += ": ";
  report += operation;
  report += '(';
  report += fileName;
  report += ")\r\n- ";
  report += message;
  report += "\r\n";
  writeErrorStream(report);
  endRun(1);
}

void reportFailure(FailureKind kind, std::string_view operation, std::string_view fileName) {
  const FailureText text = failureText(kind);
  reportFailure(text.number, operation, fileName, text.message);
}

}  // namespace xslibgen
