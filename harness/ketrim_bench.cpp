// Figures of the running program, printed: the time from a click to the
// filled list for the largest lists, start-up to the visible window against a
// bare dialog, the executable's size and the process's peak memory.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

double nowMs() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// Median milliseconds of `action`, each run after `prepare`.
double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& action) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const double start = nowMs();
        action();
        samples.push_back(nowMs() - start);
    }
    return median(samples);
}

double startupMs(const wchar_t* program, const wchar_t* caption, int runs) {
    return medianMs(runs, [] {}, [&] { KetrimProcess started(program, caption); });
}

}  // namespace

int main() {
    const int runs = 30;
    KetrimProcess program;

    // 屍鬼 (33), LV44コスモゾンビ, 3身解析: the longest race-combination list, 249 rows.
    program.pickCombo(IDC_TARGET_RACE, 33);
    const double analyseMs = medianMs(
        runs, [&] { program.pickCombo(IDC_TARGET_DEMON, 0); }, [&] { program.click(IDC_ANALYSE_THREE); });
    const std::size_t raceRows = program.rows(IDC_RACE_COMBOS).size();

    // 大天使 (17), LV62サンダルフォン, 3身解析, row 13: the largest expansion.
    program.pickCombo(IDC_TARGET_RACE, 17);
    program.pickCombo(IDC_TARGET_DEMON, 3);
    program.click(IDC_ANALYSE_THREE);
    const double expandMs = medianMs(
        runs, [&] { program.pickList(IDC_RACE_COMBOS, 0); }, [&] { program.pickList(IDC_RACE_COMBOS, 13); });
    const std::size_t demonRows = program.rows(IDC_DEMON_COMBOS).size();

    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(program.process(), &memory, sizeof memory);

    const double ketrimStartMs = startupMs(L"ketrim.exe", L"KETRIM", 10);
    const double bareStartMs = startupMs(L"bare_dialog.exe", L"bare", 10);

    WIN32_FILE_ATTRIBUTE_DATA file{};
    ::GetFileAttributesExW(programPath().c_str(), GetFileExInfoStandard, &file);

    std::printf("click to filled list, 3身解析 of 屍鬼 (%zu rows): %.2f ms median of %d\n", raceRows, analyseMs, runs);
    std::printf("click to filled list, largest expansion (%zu rows): %.2f ms median of %d\n", demonRows, expandMs, runs);
    std::printf("start-up to visible window: %.1f ms, bare dialog %.1f ms, ratio %.2f (median of 10)\n", ketrimStartMs,
                bareStartMs, ketrimStartMs / bareStartMs);
    std::printf("ketrim.exe size: %lu bytes\n", file.nFileSizeLow);
    std::printf("peak working set: %.1f MiB\n", static_cast<double>(memory.PeakWorkingSetSize) / (1024 * 1024));
    return 0;
}
