#pragma once

namespace glimmertail::bench {

// What this process has used so far, for the whole-program figures.

// CPU time, user and system, in seconds.
double CpuSeconds();
// A steady clock's reading in seconds, to set against the CPU time.
double WallSeconds();
// The most memory the process has held resident, in MiB, or NaN if unknown.
double PeakResidentMiB();

}  // namespace glimmertail::bench
