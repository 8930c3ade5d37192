#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ScriptCommand.h"

// The driver's script language: one command a line, '#' starts a comment line.
namespace desktop::script {

// Every command, one row each.
const std::vector<CommandRow>& commandTable();

// One parsed line: a command, nothing (blank or comment), or an error message.
struct Line {
    std::optional<Command> command;
    std::string error;
};
Line parseLine(std::string_view text);

// The forms of the commands of a stage ("wait SECONDS", "tap X Y", ...), for the usage text.
std::vector<std::string> commandForms(Stage stage);

}  // namespace desktop::script
