#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The options an executable understands: flags, and options that take one
// value. The runner adds its own (AddLaunchOptions) and the application adds
// the rest; one parse reads them all and one usage text lists them all.
class CommandLine {
public:
    // Checks and keeps an option's value; returns why it is refused, or
    // an empty text when it is good.
    using ValueReader = std::function<std::string(const std::string& value)>;

    // `usageLine` heads the usage text ("usage: NAME [options]").
    explicit CommandLine(std::string usageLine) : _usageLine(std::move(usageLine)) {}

    // An option without a value. One with an empty `help` is not listed.
    void AddFlag(std::string name, std::string help, std::function<void()> set);
    // An option with a value, shown as "NAME VALUE" in the usage text.
    void AddValue(std::string name, std::string valueName, std::string help, ValueReader read);
    // An option whose value is kept as given, in a std::string or a
    // std::optional<std::string> that outlives the parse.
    template <class Target>
    void AddText(std::string name, std::string valueName, std::string help, Target& target) {
        AddValue(std::move(name), std::move(valueName), std::move(help), [&target](const std::string& value) {
            target = value;
            return std::string();
        });
    }

    // Reads the arguments after the program name, in order; stops at the
    // first unknown option, missing or empty value, or refused value and
    // returns its message. Empty when every argument was good.
    std::string Parse(const std::vector<std::string>& args) const;

    // The usage line, then one line per listed option in the order added.
    std::string Usage() const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        ValueReader read;  // a flag's reader is given no value
    };
    const Option* Find(const std::string& name) const;

    std::string _usageLine;
    std::vector<Option> _options;
};

// Alternatives for a message or a help text: "a, b or c", or with the serial
// comma "a, b, or c" (two read "a or b" either way).
enum class ListStyle { Plain, SerialComma };
std::string JoinAlternatives(const std::vector<std::string>& items, ListStyle style = ListStyle::Plain);

}  // namespace Engine
