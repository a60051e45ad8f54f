/*
 * Samples this process's own usage: user plus system CPU time from getrusage, a steady-clock
 * reading, and peak resident memory from /proc/self/status; the calls share no state.
 */
#include "bench/ProcessMeter.h"

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <string>

namespace glimmertail::bench {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind from position 0 matches only a line that begins with the key, and stod skips the
        // padding after it and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;  // the kernel counts in kB
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace glimmertail::bench
