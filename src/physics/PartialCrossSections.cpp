/*
 * Adds and scales sets of partial cross sections, the named ones field by field and the other
 * reactions through a small table searched by MT. Only the first `others` entries of the table
 * count, in the order their MTs were first added.
 */
#include "physics/PartialCrossSections.hpp"

namespace xslibgen::physics {

void PartialCrossSections::addOther(int mt, double value) {
  for (int k = 0; k < others; ++k)
    if (otherMt[static_cast<std::size_t>(k)] == mt) {
      other[static_cast<std::size_t>(k)] += value;
      return;
    }
  if (others == kMostOthers) return;  // no evaluation has more pairs than this
  otherMt[static_cast<std::size_t>(others)] = mt;
  other[static_cast<std::size_t>(others)] = value;
  ++others;
}

double PartialCrossSections::otherOf(int mt) const {
  for (int k = 0; k < others; ++k)
    if (otherMt[static_cast<std::size_t>(k)] == mt) return other[static_cast<std::size_t>(k)];
  // An absent MT reads as zero, so that a caller can add it without asking first.
  return 0;
}

PartialCrossSections& PartialCrossSections::operator+=(const PartialCrossSections& more) {
  total += more.total;
  elastic += more.elastic;
  fission += more.fission;
  capture += more.capture;
  competitive += more.competitive;
  // Matched by MT and not by place, as the two tables may hold their reactions in different
  // orders.
  if (more.others > 0) [[unlikely]]
    for (int k = 0; k < more.others; ++k)
      addOther(more.otherMt[static_cast<std::size_t>(k)], more.other[static_cast<std::size_t>(k)]);
  return *this;
}

PartialCrossSections PartialCrossSections::scaled(double factor) const {
  PartialCrossSections out = *this;
  out.total *= factor;
  out.elastic *= factor;
  out.fission *= factor;
  out.capture *= factor;
  out.competitive *= factor;
  for (int k = 0; k < others; ++k) out.other[static_cast<std::size_t>(k)] *= factor;
  return out;
}

}  // namespace xslibgen::physics
