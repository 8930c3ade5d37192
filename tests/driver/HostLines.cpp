/*
 * Turns files of one JSON object per line into plain strings that tests can compare.
 * readJsonLines() parses the file, and the other functions pick the lines holding their own key,
 * in file order, and format them.
 */
#include "HostLines.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

namespace {

// Compact JSON text, so string arguments keep their quotes: a number gives 5, a string "a" with
// the quotes.
std::string json(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// "name arg…" of the lines that have `kind` ("answer" or "call").
std::vector<std::string> linesOf(const std::string& path, const char* kind) {
    // A line {"answer":"f","args":[1,"a"]} becomes f 1 "a". Lines without the wanted key are
    // passed over.
    std::vector<std::string> found;
    for (const rapidjson::Document& line : readJsonLines(path)) {
        if (!line.HasMember(kind)) continue;
        std::string text = line[kind].GetString();
        for (const auto& arg : line["args"].GetArray()) text.append(" ").append(json(arg));
        found.push_back(text);
    }
    return found;
}

}  // namespace

std::vector<rapidjson::Document> readJsonLines(const std::string& path) {
    std::vector<rapidjson::Document> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        rapidjson::Document line;
        line.Parse(text.c_str(), text.size());
        // A bad line, even a blank one, fails the test but is then skipped, so the rest is still
        // read. A file that can't be opened gives an empty list without a failure.
        EXPECT_TRUE(!line.HasParseError() && line.IsObject()) << path << ": " << text;
        if (line.HasParseError() || !line.IsObject()) continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> answersIn(const std::string& path) {
    return linesOf(path, "answer");
}

std::vector<std::string> callsIn(const std::string& path) {
    return linesOf(path, "call");
}

std::vector<std::string> opensIn(const std::string& path) {
    std::vector<std::string> found;
    for (const rapidjson::Document& line : readJsonLines(path)) {
        // {"open":"x","outcome":"y"} becomes "x: y".
        if (line.HasMember("open"))
            found.push_back(std::string(line["open"].GetString()) + ": " +
                            line["outcome"].GetString());
    }
    return found;
}
