#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "report/text_sink.h"

// A JSON string made once and copied whole many times: the largest answers
// write tens of thousands of demon labels. `Size` bytes hold the quotes too.
template <std::size_t Size>
struct QuotedString {
    std::array<char, Size> bytes{};
    std::size_t length = 0;
};

// JSON written value by value, on one line: the writer puts in every comma,
// colon, quote and bracket. Put together in memory and handed to the sink in
// pieces, and the rest when the writer goes: the largest answers are
// megabytes of short strings.
// Strings go out as given, with '"', '\' and the bytes below 0x20 escaped;
// every other byte, valid UTF-8 or not, goes out as it is: typed text is
// checked where it is read.
class JsonWriter {
public:
    // How an array's elements are set apart: ", " as everywhere else, or ","
    // alone for the largest arrays of numbers.
    enum class Spacing { Spaced, Dense };

    explicit JsonWriter(TextSink& out) : m_out(out) {}
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray(Spacing spacing = Spacing::Spaced);
    JsonWriter& endArray();
    // The name of the object's next member, whose value comes next.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& number(std::int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // A string `quoted` made: copied as a field of its full size, which is
    // quicker than a length known only when the copy is made.
    template <std::size_t Size>
    JsonWriter& string(const QuotedString<Size>& quoted) {
        separate();
        if (m_used + Size > m_piece.size()) flush();
        std::copy_n(quoted.bytes.data(), Size, m_piece.data() + m_used);
        m_used += quoted.length;
        return *this;
    }

    // The end of a line after a whole value, for answers one a line.
    void endLine() { put('\n'); }

    // `text` as a JSON string in a field of `Size` bytes, cut if longer.
    template <std::size_t Size>
    static QuotedString<Size> quoted(std::string_view text);

private:
    struct Level {
        bool first = true;
        Spacing spacing = Spacing::Spaced;
    };

    // The comma before a value or key that follows another.
    void separate();
    void open(char bracket, Spacing spacing);
    void close(char bracket);
    void put(std::string_view text);
    void put(char c) {
        if (m_used == m_piece.size()) flush();
        m_piece[m_used++] = c;
    }
    void flush();

    TextSink& m_out;
    std::vector<Level> m_levels;
    // A key was written; its value needs no comma.
    bool m_afterKey = false;
    std::array<char, 1 << 16> m_piece;
    std::size_t m_used = 0;
};

// Made through a writer of its own, so that the quoting is the writer's.
template <std::size_t Size>
QuotedString<Size> JsonWriter::quoted(std::string_view text) {
    StringSink made;
    {
        JsonWriter json(made);
        json.string(text);
    }
    QuotedString<Size> result;
    result.length = std::min(made.text().size(), Size);
    std::copy_n(made.text().begin(), result.length, result.bytes.begin());
    return result;
}
