/*
 * Checks the exact text JsonWriter puts out and, in several tests, that the nlohmann parser reads
 * it back as the same values. The tests cover separators in nested and dense containers, escapes,
 * bytes that are not UTF-8, answers longer than the writer's buffer, and strings quoted in
 * advance. They all go through one helper, which runs a callback on a fresh writer over a
 * StringSink and returns the text.
 */
#include "report/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/roster.h"

namespace {

using json = nlohmann::json;
using Spacing = JsonWriter::Spacing;

std::string written(const std::function<void(JsonWriter&)>& write) {
    StringSink text;
    {
        // The writer hands over what it still holds when it is destroyed, so this block must end
        // before the text is read. A short answer such as `null` would otherwise read as empty.
        JsonWriter json(text);
        write(json);
    }
    return text.text();
}

std::string writtenString(std::string_view text) {
    return written([&](JsonWriter& json) { json.string(text); });
}

TEST(JsonWriter, PutsCommasAndColonsBetweenValuesAtEveryDepth) {
    struct Case {
        const char* what;
        std::function<void(JsonWriter&)> write;
        std::string_view expected;
    };
    const Case cases[] = {
        {"null alone", [](JsonWriter& j) { j.null(); }, "null"},
        {"numbers at their ends", [](JsonWriter& j) { j.beginArray().number(INT64_MIN).number(0).number(INT64_MAX).endArray(); },
         "[-9223372036854775808, 0, 9223372036854775807]"},
        {"empty array", [](JsonWriter& j) { j.beginArray().endArray(); }, "[]"},
        {"empty object", [](JsonWriter& j) { j.beginObject().endObject(); }, "{}"},
        {"empty dense array", [](JsonWriter& j) { j.beginArray(Spacing::Dense).endArray(); }, "[]"},
        {"empty containers side by side",
         [](JsonWriter& j) { j.beginArray().beginArray().endArray().beginObject().endObject().beginArray().endArray().endArray(); },
         "[[], {}, []]"},
        {"empty members", [](JsonWriter& j) { j.beginObject().key("a").beginArray().endArray().key("b").beginObject().endObject().endObject(); },
         R"({"a": [], "b": {}})"},
        {"one member", [](JsonWriter& j) { j.beginObject().key("a").boolean(false).endObject(); }, R"({"a": false})"},
        {"members after nested ones",
         [](JsonWriter& j) {
             // Closing a container makes it a value of the one around it, which is why "d" gets
             // its comma after the object of "a" has ended.
             j.beginObject().key("a").beginObject().key("b").number(1).key("c").beginArray().number(2).endArray().endObject();
             j.key("d").beginArray().beginObject().endObject().string("e").endArray().key("f").null().endObject();
         },
         R"({"a": {"b": 1, "c": [2]}, "d": [{}, "e"], "f": null})"},
        {"a dense array among spaced ones",
         [](JsonWriter& j) {
             // Once the dense array ends, the object around it is spaced again, so ", " stands
             // before "next" and between 4 and 5.
             j.beginObject().key("rows").beginArray(Spacing::Dense).number(1).number(-2).number(3).endArray();
             j.key("next").beginArray().number(4).number(5).endArray().endObject();
         },
         R"({"rows": [1,-2,3], "next": [4, 5]})"},
        {"dense only between its own elements",
         [](JsonWriter& j) {
             // The inner array and object are spaced although the outer array is dense. When each
             // closes, the writer finds the outer depth among its dense ones and goes back to a
             // bare comma, as before `true`.
             j.beginArray(Spacing::Dense).beginArray().number(1).number(2).endArray().beginObject().key("a").number(3).key("b").number(4);
             j.endObject().boolean(true).endArray();
         },
         R"([[1, 2],{"a": 3, "b": 4},true])"},
        {"a line's end after the value", [](JsonWriter& j) { j.beginArray().number(1).endArray().endLine(); }, "[1]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = written(c.write);
        EXPECT_EQ(text, c.expected);
        // The library reads it as JSON.
        EXPECT_TRUE(json::accept(text)) << text;
    }
    // Deep nesting, read back: each array its number and the next array.
    json deep = json::parse(written([](JsonWriter& j) {
        // Gives [0, [1, [2, ... [39]]]]: 40 arrays opened before the first is closed.
        for (int k = 0; k < 40; ++k) j.beginArray().number(k);
        for (int k = 0; k < 40; ++k) j.endArray();
    }));
    for (int k = 0; k < 40; ++k) {
        // The innermost array holds only its number, 39; the others hold a number and the next
        // array.
        ASSERT_EQ(deep.size(), k < 39 ? 2u : 1u);
        EXPECT_EQ(deep[0], k);
        // Copied out first, since deep[1] lives inside the value being replaced.
        if (k < 39) deep = json(deep[1]);
    }
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlBytesAlone) {
    // Every ASCII byte alone and between letters reads back as itself; only
    // the quote, the backslash and the bytes below 0x20 are escaped, each
    // control byte as \u00xx.
    for (int byte = 0; byte < 0x80; ++byte) {
        std::string text = "a";
        text += static_cast<char>(byte);
        text += 'b';
        const std::string out = writtenString(text);
        SCOPED_TRACE(out);
        EXPECT_EQ(json::parse(out).get<std::string>(), text);
        const bool escaped = byte < 0x20 || byte == '"' || byte == '\\';
        EXPECT_EQ(out.size(), text.size() + 2 + (byte < 0x20 ? 5 : escaped ? 1 : 0));
    }
    // The NUL is given with its length, as a view made from the bare literal would end before it.
    // The slash, 0x7f and the isolates must come out raw.
    const std::pair<std::string_view, std::string_view> forms[] = {
        {std::string_view("\0", 1), R"("\u0000")"},
        {"\n\x1f", R"("\u000a\u001f")"},
        {"\"\\", R"("\"\\")"},
        {"/\x7f", "\"/\x7f\""},
        {"LV58トール\u2068＆\u2069", "\"LV58トール\u2068＆\u2069\""},
        {"", R"("")"},
    };
    for (const auto& [text, form] : forms) EXPECT_EQ(writtenString(text), form);
    // A key is a string like any other.
    EXPECT_EQ(written([](JsonWriter& j) { j.beginObject().key("a\"\n").number(1).endObject(); }), R"({"a\"\u000a": 1})");
}

TEST(JsonWriter, LeavesBytesThatAreNoUtf8AsTheyAre) {
    // Typed text is checked where it is read; the writer neither drops nor
    // replaces a byte.
    for (const std::string_view text : {"\xff", "\xe3\x83", "\xc0\xaf", "\xed\xa0\x80", "\x80x"}) {
        // The expected text is put together by hand and not parsed, because a JSON parser may
        // refuse bytes that are not UTF-8.
        std::string quoted = "\"";
        quoted.append(text).append("\"");
        EXPECT_EQ(writtenString(text), quoted);
    }
    // A control byte is still escaped right after a byte that is no UTF-8.
    EXPECT_EQ(writtenString("\xff\x01"), "\"\xff\\u0001\"");
}

TEST(JsonWriter, AnswersLongerThanItsPiecesReadBackWhole) {
    // Numbers, strings, a string longer than a piece with escapes throughout
    // and a run needing no escape longer than a piece, and made strings, each
    // crossing the ends of pieces somewhere.
    std::string longText;
    // The newline is asked for first: k = 11 gives a quote, but k = 77, a multiple of both 7 and
    // 11, gives a newline.
    for (int k = 0; k < 100000; ++k) longText += k % 7 == 0 ? '\n' : k % 11 == 0 ? '"' : static_cast<char>('a' + k % 26);
    // 1 << 17 is 131072 bytes, twice the writer's buffer of 65536, so this run takes the path that
    // goes straight to the sink. What was held before it must still come out first.
    longText += std::string(1 << 17, 'x');
    const auto made = JsonWriter::quoted<kLabelBytes + 2>("LV58トール");
    json expected = {{"numbers", json::array()}, {"strings", json::array()}, {"long", longText}, {"made", json::array()}};
    const std::string text = written([&](JsonWriter& j) {
        j.beginObject().key("numbers").beginArray(Spacing::Dense);
        // The values run from -400000 to 791492081, which fits an int. Their differing lengths
        // move the ends of pieces about.
        for (int k = 0; k < 100000; ++k) j.number(k * 7919 - 400000);
        j.endArray().key("strings").beginArray();
        for (int k = 0; k < 20000; ++k) j.string(std::to_string(k) + "\t");
        j.endArray().key("long").string(longText).key("made").beginArray();
        // Each copy fills the whole field but counts only the string's length, so the next value
        // must overwrite the spare bytes.
        for (int k = 0; k < 20000; ++k) j.string(made);
        j.endArray().endObject();
    });
    for (int k = 0; k < 100000; ++k) expected["numbers"].push_back(k * 7919 - 400000);
    for (int k = 0; k < 20000; ++k) expected["strings"].push_back(std::to_string(k) + "\t");
    for (int k = 0; k < 20000; ++k) expected["made"].push_back("LV58トール");
    // Four buffers' worth at least; a shorter text would not show that pieces join up.
    ASSERT_GT(text.size(), 4u << 16);
    EXPECT_EQ(json::parse(text), expected);
}

TEST(JsonWriter, AStringMadeOnceWritesAsTheStringItself) {
    std::vector<std::string_view> labels;
    for (const DemonId demon : allDemons()) labels.push_back(labelOf(demon));
    // The labels need no escape, so this one brings a quote and a control byte. Quoted it takes 11
    // bytes, and it must fit the field, as `quoted` cuts what is longer.
    labels.push_back("a\"\x01");
    const std::string each = written([&](JsonWriter& j) {
        j.beginArray();
        for (const std::string_view label : labels) j.string(label);
        j.endArray();
    });
    const std::string made = written([&](JsonWriter& j) {
        j.beginArray();
        for (const std::string_view label : labels) j.string(JsonWriter::quoted<kLabelBytes + 2>(label));
        j.endArray();
    });
    EXPECT_EQ(made, each);
}

}  // namespace
