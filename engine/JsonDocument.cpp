/*
 * Parses JSON text into a RapidJSON document through a handler set between the reader and the
 * document, so that each new level is checked before the document builds it. The reader turns text
 * into events, the handler counts the nesting and passes them on, and the document stacks up
 * values from them. A handler that returns false stops the reader, and its flag then tells a depth
 * refusal from malformed text.
 */
#include "engine/JsonDocument.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {
namespace {

using rapidjson::SizeType;

// Hands every event on to the document, counting how deep the open arrays and objects go.
class DepthLimitedHandler {
  public:
    DepthLimitedHandler(rapidjson::Document& document, int maxDepth)
        : document_(document), maxDepth_(maxDepth) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, SizeType length, bool copy) {
        return document_.RawNumber(text, length, copy);
    }
    // The reader does not parse in place and asks for a copy here, so the finished document does
    // not point into the caller's text.
    bool String(const char* text, SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

  private:
    // Runs before the document sees the opening bracket. With a limit of 2, the third bracket of
    // [[[ makes depth_ 3 and returns false; that ends the parse, so tooDeep_ keeps its value.
    bool enter() {
        tooDeep_ = ++depth_ > maxDepth_;
        return !tooDeep_;
    }

    rapidjson::Document& document_;
    const int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

bool parseJson(std::string_view text, rapidjson::Document& document, std::string& error,
               int maxDepth) {
    document.SetNull();
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target, maxDepth);
        // Reading is bounded by the size, so the text needs no terminating zero.
        rapidjson::MemoryStream memory(text.data(), text.size());
        // As the document's own parse reads text: a byte-order mark first is skipped.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> bytes(memory);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(bytes, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    };
    // Populate takes over the root value only when generate returns true; otherwise it drops what
    // was half built.
    document.Populate(generate);
    if (!result.IsError()) return true;
    document.SetNull();
    const std::string at = " at offset " + std::to_string(result.Offset());
    error = tooDeep ? "JSON nested deeper than " + std::to_string(maxDepth) + " levels" + at
                    : "malformed JSON" + at + ": " + rapidjson::GetParseError_En(result.Code());
    return false;
}

}  // namespace engine
