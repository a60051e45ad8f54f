#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace glimmertail::bench {

// Shows Google Benchmark's usual table on stderr and keeps each benchmark's median time and
// counters, so the figures can be worked out once everything has run.
class RunRecorder final : public benchmark::ConsoleReporter {
  public:
    RunRecorder();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Median CPU time per iteration in nanoseconds, or NaN if the benchmark did not run. CPU time,
    // not wall time: other builds share this machine and preempt us.
    double MedianCpuNanoseconds(const std::string& name) const;
    // A counter of the benchmark's (only, or median) run, or NaN.
    double Counter(const std::string& name, const std::string& counter) const;

  private:
    struct Result {
        double nanoseconds = 0;
        benchmark::UserCounters counters;
    };
    std::map<std::string, Result> results_;
};

}  // namespace glimmertail::bench
