/*
 * Checks that engine::parseJson accepts documents nested up to kMaxJsonDepth levels and refuses
 * deeper or malformed ones with an error that names the place. nestedArrays and nestedObjects
 * build the deep texts, and one table pairs each text with the error expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonDocument.h"

namespace {

std::string nestedArrays(int depth, bool closed = true) {
    return std::string(depth, '[') + (closed ? std::string(depth, ']') : "");
}

std::string nestedObjects(int depth) {
    std::string text;
    // Depth 2 gives {"a":{"a":1}}: the innermost number adds no level.
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
}

TEST(JsonTest, DocumentsAreReadUpToTheDepthLimitAndRefusedBeyondIt) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // null: it parses
    };
    // Offsets count from 0: of 65 opening brackets the first one too deep is at 64, and the x in
    // "{} x" is at 3.
    const Case cases[] = {
        {"arrays at the limit", nestedArrays(engine::kMaxJsonDepth), nullptr},
        {"objects at the limit", nestedObjects(engine::kMaxJsonDepth), nullptr},
        {"a byte-order mark first", "\xef\xbb\xbf{\"a\": [1, 2]}", nullptr},
        {"arrays one deeper", nestedArrays(engine::kMaxJsonDepth + 1),
         "JSON nested deeper than 64 levels at offset 64"},
        {"objects one deeper", nestedObjects(engine::kMaxJsonDepth + 1), "nested deeper than 64"},
        {"150,000 arrays never closed", nestedArrays(150'000, false), "nested deeper than 64"},
        {"text after the document", "{} x", "malformed JSON at offset 3: "},
        {"cut short", R"({"a": [1, )", "malformed JSON at offset "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        std::string error;
        const bool parsed = engine::parseJson(c.text, document, error);
        EXPECT_EQ(parsed, c.error == nullptr) << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused text must leave no partly filled document behind.
            EXPECT_TRUE(document.IsNull());
        } else {
            EXPECT_FALSE(document.IsNull());
        }
    }
}

}  // namespace
