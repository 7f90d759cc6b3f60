#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

// The system's words for an error, in the locale's language and character
// set; numbers stay as C writes them. The locale is loaded for these words
// and the question below only: at every start it would take a tenth of a
// short run.
std::string localisedReason(int error) {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    return std::strerror(error);
}

// The character set matters only where it alone keeps the answer from being
// Japanese, and only then is the locale loaded to learn it.
Language languageHere() {
    LocaleSettings settings{std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"), "UTF-8"};
    if (languageOfLocale(settings) == Language::English) return Language::English;
    settings.codeset = std::setlocale(LC_CTYPE, "") != nullptr ? ::nl_langinfo(CODESET) : nullptr;
    return languageOfLocale(settings);
}

// The pager's process, once started.
pid_t pagerProcess = -1;

// As git's pager: standard output becomes the pipe to it.
void startPager() {
    const std::string command = pagerCommand(::isatty(STDOUT_FILENO) == 1, std::getenv("PAGER"));
    int ends[2];
    if (command.empty() || ::pipe(ends) != 0) return;
    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    if (child < 0) return;
    // A reader who quits the pager before the end has had enough: no error.
    std::signal(SIGPIPE, SIG_IGN);
    pagerProcess = child;
}

// The answer ends where the pager ends.
void waitForPager() {
    if (pagerProcess < 0) return;
    ::close(STDOUT_FILENO);
    int status = 0;
    while (::waitpid(pagerProcess, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Answers are megabytes: written in large pieces, not stdio's 4 KiB.
    std::ios::sync_with_stdio(false);
    static char outputBuffer[1 << 16];
    std::cout.rdbuf()->pubsetbuf(outputBuffer, sizeof outputBuffer);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Surroundings surroundings{
        colourByDefault(::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"), std::getenv("NO_COLOR")),
        languageHere(),
        localisedReason,
        keptPartyPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        startPager,
    };
    // The first failed write leaves its reason here; successful calls leave it be.
    errno = 0;
    const int status = runCommandLine(args, std::cin, std::cout, std::cerr, surroundings);
    std::cout.flush();
    const bool readerQuit = pagerProcess >= 0 && errno == EPIPE;
    waitForPager();
    if (!std::cout && !readerQuit) {
        const Words words(surroundings.language);
        const std::string reason = errno != 0 ? localisedReason(errno) : words("unknown error", "原因不明");
        std::cerr << words("ketrim-cli: cannot write the answer to standard output: {0}\n", "ketrim-cli: 結果を標準出力に出力できません: {0}\n",
                           {reason});
        return 1;
    }
    return status;
}
