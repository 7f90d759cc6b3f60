#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The language ketrim-cli speaks, from the locale: Japanese where it is
// Japanese, English otherwise.
enum class Language { English, Japanese };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, as for every POSIX program's messages.
Language languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Every text ketrim-cli shows, given in both languages where it is used.
class Words {
public:
    explicit Words(Language language) : m_language(language) {}

    Language language() const { return m_language; }

    // The text in this language, with {0}, {1}, ... replaced by the arguments.
    std::string operator()(std::string_view english, std::string_view japanese,
                           std::initializer_list<std::string_view> arguments = {}) const;

private:
    Language m_language;
};
