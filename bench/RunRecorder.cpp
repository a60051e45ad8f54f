/*
 * Collects Google Benchmark results as they are reported: the usual table still goes out on
 * stderr, while the CPU time of each kept run, in nanoseconds, and its counters are stored by run
 * name. Lookups made after everything has run give NaN for names or counters that were never
 * stored.
 */
#include "bench/RunRecorder.h"

#include <iostream>
#include <limits>

namespace glimmertail::bench {
namespace {

// Scales a figure from the benchmark's own unit to nanoseconds, e.g. 2.5 in kMicrosecond gives
// 2500; an unlisted unit passes through unscaled.
double ToNanoseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return value;
        case benchmark::kMicrosecond:
            return value * 1e3;
        case benchmark::kMillisecond:
            return value * 1e6;
        case benchmark::kSecond:
            return value * 1e9;
    }
    return value;
}

constexpr double NotMeasured = std::numeric_limits<double>::quiet_NaN();

}  // namespace

RunRecorder::RunRecorder() {
    // stdout carries only the figure lines.
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
}

void RunRecorder::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // A single run stands for itself; of repeated runs only the median counts.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) {
            continue;
        }
        // A later run with the same name replaces the earlier entry; GetAdjustedCPUTime gives the
        // time per iteration in run.time_unit.
        results_[run.run_name.str()] = {ToNanoseconds(run.GetAdjustedCPUTime(), run.time_unit),
                                        run.counters};
    }
}

double RunRecorder::MedianCpuNanoseconds(const std::string& name) const {
    const auto found = results_.find(name);
    return found == results_.end() ? NotMeasured : found->second.nanoseconds;
}

double RunRecorder::Counter(const std::string& name, const std::string& counter) const {
    const auto found = results_.find(name);
    if (found == results_.end()) {
        return NotMeasured;
    }
    const auto value = found->second.counters.find(counter);
    return value == found->second.counters.end() ? NotMeasured : value->second.value;
}

}  // namespace glimmertail::bench
