#pragma once
// Random numbers: one generator for the whole program, seeded once at start-up from the clock.
#include <cstdint>

namespace platform {

void seedRandom(uint32_t seed);
// An integer drawn uniformly from lo to hi, both included (the bounds may come in either order).
int randInt(int lo, int hi);

}  // namespace platform
