#pragma once
// The outcome of one operation on a file: success, or the system's reason for refusing it.

#include <cstring>
#include <string>

namespace xslibgen {

struct IoStatus {
  int error = 0;  // the errno of the refusal; 0 for success

  bool ok() const { return error == 0; }
  // The system's wording of the refusal, "No such file or directory" say.
  std::string reason() const { return std::strerror(error); }

  static IoStatus success() { return {}; }
  static IoStatus refused(int error) { return {error}; }
};

}  // namespace xslibgen
