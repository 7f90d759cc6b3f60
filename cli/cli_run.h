#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

// One run of the command line, as a test sees it.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun runCli(const std::vector<std::string>& args, bool colour = false, const std::string& input = "",
                     Language language = Language::English, const std::string& keptParty = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Surroundings surroundings;
    surroundings.colourByDefault = colour;
    surroundings.language = language;
    surroundings.keptParty = keptParty;
    const int status = runCommandLine(args, in, out, err, surroundings);
    return {status, out.str(), err.str()};
}

// The JSON answer of a run that must succeed quietly.
inline nlohmann::json jsonOf(const std::vector<std::string>& args, const std::string& input = "") {
    const CliRun run = runCli(args, false, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return nlohmann::json::parse(run.out);
}

// A path in the temporary folder that is this process's alone: the test
// programs of other builds and checkouts may run the same test at the same
// moment. Short, as a header shows it within 80 columns.
inline std::string testOwnPath(const std::string& stem) { return testing::TempDir() + "ketrim-" + stem + "-" + std::to_string(::getpid()); }
