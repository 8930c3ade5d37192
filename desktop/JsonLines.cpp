/*
 * Builds single-line JSON objects and appends lines to a file. A JsonLine opens its object when
 * constructed, each field call writes a key and its value straight into the buffer, and finish
 * closes the object and hands out the text. JsonLinesFile opens its file at the first append and
 * holds it until destroyed.
 */
#include "desktop/JsonLines.h"

#include <charconv>
#include <filesystem>

#include "engine/Log.h"
#include "platform/Utf16.h"

namespace desktop {
namespace {
// Malformed sequences become U+FFFD on the way through UTF-16.
std::string validUtf8(std::string_view text) {
    return utf16ToUtf8(utf8ToUtf16(text));
}
}  // namespace

// The writer keeps a reference to the buffer, so buffer_ must stay declared before writer_.
JsonLine::JsonLine() : writer_(buffer_) {
    writer_.StartObject();
}

void JsonLine::text(std::string_view value) {
    std::string valid = validUtf8(value);
    // The length is passed along, so a text with a zero byte in it is not cut short.
    writer_.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

JsonLine& JsonLine::field(std::string_view key, const std::vector<std::string>& texts) {
    // Keys go through text as well: the writer takes a string as a key or a value by its position
    // in the object.
    text(key);
    writer_.StartArray();
    for (const std::string& value : texts) text(value);
    writer_.EndArray();
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, const std::vector<HostValue>& values) {
    text(key);
    writer_.StartArray();
    for (const HostValue& value : values) {
        if (auto* b = std::get_if<bool>(&value)) {
            writer_.Bool(*b);
        } else if (auto* i = std::get_if<int>(&value)) {
            writer_.Int(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            // The float's own shortest digits, not those of its double.
            char digits[32];
            // 0.1f is written as 0.1, where its double would give 0.10000000149011612. RawValue
            // copies the characters unchecked, so the float must be finite to leave valid JSON.
            auto end = std::to_chars(digits, digits + sizeof digits, *f).ptr;
            writer_.RawValue(digits, static_cast<size_t>(end - digits), rapidjson::kNumberType);
        } else {
            text(std::get<std::string>(value));
        }
    }
    writer_.EndArray();
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, std::string_view value) {
    text(key);
    text(value);
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, double number) {
    text(key);
    writer_.Double(number);
    return *this;
}

JsonLine& JsonLine::field(std::string_view key, const std::map<std::string, std::string>& texts) {
    text(key);
    writer_.StartObject();
    for (const auto& [name, value] : texts) {
        text(name);
        text(value);
    }
    writer_.EndObject();
    return *this;
}

// Call it once and last; a field added afterwards would fall outside the closed object.
std::string JsonLine::finish() {
    writer_.EndObject();
    return std::string(buffer_.GetString(), buffer_.GetSize());
}

JsonLinesFile::JsonLinesFile(std::string path) : path_(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (file_) std::fclose(file_);
}

void JsonLinesFile::append(const std::string& line) {
    if (!file_ && !failed_) {
        std::error_code error;
        // The result is not looked at: if the folder is missing, the open below fails and reports
        // it.
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
        file_ = std::fopen(path_.c_str(), "a");
        // Remembered so that later lines neither try again nor log again.
        failed_ = !file_;
        if (failed_) engine::logLine("host: cannot append to " + path_ + "; its lines are dropped");
    }
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace desktop
