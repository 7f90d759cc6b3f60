#include "report/json_writer.h"

#include <charconv>
#include <cstdio>
#include <cstring>

JsonWriter& JsonWriter::beginObject() {
    open('{', Spacing::Spaced);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray(Spacing spacing) {
    open('[', spacing);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    string(name);
    put(": ");
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    separate();
    put('"');
    // Runs that need no escape go out whole.
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte != '"' && byte != '\\' && byte >= 0x20) continue;
        put(text.substr(start, at - start));
        if (byte == '"' || byte == '\\') {
            put('\\');
            put(static_cast<char>(byte));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            put(std::string_view(escaped));
        }
        start = at + 1;
    }
    put(text.substr(start));
    put('"');
    return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
    separate();
    char digits[24];
    put(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    put(value ? std::string_view("true") : std::string_view("false"));
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    put("null");
    return *this;
}

void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty()) return;
    Level& level = m_levels.back();
    if (!level.first) put(level.spacing == Spacing::Dense ? std::string_view(",") : std::string_view(", "));
    level.first = false;
}

void JsonWriter::open(char bracket, Spacing spacing) {
    separate();
    put(bracket);
    m_levels.push_back({true, spacing});
}

void JsonWriter::close(char bracket) {
    m_levels.pop_back();
    put(bracket);
}

void JsonWriter::put(std::string_view text) {
    if (m_used + text.size() > m_piece.size()) flush();
    if (text.size() > m_piece.size()) {
        m_out.write(text);
        return;
    }
    std::memcpy(m_piece.data() + m_used, text.data(), text.size());
    m_used += text.size();
}

void JsonWriter::flush() {
    if (m_used == 0) return;
    m_out.write(std::string_view(m_piece.data(), m_used));
    m_used = 0;
}
