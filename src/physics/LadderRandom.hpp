#pragma once
// The random numbers of the resonance ladders: xoshiro256** seeded through splitmix64, with
// its own transforms to the distributions the ladders need, so that a seed gives the same
// ladders on every compiler and library (the standard library's distributions are not
// specified to the bit).

#include <cmath>
#include <cstdint>
#include <numbers>

namespace xslibgen::physics {

class LadderRandom {
 public:
  explicit LadderRandom(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
      seed += 0x9e3779b97f4a7c15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      word = z ^ (z >> 31);
    }
  }

  std::uint64_t next() {
    const std::uint64_t result = rotate(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotate(state_[3], 45);
    return result;
  }
  // Uniform in (0, 1), never 0 or 1: the top 53 bits and a half.
  double uniform() { return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53; }
  // A standard normal pair's first member, by Box and Muller (the second kept for the next call).
  double normal() {
    if (haveSpare_) {
      haveSpare_ = false;
      return spare_;
    }
    const double radius = std::sqrt(-2 * std::log(uniform()));
    const double angle = 2 * std::numbers::pi * uniform();
    spare_ = radius * std::sin(angle);
    haveSpare_ = true;
    return radius * std::cos(angle);
  }
  // A chi-square of `degrees` (1 to 4) over its degrees: mean 1, variance 2 / degrees.
  double chiSquareOverDegrees(int degrees) {
    switch (degrees) {
      case 1: {
        const double z = normal();
        return z * z;
      }
      case 2: return -std::log(uniform());
      case 3: {
        const double z = normal();
        return (z * z - 2 * std::log(uniform())) / 3;
      }
      default: return -std::log(uniform() * uniform()) / 2;
    }
  }
  // A spacing of the Wigner distribution of mean 1: p(x) = pi x / 2 exp(-pi x^2 / 4).
  double wignerSpacing() { return std::sqrt(-4 / std::numbers::pi * std::log(uniform())); }

 private:
  static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t state_[4]{};
  double spare_ = 0;
  bool haveSpare_ = false;
};

}  // namespace xslibgen::physics
