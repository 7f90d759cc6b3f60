/*
 * Escapes text into JSON strings and empties the writer's buffer into its sink.
 */
#include "report/json_writer.h"

#include <cstdio>
#include <cstring>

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

void JsonWriter::flush() {
    // `put` also calls this with nothing held, when a text longer than the whole buffer comes
    // first; the sink then gets no empty piece ahead of it.
    if (m_used == 0) return;
    m_out.write(std::string_view(m_piece.data(), m_used));
    m_used = 0;
}
