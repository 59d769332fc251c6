#include "validation/CheckedReading.hpp"

#include "validation/ContentCheck.hpp"

namespace xslibgen {
namespace {

// The check is a base ahead of the feed, so that it is made before the feed holds it.
struct HeldCheck {
  ContentCheck check;
};

class CheckingVisitor : private HeldCheck, public ContentFeed {
 public:
  explicit CheckingVisitor(ProblemReport report)
      : HeldCheck{ContentCheck([report = std::move(report)](const ContentFault& fault) {
          report(fault.line, fault.message);
        })},
        ContentFeed(check) {}
};

}  // namespace

AlongsideReading contentCheckReading() {
  return [](ProblemReport report) -> std::unique_ptr<TapeVisitor> {
    return std::make_unique<CheckingVisitor>(std::move(report));
  };
}

}  // namespace xslibgen
