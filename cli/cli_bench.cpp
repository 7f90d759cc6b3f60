// ketrim-cli's largest answer against cat of the same bytes from a file, as
// whole processes taken in turns, written to a file and through a pipe: the
// cost of answering beyond printing. Every process runs on one CPU, so that
// neither gains from another core.
//   cli_bench KETRIM_CLI SCRATCH_DIR
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the command with its standard output into the file `output`, or
// through a pipe read here when `output` is empty; milliseconds taken.
double run(const std::vector<std::string>& command, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (output.empty()) {
        if (::pipe(pipeEnds) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    if (output.empty()) {
        ::close(pipeEnds[1]);
        static char drained[1 << 16];
        while (::read(pipeEnds[0], drained, sizeof drained) > 0) {
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double taken = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cli_bench: %s failed\n", argv[0]);
        std::exit(1);
    }
    return taken;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

std::size_t sizeOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(file.tellg());
}

void measure(const char* line, const std::string& cli, std::vector<std::string> query, const std::string& scratch) {
    const std::string answer = scratch + "/answer";
    const std::string copy = scratch + "/copy";
    query.insert(query.begin(), cli);
    run(query, answer);
    constexpr int kRuns = 31;
    for (const bool pipe : {false, true}) {
        const std::string to = pipe ? std::string() : copy;
        std::vector<double> ketrim;
        std::vector<double> yardstick;
        for (int k = 0; k < kRuns; ++k) {
            ketrim.push_back(run(query, to));
            yardstick.push_back(run({"cat", answer}, to));
        }
        const double ketrimMs = median(ketrim);
        const double catMs = median(yardstick);
        std::printf("%s, %s: %.2f ms against %.2f ms, ratio %.2f\n", line, pipe ? "through a pipe" : "to a file", ketrimMs, catMs,
                    ketrimMs / catMs);
    }
    std::printf("  recipes コスモゾンビ --three%s, %zu bytes, medians of %d runs each, on one CPU\n",
                query.back() == "--json" ? " --json" : "", sizeOf(answer), kRuns);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cli_bench KETRIM_CLI SCRATCH_DIR\n");
        return 2;
    }
    // On the first CPU this process may use, with every child it starts.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        int first = 0;
        while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed)) ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    measure("cli recipes text", argv[1], {"recipes", "コスモゾンビ", "--three"}, argv[2]);
    measure("cli recipes json", argv[1], {"recipes", "コスモゾンビ", "--three", "--json"}, argv[2]);
    return 0;
}
