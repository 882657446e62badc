/*
 * Keeps a list of options, each with a reader function, and runs the matching reader as Parse
 * walks the arguments. Flags are stored in the same form with an empty value name, which is how
 * Parse tells them apart. Readers act at once, so options ahead of a bad argument have already
 * taken effect when its message is returned.
 */
#include "engine/runner/command_line.h"

namespace Engine {
namespace {

// Where the help texts start, so the usage reads as two columns.
constexpr size_t HELP_COLUMN = 25;

}  // namespace

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> set) {
    _options.push_back({std::move(name), "", std::move(help), [set = std::move(set)](const std::string&) {
                            set();
                            return std::string();
                        }});
}

void CommandLine::AddValue(std::string name, std::string valueName, std::string help, ValueReader read) {
    _options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(read)});
}

// If a name was added twice, the first one wins. The pointer is good only until another option is
// added, as the vector may move.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const Option& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

std::string CommandLine::Parse(const std::vector<std::string>& args) const {
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = Find(args[i]);
        if (!option) return "unknown option '" + args[i] + "'";
        if (option->valueName.empty()) {
            option->read("");
            continue;
        }
        // The next argument is taken as the value whatever it looks like, even if it is itself an
        // option's name.
        if (i + 1 >= args.size() || args[i + 1].empty()) return "option " + option->name + " needs a value";
        std::string refused = option->read(args[++i]);
        if (!refused.empty()) return refused;
    }
    return "";
}

std::string CommandLine::Usage() const {
    std::string text = _usageLine + "\n";
    for (const Option& option : _options) {
        if (option.help.empty()) continue;
        std::string shown = option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Pads to the help column: "--width N" has 9 characters and gets 16 spaces. Names of 25 or
        // more get a single space, so the subtraction never goes below zero.
        text += "  " + shown + std::string(shown.size() < HELP_COLUMN ? HELP_COLUMN - shown.size() : 1, ' ') +
                option.help + "\n";
    }
    return text;
}

std::string JoinAlternatives(const std::vector<std::string>& items, ListStyle style) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // The last item gets "or"; the i > 1 test keeps the serial comma out of a list of two.
        if (i > 0) text += i + 1 < items.size() ? ", " : style == ListStyle::SerialComma && i > 1 ? ", or " : " or ";
        text += items[i];
    }
    return text;
}

}  // namespace Engine
