#pragma once

#include <string>
#include <string_view>

// Where an answer's text goes: the standard output of the command line, or a
// string for the page, which has no streams.
class TextSink {
public:
    virtual void write(std::string_view text) = 0;

protected:
    ~TextSink() = default;
};

class StringSink final : public TextSink {
public:
    void write(std::string_view text) override { m_text.append(text); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};
