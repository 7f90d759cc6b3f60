#pragma once

#include <cstring>
#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "report/words.h"

// What ketrim-cli takes from where it runs.
struct Surroundings {
    bool colourByDefault = false;  // what --color=auto means here
    Language language = Language::English;
    // The system's words for an error number: the program's own loads the
    // locale for them, so that they come in its language.
    std::string (*systemReason)(int error) = [](int error) { return std::string(std::strerror(error)); };
    // The file of the party kept between runs; empty where no place is known.
    std::string keptParty;
    // Sends what follows on standard output through the pager, where there is one.
    void (*startPager)() = nullptr;
};

// The pager an answer goes through: PAGER, or less -FRX where it is unset;
// none where PAGER is empty or cat, nor where the answer goes to no terminal.
std::string pagerCommand(bool terminal, const char* pager);

// $XDG_CONFIG_HOME/ketrim/party, or ~/.config/ketrim/party where that is not
// set to an absolute path; empty without either.
std::string keptPartyPath(const char* configHome, const char* home);

// What the environment says of the language, as gettext reads it: LANGUAGE
// (a list, first preference first) unless the locale is C or POSIX; the
// locale from the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty; and the locale's character set.
struct LocaleSettings {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* codeset;  // as nl_langinfo(CODESET) gives it; null where the locale is not installed
};

// Japanese where the settings ask for ja (ja, ja_JP and their variants) and
// the terminal takes UTF-8; English otherwise.
Language languageOfLocale(const LocaleSettings& settings);

// Whether --color=auto colours: for a person at a terminal that can show it,
// never for a pipe or a file, never against a NO_COLOR that is set and not empty.
bool colourByDefault(bool terminal, const char* term, const char* noColor);

// ketrim-cli with its arguments (the program's name left out): reads a party
// from `in` when asked to, writes its answer to `out`, complaints to `err`,
// and returns the exit status: 0 answered, 1 bad input (a name that fits no
// demon or several, a party file that cannot be read), 2 wrong usage
// (also text that is not UTF-8).
int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                   const Surroundings& surroundings);
