#pragma once
// Lines written through LineSink's blocks into an OutputFile; the first refusal is kept and
// nothing more is written after it.

#include <optional>
#include <string>
#include <string_view>

#include "common/OutputFile.hpp"
#include "io/LineSink.hpp"

namespace xslibgen::tools {

class OutputFileSink : public LineSink {
 public:
  explicit OutputFileSink(OutputFile& out) : out_(out) {}
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  void drain(const char* bytes, std::size_t size) override {
    if (!failure_) failure_ = out_.write(std::string_view(bytes, size));
    if (failure_) discardPending();
  }
  OutputFile& out_;
  std::optional<std::string> failure_;
};

}  // namespace xslibgen::tools
