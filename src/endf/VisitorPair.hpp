#pragma once
// Two tape visitors fed by one walk, each call to the first and then to the second: a visitor
// that checks the records as they pass beside a reader's own, whose class (final) the pair may
// name so that its calls are made directly, not through the table of virtual functions.

#include "endf/TapeWalker.hpp"

namespace xslibgen {

template <typename Second = TapeVisitor>
class VisitorPair final : public TapeVisitor {
 public:
  VisitorPair(TapeVisitor& first, Second& second) : first_(first), second_(second) {}
  void tapeLabel(std::int64_t line) override {
    first_.tapeLabel(line);
    second_.tapeLabel(line);
  }
  void materialBegins(std::int64_t line, const LineId& id) override {
    first_.materialBegins(line, id);
    second_.materialBegins(line, id);
  }
  void lineOfMaterial(std::int64_t line, const LineId& id) override {
    first_.lineOfMaterial(line, id);
    second_.lineOfMaterial(line, id);
  }
  void sectionBegins(std::int64_t line, const LineId& id) override {
    first_.sectionBegins(line, id);
    second_.sectionBegins(line, id);
  }
  void sectionRecord(std::int64_t line, std::string_view text) override {
    first_.sectionRecord(line, text);
    second_.sectionRecord(line, text);
  }
  void sectionLine(std::int64_t line, const LineId& id, std::string_view text) override {
    first_.sectionLine(line, id, text);
    second_.sectionLine(line, id, text);
  }
  void sectionEnds(std::int64_t line) override {
    first_.sectionEnds(line);
    second_.sectionEnds(line);
  }
  void sectionCutShort(std::int64_t line) override {
    first_.sectionCutShort(line);
    second_.sectionCutShort(line);
  }
  void fileEnds(std::int64_t line) override {
    first_.fileEnds(line);
    second_.fileEnds(line);
  }
  void materialEnds(std::int64_t line) override {
    first_.materialEnds(line);
    second_.materialEnds(line);
  }
  void tapeEnds(std::int64_t line) override {
    first_.tapeEnds(line);
    second_.tapeEnds(line);
  }
  void fault(std::int64_t line, TapeFault kind, const std::string& message) override {
    first_.fault(line, kind, message);
    second_.fault(line, kind, message);
  }
  void note(std::int64_t line, const std::string& message) override {
    first_.note(line, message);
    second_.note(line, message);
  }

 private:
  TapeVisitor& first_;
  Second& second_;
};

}  // namespace xslibgen
