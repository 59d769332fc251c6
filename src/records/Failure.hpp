#pragma once
// The failure report: every failure of a file operation or of a field conversion ends the run
// here, with a two-line report on the error stream and exit code 1. No caller ever sees one.

#include <string_view>

namespace xslibgen {

enum class FailureKind {
  FileNotFound,       // F6416
  FileAlreadyExists,  // F6415
  AccessNotAllowed,   // F6414
  EndOfFile,          // F6501
  ReadRefused,        // F6500
  InvalidInteger,     // F6101
  IntegerOverflow,    // F6100
  InvalidReal,        // F6103
  RealOverflow,       // F6104
  RealIndefinite,     // F6102
  NoSpaceLeft,        // F6422
  WriteProtected,     // F6421
  DeleteReadOnly,     // F6404
  FileSystemError,    // F6419: any other refusal of the file system
};

struct FailureText {
  int number;
  std::string_view message;
};

FailureText failureText(FailureKind kind);

// Writes the report and ends the run with exit code 1.
[[noreturn]] void reportFailure(int number, std::string_view operation, std::string_view fileName,
                                std::string_view message);
[[noreturn]] void reportFailure(FailureKind kind, std::string_view operation,
                                std::string_view fileName);

}  // namespace xslibgen
