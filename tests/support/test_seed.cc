/*
 * Chooses a randomised test's seed and reports it before the test uses it.
 */
#include "tests/support/test_seed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

unsigned test_seed() {
  const char* given = std::getenv("VENNORK_TEST_SEED");
  const unsigned seed =
      given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::printf("seed %u: VENNORK_TEST_SEED=%u replays this run\n", seed, seed);
  // Flushed at once so that the line is not lost if the test crashes.
  std::fflush(stdout);
  testing::Test::RecordProperty("seed", std::to_string(seed));
  return seed;
}
