/*
 * Checks a string table against a simple reference reader and then against itself under different
 * lookup orders. The first test feeds the same JSON texts to the reference reader and to
 * StringTable::Parse, turns each failure into its message, and compares messages or entries. The
 * second test builds one large table and looks its keys up forwards, backwards, in strides and
 * with misses, because a lookup may start from where the last one ended and that must never change
 * the result.
 */
#include "engine/localisation/string_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::StringTable;

// What a table file means, read the plain way: the whole document, then
// every entry in key order. The table must give the same entries or the
// same error.
std::map<std::string, std::string> ReadThePlainWay(const std::string& json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception&) {
        // The library's own message is replaced by a fixed one, so the comparison does not depend
        // on its wording. Catching the base exception also covers a number out of range: 1e999 is
        // well formed but cannot be stored, and ends up here too.
        throw std::runtime_error("the file is not valid JSON");
    }
    // Arrays, strings, numbers and null are valid JSON documents, so they pass the parser and are
    // turned down only here.
    if (!document.is_object()) throw std::runtime_error("expected an object of entry keys and texts");
    std::map<std::string, std::string> entries;
    // The parsed object is sorted by key and holds the last value of a repeated key. So {"Zed": 1,
    // "Alpha": true} reports Alpha, not Zed, and a number under "Twice" does no harm if a text
    // under "Twice" follows it.
    for (auto& [key, value] : document.items()) {
        if (!value.is_string()) throw std::runtime_error("the entry \"" + key + "\" is not a string");
        entries.emplace(key, value.get<std::string>());
    }
    return entries;
}

// An empty result means that nothing was thrown. Only runtime errors are turned into text; an
// exception of another kind passes through and fails the test.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(StringTableTest, ReadsWhatTheWholeDocumentSaysAndFailsTheSameWay) {
    // The texts are raw strings, so the backslashes reach the JSON reader and the escapes are
    // resolved there, not by the C++ compiler.
    const std::vector<std::string> texts = {
        R"({})",
        R"({"Title": "Add-ons", "Back": "Back"})",
        R"({"": "empty key", "Tab\tKey": "\u00e9t\u00e9 \ud83d\ude00", "Quote\"": "\\"})",
        R"({"Twice": "first", "Other": "x", "Twice": "last"})",
        R"({"Twice": 1, "Twice": "text at last"})",
        R"({"Twice": "text first", "Twice": null})",
        R"({"Zed": 1, "Alpha": true, "Mid": "fine"})",
        R"({"Nested": {"Inner": "text"}, "After": "fine"})",
        R"({"List": ["a", {"b": "c"}], "After": "fine"})",
        R"({"Number": 1.5e3})",
        R"({"Deep": {"a": [[{"x": "y"}]]}, "Zero": -0})",
        R"(["Title", "Add-ons"])",
        R"("Title")",
        R"(42)",
        R"(null)",
        R"({"Title": "Add-ons",})",
        R"({"Title": "Add-ons")",
        R"({"Title": "Add-ons"} {"More": "x"})",
        R"([1, 2)",
        R"({"Number": 1e999})",
        R"({"Title": 'single'})",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::map<std::string, std::string> expected;
        const std::string expectedError = ErrorOf([&] { expected = ReadThePlainWay(text); });
        std::optional<StringTable> table;
        const std::string error = ErrorOf([&] { table = StringTable::Parse(text); });
        EXPECT_EQ(error, expectedError);
        // A text that fails has no entries to compare; the equal messages were the whole check.
        if (!expectedError.empty()) continue;
        ASSERT_TRUE(table.has_value());
        // The size counts distinct keys: the text with "Twice", "Other" and "Twice" again has two
        // entries.
        EXPECT_EQ(table->Size(), expected.size());
        for (const auto& [key, value] : expected) {
            const std::string* found = table->Find(key);
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(*found, value) << key;
        }
        EXPECT_EQ(table->Find("NoSuchKey"), nullptr);
    }
}

// Lookups in file order take the entry after the last one found; any other
// order, repeats and misses in between must find the same texts.
TEST(StringTableTest, EveryOrderOfLookupsFindsTheSameTexts) {
    constexpr int ENTRIES = 300;  // enough for the slots to grow several times
    std::string json = "{";
    for (int i = 0; i < ENTRIES; ++i)
        json += std::string(i ? "," : "") + "\"Key" + std::to_string(i) + "\": \"Text " + std::to_string(i) + "\"";
    json += "}";
    const StringTable table = StringTable::Parse(json);
    ASSERT_EQ(table.Size(), static_cast<size_t>(ENTRIES));

    struct Order {
        const char* name;
        std::vector<int> indices;  // -1: a key the table lacks
    };
    std::vector<Order> orders = {{"file order", {}}, {"reversed", {}}, {"strided", {}}, {"with misses and repeats", {}}};
    for (int i = 0; i < ENTRIES; ++i) {
        orders[0].indices.push_back(i);
        orders[1].indices.push_back(ENTRIES - 1 - i);
        // 7 and 300 share no factor, so the stride reaches each index exactly once: 0, 7, up to
        // 294, then 301 % 300 = 1, and so on.
        orders[2].indices.push_back((i * 7) % ENTRIES);
        // For i = 5 this asks for 5, a miss, 5 again, 6 and a miss, and the next round starts with
        // 6 once more. The last index has no follower, so it wraps to 0.
        for (int index : {i, -1, i, i + 1 < ENTRIES ? i + 1 : 0, -1}) orders[3].indices.push_back(index);
    }
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        for (int index : order.indices) {
            // A miss asks for "Key301", which is absent because the keys end at "Key299".
            const std::string key = index < 0 ? "Key" + std::to_string(ENTRIES + 1) : "Key" + std::to_string(index);
            const std::string* text = table.Find(key);
            if (index < 0) {
                EXPECT_EQ(text, nullptr);
            } else {
                ASSERT_NE(text, nullptr) << key;
                EXPECT_EQ(*text, "Text " + std::to_string(index));
            }
        }
    }
    // A prefix or an extension of the next entry's key is not that entry.
    EXPECT_EQ(*table.Find("Key4"), "Text 4");
    // "Key5" follows "Key4" in the file, and "Key" is only the beginning of it.
    EXPECT_EQ(table.Find("Key"), nullptr);
    EXPECT_EQ(*table.Find("Key4"), "Text 4");
    EXPECT_EQ(*table.Find("Key49"), "Text 49");
    // "Key50" follows "Key49", and "Key50x" is one character longer.
    EXPECT_EQ(table.Find("Key50x"), nullptr);
}

}  // namespace
