#include "cli/completion.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/tokens.h"
#include "data/race_readings.h"
#include "data/roster.h"
#include "names/utf8.h"

namespace {

struct Candidate {
    std::string text;
    std::string description;
};

// A choice of several values is written --color=WHEN, as one word.
bool takesItsValueInTheWord(const OptionSpec& option) {
    return option.value == OptionValue::Choice && option.choices.find(' ') != std::string_view::npos;
}

// A description on one line: English lines joined by a space, Japanese ones run on.
std::string oneLine(std::string_view text, Language language) {
    std::string line;
    for (const char c : text)
        if (c != '\n') line += c;
        else if (language == Language::English) line += ' ';
    return line;
}

// The options that may follow: the command's own and everyone's, each
// given once unless it repeats.
void addOptions(std::vector<Candidate>& candidates, const CommandSpec* command, const std::vector<const OptionSpec*>& given,
                Language language) {
    for (const OptionSpec& option : kOptions) {
        if (!option.command.empty() && (command == nullptr || option.command != command->name)) continue;
        if (!option.repeats && std::ranges::find(given, &option) != given.end()) continue;
        candidates.push_back({std::string(option.name) + (takesItsValueInTheWord(option) ? "=" : ""),
                              oneLine(language == Language::Japanese ? option.helpJapanese : option.helpEnglish, language)});
    }
}

void addChoices(std::vector<Candidate>& candidates, const OptionSpec& option) {
    for (std::string_view rest = option.choices; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        candidates.push_back({std::string(rest.substr(0, space)), {}});
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
}

void addDemons(std::vector<Candidate>& candidates, std::string_view typed) {
    for (const DemonId demon : allDemons()) candidates.push_back({std::string(nameOf(demon)), {}});
    // Labels where the word starts like one.
    if (matchingForm(typed).starts_with(U"lv"))
        for (const DemonId demon : allDemons()) candidates.push_back({std::string(labelOf(demon)), {}});
}

void addRaces(std::vector<Candidate>& candidates, std::string_view typed) {
    for (RaceId race = 0; race < kRaceEnd; ++race) candidates.push_back({RaceNames[race], {}});
    if (!typed.empty())
        for (RaceId race = 0; race < kRaceEnd; ++race) candidates.push_back({RaceReadings[race], {}});
}

// The candidate with its start spelled as typed, where the two compare alike
// ("ジャック・" and ジャックランタン give ジャック・ランタン).
std::string spelledAsTyped(const std::string& candidate, std::string_view typed) {
    const std::u32string form = matchingForm(typed);
    const std::u32string points = codePointsOf(candidate);
    std::size_t alike = 0;
    for (std::size_t k = 1; k <= points.size(); ++k)
        if (matchingForm(utf8Of(points.substr(0, k))) == form) alike = k;
    return std::string(typed) + utf8Of(std::u32string_view(points).substr(alike));
}

std::size_t commonStart(const std::vector<Candidate>& candidates) {
    std::u32string common = codePointsOf(candidates.front().text);
    for (const Candidate& candidate : candidates) {
        const std::u32string points = codePointsOf(candidate.text);
        common.resize(static_cast<std::size_t>(std::ranges::mismatch(common, points).in1 - common.begin()));
    }
    return common.size();
}

// What fits the typed text: the candidates that start with it as typed, else
// those that start like it as names compare (とー fits トール). A shell
// replaces the word by what the candidates share, which must keep all that
// was typed: where they share less, each is spelled from the typed text on.
std::vector<Candidate> fitting(const std::vector<Candidate>& candidates, std::string_view typed) {
    std::vector<Candidate> literal;
    for (const Candidate& candidate : candidates)
        if (candidate.text.starts_with(typed) && std::ranges::find(literal, candidate.text, &Candidate::text) == literal.end())
            literal.push_back(candidate);
    if (!literal.empty()) return literal;
    const std::u32string form = matchingForm(typed);
    if (form.empty()) return {};
    std::vector<Candidate> alike;
    for (const Candidate& candidate : candidates)
        if (matchingForm(candidate.text).starts_with(form) && std::ranges::find(alike, candidate.text, &Candidate::text) == alike.end())
            alike.push_back(candidate);
    if (alike.size() > 1 && commonStart(alike) < codePointsOf(typed).size())
        for (Candidate& candidate : alike) candidate.text = spelledAsTyped(candidate.text, typed);
    return alike;
}

}  // namespace

void writeCompletions(std::ostream& out, std::span<const std::string> typed, Language language) {
    std::vector<std::string> words(typed.begin(), typed.end());
    if (words.empty()) words.emplace_back();
    const std::size_t current = words.size() - 1;
    const std::string& word = words.back();
    const std::vector<Token> tokens = tokenize(words);
    const Token& completing = tokens.back();

    // What comes before the word being completed, read as the parser reads it.
    const CommandSpec* command = nullptr;
    bool commandSeen = false;
    bool operandsOnly = false;
    std::size_t operands = 0;
    std::vector<const OptionSpec*> given;
    for (const Token& token : tokens) {
        if (&token == &completing) break;
        if (token.kind == Token::Kind::EndOfOptions) operandsOnly = true;
        else if (token.kind == Token::Kind::Option && token.option != nullptr) given.push_back(token.option);
        else if (token.kind == Token::Kind::Operand && !commandSeen) {
            commandSeen = true;
            command = commandNamed(token.name);
        } else if (token.kind == Token::Kind::Operand) {
            ++operands;
        }
    }
    // No command of ours: nothing to offer.
    if (commandSeen && command == nullptr) return;

    std::vector<Candidate> candidates;
    std::string prefix;  // what stays before the value in the word: --with=
    std::string_view value = word;
    const bool typingValue = completing.kind == Token::Kind::Option && completing.option != nullptr &&
                             completing.last == current && !completing.values.empty();
    if (typingValue) {
        if (completing.valueInWord) {
            prefix = word.substr(0, word.find('=') + 1);
            value = completing.values.back();
        }
        switch (completing.option->value) {
            case OptionValue::Choice: addChoices(candidates, *completing.option); break;
            case OptionValue::Name:
            case OptionValue::Names: addDemons(candidates, value); break;
            case OptionValue::File: out << kFileWanted << '\n'; return;
            case OptionValue::None:
            case OptionValue::Number: return;
        }
    } else if (!operandsOnly && word.starts_with("-")) {
        addOptions(candidates, command, given, language);
    } else if (!commandSeen) {
        for (const CommandSpec& known : kCommands) candidates.push_back({std::string(known.name), {}});
    } else if (operands >= command->mostOperands) {
        if (operandsOnly) return;
        // Every operand given: what may follow is an option.
        addOptions(candidates, command, given, language);
    } else if (command->operandsEnglish == "[RACE]") {
        addRaces(candidates, value);
    } else if (operands == 0 && !command->actions.empty()) {
        for (std::string_view rest = command->actions; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            candidates.push_back({std::string(rest.substr(0, space)), {}});
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
    } else {
        addDemons(candidates, value);
    }
    for (const Candidate& candidate : fitting(candidates, value)) {
        out << prefix << candidate.text;
        if (!candidate.description.empty()) out << '\t' << candidate.description;
        out << '\n';
    }
}
