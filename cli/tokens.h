#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

// The words of a command line read as options, their values and operands:
// the one reading that parsing and completion share.
struct Token {
    enum class Kind {
        Operand,
        Option,         // a row of the table, or an unknown option (`option` null)
        EndOfOptions,   // --: every later word is an operand
    };
    Kind kind = Kind::Operand;
    std::size_t first = 0;  // the word it starts at
    std::size_t last = 0;   // the word it ends at
    std::string_view name;  // an option as typed, before any '='
    const OptionSpec* option = nullptr;
    std::vector<std::string_view> values;
    bool valueInWord = false;   // --with=NAME
    bool missingValue = false;  // a value-taking option at the end or before another option
};

// A word that stands for an option where an operand could be.
bool looksLikeOption(std::string_view word);

// An option's value is the next word unless that word is an option itself;
// --have and --keep take every name up to the next option. A number's value
// may start with '-' (--max-level -1), so that its message can say why.
std::vector<Token> tokenize(std::span<const std::string> words);
