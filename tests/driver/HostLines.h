#pragma once
#include <rapidjson/document.h>

#include <string>
#include <vector>

// The lines of the desktop host's host.jsonl or analytics.jsonl, each parsed; a line that is
// not a JSON object fails the test that reads it.
std::vector<rapidjson::Document> readJsonLines(const std::string& path);

// The answers a host.jsonl holds, each as "name arg…" with the arguments in JSON
// (onSuccessEnd "com.zentavo.kvrfishing.c01", videoMsg 1).
std::vector<std::string> answersIn(const std::string& path);
// The calls of the game it holds, each as "name arg…", texts in JSON.
std::vector<std::string> callsIn(const std::string& path);
// The addresses the host tried to open, each as "address: outcome".
std::vector<std::string> opensIn(const std::string& path);
