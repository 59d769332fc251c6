#pragma once
// The light charged particles p, d, t, He-3 and alpha a reaction emits, by its MT number as
// ENDF-6 defines the reactions.

#include <array>
#include <cstdint>

namespace xslibgen::physics {

// The numbers of p, d, t, He-3 and alpha emitted by reaction mt.
std::array<int, 5> lightParticles(std::int32_t mt);

}  // namespace xslibgen::physics
