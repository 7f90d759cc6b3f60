// Figures of the running program, each printed beside a yardstick measured
// in the same run, taken in turns with it:
//   analysis list    click on 3身解析 to filled list (屍鬼, 249 rows), against a
//                    bare list box filled with the same rows
//   expansion list   pick of row 13 to filled list (大天使, LV62サンダルフォン,
//                    3身解析: 595 rows), against the same bare list box and rows
//   start-up         process start to visible, filled window, against a bare
//                    dialog of ketrim's own template and resources
//   peak working set after start-up, against the same bare dialog's
// then the executable's size by section.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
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

struct Pair {
    double ketrim;
    double yardstick;
};

// Medians of the two, measured in turns, each once both programs have
// painted what came before.
Pair inTurns(int runs, const std::vector<const KetrimProcess*>& programs, const std::function<double()>& ketrim,
             const std::function<double()>& yardstick) {
    auto settle = [&] {
        for (const KetrimProcess* program : programs) program->settle();
    };
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < runs; ++run) {
        settle();
        ours.push_back(ketrim());
        settle();
        theirs.push_back(yardstick());
    }
    return {median(ours), median(theirs)};
}

double timedMs(const std::function<void()>& action) {
    const double start = nowMs();
    action();
    return nowMs() - start;
}

void printFigure(const char* prefix, Pair pair, const char* unit) {
    std::printf("%s: %.2f %s against %.2f %s, ratio %.2f\n", prefix, pair.ketrim, unit, pair.yardstick, unit,
                pair.ketrim / pair.yardstick);
}

struct StartUp {
    double ms;
    double peakMiB;
};

StartUp startUp(const wchar_t* program) {
    // The process before has ended; let the platform finish tidying after it.
    ::Sleep(200);
    const double start = nowMs();
    KetrimProcess started(program, L"KETRIM");
    const double ms = nowMs() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(started.process(), &memory, sizeof memory);
    return {ms, static_cast<double>(memory.PeakWorkingSetSize) / (1024 * 1024)};
}

// "ketrim.exe: 469,504 bytes: .text 340,480, ...", from the file's section table.
void printSections(const std::wstring& path) {
    std::vector<char> image;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char chunk[65536];
        for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;) image.insert(image.end(), chunk, chunk + read);
        std::fclose(file);
    }
    auto withCommas = [](std::size_t value) {
        const std::string digits = std::to_string(value);
        std::string grouped;
        for (std::size_t at = 0; at < digits.size(); ++at) {
            if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
            grouped += digits[at];
        }
        return grouped;
    };
    std::printf("ketrim.exe: %s bytes", withCommas(image.size()).c_str());
    if (image.size() >= sizeof(IMAGE_DOS_HEADER)) {
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
        const auto* section = IMAGE_FIRST_SECTION(nt);
        for (WORD k = 0; k < nt->FileHeader.NumberOfSections; ++k, ++section) {
            const std::string name(reinterpret_cast<const char*>(section->Name), strnlen(reinterpret_cast<const char*>(section->Name), 8));
            std::printf("%s %s %s", k == 0 ? ":" : ",", name.c_str(), withCommas(section->SizeOfRawData).c_str());
        }
    }
    std::printf("\n");
}

}  // namespace

int main() {
    const int runs = 30;

    KetrimProcess program;
    // 屍鬼 (33), LV44コスモゾンビ, 3身解析: the longest race-combination list.
    program.pickCombo(IDC_TARGET_RACE, 33);
    program.pickCombo(IDC_TARGET_DEMON, 0);
    KetrimProcess raceList(L"bare_list.exe", L"bare list", L"analysis");
    printFigure("analysis list",
                inTurns(runs, {&program, &raceList}, [&] { return timedMs([&] { program.click(IDC_ANALYSE_THREE); }); },
                        [&] { return timedMs([&] { raceList.click(100); }); }),
                "ms");

    // 大天使 (17), LV62サンダルフォン, 3身解析, row 13: the largest expansion.
    program.pickCombo(IDC_TARGET_RACE, 17);
    program.pickCombo(IDC_TARGET_DEMON, 3);
    program.click(IDC_ANALYSE_THREE);
    KetrimProcess demonList(L"bare_list.exe", L"bare list", L"expansion");
    // From the list's notice of the pick: the list's own redrawing of its
    // selection, before that, is the platform's and the same in any program.
    HWND raceCombos = program.control(IDC_RACE_COMBOS);
    printFigure("expansion list",
                inTurns(runs, {&program, &demonList},
                        [&] {
                            program.pickList(IDC_RACE_COMBOS, 0);
                            send(raceCombos, LB_SETCURSEL, 13);
                            program.settle();
                            return timedMs([&] {
                                send(program.window(), WM_COMMAND, MAKEWPARAM(IDC_RACE_COMBOS, LBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(raceCombos));
                            });
                        },
                        [&] {
                            demonList.click(102);
                            demonList.settle();
                            return timedMs([&] { demonList.click(100); });
                        }),
                "ms");

    std::vector<StartUp> ours;
    std::vector<StartUp> theirs;
    for (int run = 0; run < 21; ++run) {
        ours.push_back(startUp(L"ketrim.exe"));
        theirs.push_back(startUp(L"bare_startup.exe"));
    }
    auto medianOf = [](const std::vector<StartUp>& runs, double StartUp::*figure) {
        std::vector<double> values;
        for (const StartUp& run : runs) values.push_back(run.*figure);
        return median(values);
    };
    printFigure("start-up", {medianOf(ours, &StartUp::ms), medianOf(theirs, &StartUp::ms)}, "ms");
    printFigure("peak working set", {medianOf(ours, &StartUp::peakMiB), medianOf(theirs, &StartUp::peakMiB)}, "MiB");
    printSections(programPath());
    return 0;
}
