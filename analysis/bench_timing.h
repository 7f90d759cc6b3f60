#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// What the native benchmarks time with: wall time of one piece of work, and
// the median of runs taken in turns with a yardstick.

template <class Work>
double milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}
