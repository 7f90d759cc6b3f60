#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The languages answers are given in.
enum class Language { English, Japanese };

// How typed text echoed in a message is marked: a terminal shows it quoted;
// a page also isolates it, so that it can put it in an element of its own.
enum class Echoes { Quoted, QuotedAndIsolated };

// Every text an answer shows, given in both languages where it is used.
class Words {
public:
    explicit Words(Language language, Echoes echoes = Echoes::Quoted) : m_language(language), m_echoes(echoes) {}

    Language language() const { return m_language; }
    Echoes echoes() const { return m_echoes; }

    // The text in this language, with {0}, {1}, ... replaced by the arguments.
    std::string operator()(std::string_view english, std::string_view japanese,
                           std::initializer_list<std::string_view> arguments = {}) const;

private:
    Language m_language;
    Echoes m_echoes;
};
