/*
 * Reads figures about a running process from its text files under /proc and condenses samples of
 * them for the benches. The process readers keep nothing between calls: ticks and context switches
 * are running totals, so a caller reads them before and after a stretch and subtracts. The
 * remaining functions sort out the command line and turn a vector of samples into percentiles and
 * a printable summary.
 */
#include "bench/game/measured_process.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/desktop/game_under_test.h"

// Gives -1 when the file cannot be read or has no VmHWM field, as for a process already gone.
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

std::vector<std::pair<std::string, long>> resident_kb_by_mapping(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  std::map<std::string, long> totals;
  std::string line;
  std::string mapping;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    // The Rss line belongs to the last header line read, so mapping must survive from one line to
    // the next. Mappings with the same path add up to one total.
    if (first == "Rss:") {
      long kb = 0;
      fields >> kb;
      totals[mapping] += kb;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      // A mapping's first line: range, permissions, offset, device, inode, path.
      std::string skipped, path;
      fields >> skipped >> skipped >> skipped >> skipped;
      std::getline(fields >> std::ws, path);
      if (path.empty()) path = "[anonymous]";
      // System V segments carry their key in the name; one label puts them all in a single total.
      if (path.rfind("/SYSV", 0) == 0) path = "[shared memory]";
      mapping = path;
    }
  }
  std::vector<std::pair<std::string, long>> sorted(totals.begin(), totals.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

long processor_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The fields after the command name, which is in parentheses and may hold
  // spaces: state is field 3, utime 14 and stime 15.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = -1;
  long stime = -1;
  // Counting starts at 3 because the line was cut just past the parenthesis and the space after
  // it.
  for (int number = 3; fields >> field && number <= 15; ++number) {
    if (number == 14) utime = std::atol(field.c_str());
    if (number == 15) stime = std::atol(field.c_str());
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// Sums over the threads alive at the moment of the call, since each task has its own counters. A
// directory that cannot be opened gives 0, not -1.
long context_switches(pid_t pid) {
  long total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    std::string field;
    while (status >> field) {
      if (field == "voluntary_ctxt_switches:" || field == "nonvoluntary_ctxt_switches:") {
        long count = 0;
        status >> count;
        total += count;
      }
    }
  }
  return total;
}

std::string load_average() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  return "load average " + one + ", " + five + ", " + fifteen + " on " +
         std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores";
}

// Nearest rank, without interpolation: of 5 samples, share 0.5 gives ceil(2.5) = 3, the third
// smallest. Share 0 gives rank 0, which the clamp raises to 1, the minimum. The samples must not
// be empty.
double percentile(std::vector<double> samples, double share) {
  std::sort(samples.begin(), samples.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * samples.size()));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

std::string measured_game(int argc, char** argv, std::vector<std::string>* rest) {
  std::string game = game_under_test::game_executable();
  for (int i = 1; i < argc; ++i) {
    // A --game with nothing after it falls through to rest like any other argument.
    if (std::string(argv[i]) == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else {
      rest->emplace_back(argv[i]);
    }
  }
  return game;
}

std::string median_and_spread(const std::vector<double>& samples, int decimals) {
  char text[160];
  std::snprintf(text, sizeof text, "%.*f (quartiles %.*f–%.*f, range %.*f–%.*f)", decimals,
                percentile(samples, 0.5), decimals, percentile(samples, 0.25), decimals,
                percentile(samples, 0.75), decimals, percentile(samples, 0), decimals,
                percentile(samples, 1));
  return text;
}
