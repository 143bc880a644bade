/*
 * Keeps one std::mt19937 for the whole program and draws bounded integers from it.
 */
#include "platform/program/random.h"

#include <random>
#include <utility>

namespace platform {
namespace {

std::mt19937& generator() {
    static std::mt19937 g;
    return g;
}

}  // namespace

void seedRandom(uint32_t seed) { generator().seed(seed); }

int randInt(int lo, int hi) {
    // For example, randInt(6, 1) draws from 1 to 6.
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(generator());
}

}  // namespace platform
