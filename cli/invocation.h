#pragma once

#include <optional>
#include <string>
#include <vector>

struct OptionSpec;

// A command line once its words are read: what each option row stores, and
// the command with its operands.
struct Invocation {
    std::vector<std::string> words;  // the command, then its operands
    bool help = false;
    bool version = false;
    bool json = false;
    bool noPager = false;
    std::string colour;
    bool two = false;
    bool three = false;
    std::optional<int> maxLevel;
    std::vector<std::string> with;
    std::vector<std::string> without;
    std::optional<std::vector<std::string>> have;
    std::vector<std::string> haveFiles;
    bool haveParty = false;
    std::string sort;
    std::optional<int> limit;
    std::optional<int> missing;
    std::optional<int> fromLevel;
    std::optional<int> toLevel;
    std::string name;
    bool all = false;
    std::optional<int> level;
    int maxFusions = 0;
    int plans = 0;
    std::vector<std::string> partyFiles;
    std::vector<std::string> keep;
    std::vector<const OptionSpec*> given;  // every option, in the order given
};
