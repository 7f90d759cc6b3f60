#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The languages answers are given in.
enum class Language { English, Japanese };

// Every text an answer shows, given in both languages where it is used.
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
