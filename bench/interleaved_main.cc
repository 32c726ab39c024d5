// The main of the micro-benchmarks: unless told otherwise on the command
// line, each benchmark runs in 10 repetitions interleaved at random with the
// others' and reports their median with its spread (the standard deviation
// and its share of the mean); the library prints the load average above.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> defaults = {"--benchmark_repetitions=10",
                                       "--benchmark_enable_random_interleaving=true",
                                       "--benchmark_report_aggregates_only=true"};
  std::vector<char*> arguments(argv, argv + argc);
  // Given flags come after the defaults, so they win.
  arguments.insert(arguments.begin() + 1,
                   {defaults[0].data(), defaults[1].data(), defaults[2].data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
