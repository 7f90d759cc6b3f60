#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    // Kept here, where the calls of the largest answers inline them.
    JsonWriter& beginObject() { return open('{', Spacing::Spaced); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray(Spacing spacing = Spacing::Spaced) { return open('[', spacing); }
    JsonWriter& endArray() { return close(']'); }
    // The name of the object's next member, whose value comes next.
    JsonWriter& key(std::string_view name) {
        string(name);
        put(std::string_view(": "));
        m_valueFollows = false;
        return *this;
    }

    JsonWriter& string(std::string_view text);
    JsonWriter& number(std::int64_t value) {
        separate();
        char digits[24];
        put(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
        return *this;
    }
    JsonWriter& boolean(bool value) {
        separate();
        put(value ? std::string_view("true") : std::string_view("false"));
        return *this;
    }
    JsonWriter& null() {
        separate();
        put(std::string_view("null"));
        return *this;
    }
    // A string `quoted` made: copied as a field of its full size, which is
    // quicker than a length known only when the copy is made.
    template <std::size_t Size>
    JsonWriter& string(const QuotedString<Size>& quoted) {
        separate();
        if (m_used + Size > m_piece.size()) flush();
        std::memcpy(m_piece.data() + m_used, quoted.bytes.data(), Size);
        m_used += quoted.length;
        return *this;
    }

    // The end of a line after a whole value, for answers one a line.
    void endLine() { put('\n'); }

    // `text` as a JSON string in a field of `Size` bytes, cut if longer.
    template <std::size_t Size>
    static QuotedString<Size> quoted(std::string_view text);

private:
    // The comma before a value, a key or a container that follows another
    // within the same container; none after a key.
    void separate() {
        if (m_valueFollows) {
            if (m_dense) put(',');
            else put(std::string_view(", "));
        }
        m_valueFollows = true;
    }
    JsonWriter& open(char bracket, Spacing spacing) {
        separate();
        put(bracket);
        ++m_depth;
        m_dense = spacing == Spacing::Dense;
        if (m_dense) m_denseDepths.push_back(m_depth);
        m_valueFollows = false;
        return *this;
    }
    // The container just closed is a value of the one around it.
    JsonWriter& close(char bracket) {
        put(bracket);
        if (m_dense) m_denseDepths.pop_back();
        --m_depth;
        m_dense = !m_denseDepths.empty() && m_denseDepths.back() == m_depth;
        m_valueFollows = true;
        return *this;
    }
    void put(std::string_view text) {
        if (m_used + text.size() > m_piece.size()) flush();
        if (text.size() > m_piece.size()) {
            m_out.write(text);
            return;
        }
        std::memcpy(m_piece.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }
    void put(char c) {
        if (m_used == m_piece.size()) flush();
        m_piece[m_used++] = c;
    }
    void flush();

    TextSink& m_out;
    // How deep the container being written is, whether it is dense, and the
    // depths of the dense ones: few, and never many at once.
    std::size_t m_depth = 0;
    bool m_dense = false;
    std::vector<std::size_t> m_denseDepths;
    // A value was written in this container: what comes next needs a comma.
    bool m_valueFollows = false;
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
