// The seed of a randomised test, so that a failure replays: the test
// runner's VENNORK_TEST_SEED when it is set (the game reads no environment),
// a fresh one otherwise. Printed either way, and recorded in the test's
// results.
#pragma once

unsigned test_seed();
