/*
 * Turns one line of script text into a bound command by looking up its first words in the command
 * table. The row found reads the remaining words itself and gives back a callable that holds the
 * converted values, so nothing runs here. A line that does not parse yields a message instead,
 * either the argument reader's own or one built from the forms of the rows that share the first
 * word.
 */
#include "desktop/Script.h"

namespace desktop::script {
namespace {

// The first word of a row's name, and the second one (empty for one-word names).
std::pair<std::string_view, std::string_view> nameWords(std::string_view name) {
    size_t space = name.find(' ');
    if (space == std::string_view::npos) return {name, {}};
    return {name.substr(0, space), name.substr(space + 1)};
}

Line failure(std::string message) {
    return Line{std::nullopt, std::move(message)};
}

// The forms of the rows that begin with this word, for a line that matches none of them whole.
std::string formsStartingWith(std::string_view first) {
    std::string forms;
    for (const CommandRow& row : commandTable()) {
        if (nameWords(row.name).first != first) continue;
        forms += (forms.empty() ? "'" : " or '") + row.form() + "'";
    }
    return forms;
}

// Returns the first match in table order, so a two-word row has to stand before a one-word row
// with the same first word. words moves past the second word only for a two-word match: in
// "autoplay 5 out.txt" the 5 stays to be read as an argument.
const CommandRow* findRow(std::string_view first, Words& words) {
    Words afterFirst = words;
    auto second = afterFirst.next();
    for (const CommandRow& row : commandTable()) {
        auto [rowFirst, rowSecond] = nameWords(row.name);
        if (rowFirst != first) continue;
        if (rowSecond.empty()) return &row;
        if (second && *second == rowSecond) {
            words = afterFirst;
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::string CommandRow::form() const {
    return arguments.empty() ? std::string(name) : std::string(name) + " " + std::string(arguments);
}

Line parseLine(std::string_view text) {
    Words words(text);
    auto name = words.next();
    if (!name || name->front() == '#') return {};
    const CommandRow* row = findRow(*name, words);
    if (!row) {
        std::string forms = formsStartingWith(*name);
        if (forms.empty()) return failure("unknown command '" + shown(*name) + "'");
        return failure("bad arguments, expected " + forms);
    }
    std::string error;
    int64_t frames = 0;
    std::optional<Run> run = row->bind(words, error, frames);
    if (!run)
        return failure(error.empty() ? "bad arguments, expected '" + row->form() + "'" : error);
    return Line{Command{row, std::move(*run), frames}, {}};
}

std::vector<std::string> commandForms(Stage stage) {
    std::vector<std::string> forms;
    for (const CommandRow& row : commandTable()) {
        if (row.stage == stage) forms.push_back(row.form());
    }
    return forms;
}

}  // namespace desktop::script
