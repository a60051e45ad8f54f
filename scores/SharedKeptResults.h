#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "scores/KeptResults.h"

namespace glimmertail {

// The kept-results file as the copies of the game share it. Copies add to it under a lock of its
// own beside it, so that none replaces what another kept, and a copy that cannot save its results
// can keep them even while another copy holds the score file's lock. A save claims what the file
// holds while it holds the score file's lock, so that exactly one copy enters each result, and
// drops them from the file only once they are saved: until then they stay kept.

// The lock file that keeping and claiming take turns on; it never holds data.
std::string KeptResultsLockPath(const std::string& keptPath);

// Adds kept's results after those the file at keptPath holds, and names kept's player as the last
// one. Throws IniWriteError naming the file when its lock cannot be had in `wait` or it cannot be
// written; it stays as it was then.
void AddKeptResults(const std::string& keptPath, const KeptResults& kept,
                    std::chrono::milliseconds wait);

// The results the file holds, for a save that holds the score file's lock to enter. None when
// there are none, or when they cannot be had now (the file's lock, or the file, out of reach):
// they stay for a later save. A file that is not there needs nothing of its folder.
std::vector<GameResult> ClaimKeptResults(const std::string& keptPath,
                                         std::chrono::milliseconds wait);

// For that save once it has written them, still under the score file's lock: drops the first
// `count` results from the file, which only keeping can have added to since the claim. False when
// they could not be dropped, and the file still holds them.
bool DropClaimedResults(const std::string& keptPath, std::size_t count,
                        std::chrono::milliseconds wait);

}  // namespace glimmertail
