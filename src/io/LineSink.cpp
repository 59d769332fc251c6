#include "io/LineSink.hpp"

#include <algorithm>

namespace xslibgen {

void LineSink::handOnWholeBlock() {
  drain(block_.get(), kBlockSize);
  // The part of the last line that ran over the block starts the next one. After a refusal
  // the drain may have discarded everything already.
  const std::size_t excess = used_ > kBlockSize ? used_ - kBlockSize : 0;
  std::memmove(block_.get(), block_.get() + kBlockSize, excess);
  used_ = excess;
}

void LineSink::writeLine(std::string_view line) {
  if (line.size() <= kLineLimit) {
    std::memcpy(appendLine(line.size()), line.data(), line.size());
    return;
  }
  // A long line goes through the block piece by piece.
  while (!line.empty()) {
    if (used_ >= kBlockSize) handOnWholeBlock();
    const std::size_t take = std::min(line.size(), kBlockSize - used_);
    std::memcpy(block_.get() + used_, line.data(), take);
    used_ += take;
    line.remove_prefix(take);
  }
  appendLine(0);  // the line end
}

void LineSink::flush() {
  while (used_ > kBlockSize) handOnWholeBlock();
  if (used_ > 0) drain(block_.get(), used_);
  used_ = 0;
}

}  // namespace xslibgen
