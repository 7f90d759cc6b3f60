/*
 * Splits the words of a command line into tokens in one pass from left to right. A word with a
 * leading dash is looked up in the option table, and the kind of value found there decides how
 * many of the following words it takes. Names and values are views into the caller's strings,
 * which must outlive the tokens.
 */
#include "cli/tokens.h"

namespace {

// Where a value is due, only a word of two dashes or a short option is one.
bool endsTheValues(std::string_view word) {
    if (word.starts_with("--")) return true;
    for (const OptionSpec& option : kOptions)
        if (!option.shortName.empty() && word == option.shortName) return true;
    return false;
}

}  // namespace

// A lone "-" is too short, so it stays an operand.
bool looksLikeOption(std::string_view word) { return word.size() >= 2 && word[0] == '-'; }

std::vector<Token> tokenize(std::span<const std::string> words) {
    std::vector<Token> tokens;
    bool operandsOnly = false;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string_view word = words[at];
        Token token;
        token.first = token.last = at;
        if (operandsOnly || !looksLikeOption(word)) {
            token.name = word;
            tokens.push_back(token);
            continue;
        }
        if (word == "--") {
            token.kind = Token::Kind::EndOfOptions;
            operandsOnly = true;
            tokens.push_back(token);
            continue;
        }
        token.kind = Token::Kind::Option;
        const std::size_t equals = word.find('=');
        token.name = word.substr(0, equals);
        token.option = optionNamed(token.name);
        if (equals != std::string_view::npos) {
            token.valueInWord = true;
            // "--with=" gives one empty value, which does not count as missing.
            token.values.push_back(word.substr(equals + 1));
        } else if (token.option != nullptr && token.option->value != OptionValue::None) {
            if (at + 1 < words.size() && !endsTheValues(words[at + 1])) token.values.push_back(words[token.last = ++at]);
            else token.missingValue = true;
            // The first name only had to pass endsTheValues; a later one must not look like an
            // option at all, so "-x" ends the list.
            if (token.option->value == OptionValue::Names)
                while (!token.missingValue && at + 1 < words.size() && !looksLikeOption(words[at + 1]))
                    token.values.push_back(words[token.last = ++at]);
        }
        tokens.push_back(token);
    }
    return tokens;
}
