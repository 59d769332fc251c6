#pragma once
// A reading tool's work over its input, with what the readers throw turned into the tool's
// words and exit: a file the system refuses (kTroubleExit), a section the directory lists but
// that cannot be read, or data that does not fit (`refusedExit`).

#include <cstring>
#include <string>
#include <string_view>

#include "common/ToolCommandLine.hpp"
#include "endf/SectionId.hpp"
#include "endf/SectionReadErrors.hpp"

namespace xslibgen::tools {

template <class Work>
int reportingReadFailures(std::string_view program, const std::string& input, int refusedExit,
                          Work&& work) {
  try {
    return work();
  } catch (const FileRefused& refused) {
    reportFileProblem(program, refused.file, std::strerror(refused.error));
    return kTroubleExit;
  } catch (const SectionMissing& missing) {
    reportProblem(program, input + ": " + sectionTitle(missing.section) +
                               " is listed but cannot be read");
    return refusedExit;
  } catch (const DataUnsound& unsound) {
    reportProblem(program, unsound.message);
    return refusedExit;
  }
}

}  // namespace xslibgen::tools
