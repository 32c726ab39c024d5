// What the whole-game benchmarks read of a process from outside, and how
// they sum up their samples.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// VmHWM, the peak resident memory, in kB; -1 when it cannot be read.
long peak_resident_kb(pid_t pid);

// Where the resident memory lies now: kB for each mapped file, the heap,
// anonymous memory and shared memory segments, the largest first.
std::vector<std::pair<std::string, long>> resident_kb_by_mapping(pid_t pid);

// utime + stime, in clock ticks; -1 when it cannot be read.
long processor_ticks(pid_t pid);

// Context switches, voluntary and not, of all the process's threads alive now.
long context_switches(pid_t pid);

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg
// gives them: the figures beside them say how busy it was.
std::string load_average();

// The value below which that share of the samples lies (0.5 the median,
// 0.99 the 99th percentile); the samples must not be empty.
double percentile(std::vector<double> samples, double share);

// The median with its spread, the quartiles and the extremes, for a line of
// figures: "29.8 (quartiles 29.1–30.4, range 28.7–33.0)".
std::string median_and_spread(const std::vector<double>& samples, int decimals);

// The game a benchmark measures: the one given after --game among the
// arguments (an older build, to compare with), or this build's own. The
// arguments left are returned without it.
std::string measured_game(int argc, char** argv, std::vector<std::string>* rest);
