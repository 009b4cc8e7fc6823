/*
 * Turns the words after the program's name into a request, or into the first usage error met.
 * ParseCommandLine looks for help or version first, then takes the first word as the command,
 * hands the rest one by one to a TWordReader and lets CheckComplete judge the result. The command
 * must be in the request before the reader starts, because each option is tested against it.
 * Lookups run over two tables, so a new option needs a row in optionNames as well as a case in
 * Takes and in Store.
 */
#include "kestrelc/command_line.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct TCommandName {
    std::string_view Name;
    TCliCommand Command;
};

constexpr TCommandName commandNames[] = {
    {"source", TCliCommand::Source}, {"resource", TCliCommand::Resource},
    {"dump", TCliCommand::Dump},     {"show", TCliCommand::Show},
    {"check", TCliCommand::Check},
};

// Compares the whole word, case included. Help and Version have no row in the table, so a bare
// "help" is an unknown command.
std::optional<TCliCommand> CommandNamed(std::string_view word) {
    for (const TCommandName& c : commandNames)
        if (c.Name == word)
            return c.Command;
    return std::nullopt;
}

// The options, each with the commands that take it.
enum class TOption : uint8_t { Output, Key, Color, Svg, HelpHeader };

struct TOptionName {
    std::string_view Long;
    // Empty for an option with a long form only; OptionNamed must skip it then, or an empty name
    // would match.
    std::string_view Short;
    TOption Option;
    // Decides whether Read consumes a value: without it "--color=1" is refused, with it a missing
    // or empty value is.
    bool TakesValue;
};

// clang-format off
constexpr TOptionName optionNames[] = {
    {"--output", "-o", TOption::Output, true},
    {"--key", "", TOption::Key, true},
    {"--color", "", TOption::Color, false},
    {"--svg", "", TOption::Svg, false},
    {"--help-header", "", TOption::HelpHeader, true},
};
// clang-format on

bool Takes(TCliCommand c, TOption o) {
    switch (o) {
        case TOption::Output:
            return c == TCliCommand::Source || c == TCliCommand::Resource || c == TCliCommand::Show;
        case TOption::Key:
            return c == TCliCommand::Resource;
        case TOption::Color:
        case TOption::Svg:
            return c == TCliCommand::Show;
        case TOption::HelpHeader:
            return c == TCliCommand::Check;
    }
    // Reached only by a value outside the enumeration, since the switch has a case for each
    // option.
    return false;
}

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// --help or --version anywhere before "--" wins over everything else.
std::optional<TCliCommand> HelpOrVersion(std::span<const std::string_view> args) {
    // The scan does not know which words are option values, so "-o --help" asks for help too,
    // while "--output=--help" does not, as whole words are compared. With both present, the
    // earlier word decides.
    for (std::string_view a : args) {
        if (a == "--")
            break;
        if (a == "--help" || a == "-h")
            return TCliCommand::Help;
        if (a == "--version")
            return TCliCommand::Version;
    }
    return std::nullopt;
}

const TOptionName* OptionNamed(std::string_view name) {
    const TOptionName* found = nullptr;
    for (const TOptionName& o : optionNames)
        if (name == o.Long || (!o.Short.empty() && name == o.Short))
            found = &o;
    return found;
}

// Assigning to the request's strings copies the characters, so the request does not depend on args
// afterwards. The flags ignore value.
void Store(TCliRequest& r, TOption option, std::string_view value) {
    switch (option) {
        case TOption::Output:
            r.Output = value;
            break;
        case TOption::Key:
            r.Key = value;
            break;
        case TOption::Color:
            r.Color = true;
            break;
        case TOption::Svg:
            r.Svg = true;
            break;
        case TOption::HelpHeader:
            r.HelpHeader = value;
            break;
    }
}

// The words after the command, taken one by one: options into the request,
// the other words into Positional. Error is the first usage error, if any.
struct TWordReader {
    TWordReader(TCliRequest& request, const std::string& commandName)
        : Request(request), CommandName(commandName) {}

    // Both references must outlive the reader; a temporary string passed as commandName would
    // dangle.
    TCliRequest& Request;
    const std::string& CommandName;
    std::vector<std::string_view> Positional;
    // Holds options rather than spellings, so "-o a --output b" counts as given twice.
    std::vector<TOption> Seen;
    bool OptionsEnded = false;
    std::string Error;

    // Reads the word at args[i], and its value when it takes the next word
    // (i then moves past it). False on a usage error.
    bool Read(std::span<const std::string_view> args, size_t& i) {
        const std::string_view a = args[i];
        // The empty test must come before a[0]. An empty word and a lone "-" count as positional;
        // CheckComplete refuses the empty one with its own message. After "--" everything lands
        // here, even a second "--".
        if (OptionsEnded || a.empty() || a[0] != '-' || a == "-") {
            Positional.push_back(a);
            return true;
        }
        if (a == "--") {
            OptionsEnded = true;
            return true;
        }
        std::string_view name = a, value;
        bool inlineValue = false;
        // Only long options split, and at the first "=": "--key=A=B" gives the name "--key" and
        // the value "A=B". "-o=x" stays whole and is therefore an unknown option.
        if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        const TOptionName* opt = OptionNamed(name);
        if (opt == nullptr)
            return Fail("unknown option " + Quoted(a));
        if (!Takes(Request.Command, opt->Option))
            return Fail(CommandName + " takes no option " + Quoted(name));
        if (std::find(Seen.begin(), Seen.end(), opt->Option) != Seen.end())
            return Fail("option " + Quoted(name) + " given twice");
        Seen.push_back(opt->Option);
        if (opt->TakesValue && !inlineValue) {
            if (i + 1 >= args.size())
                return Fail("option " + Quoted(name) + " needs a value");
            // The next word is taken whatever it looks like, so "--key --svg" sets the key to
            // "--svg". Since i is the caller's loop variable, the value is not read again as a
            // word of its own.
            value = args[++i];
        } else if (!opt->TakesValue && inlineValue) {
            return Fail("option " + Quoted(name) + " takes no value");
        }
        // Catches "--key=" as well as an empty next word. CheckComplete relies on this: an empty
        // Key or Output there means the option was not given.
        if (opt->TakesValue && value.empty())
            return Fail("option " + Quoted(name) + " needs a value");
        Store(Request, opt->Option, value);
        return true;
    }

    bool Fail(std::string why) {
        Error = std::move(why);
        return false;
    }
};

// The one design file, and what the command cannot do without; the first
// usage error, or empty.
std::string CheckComplete(TCliRequest& r, const std::string& commandName,
                          const std::vector<std::string_view>& positional) {
    if (positional.empty())
        return commandName + " needs a design file";
    if (positional.size() > 1)
        return commandName + " takes one design file, not " + Quoted(positional[1]) + " as well";
    if (positional[0].empty())
        return "the design file's name is empty";
    // Set only once exactly one non-empty positional word is known to exist.
    r.Design = positional[0];
    if (r.Command == TCliCommand::Show) {
        if (r.Svg && r.Color)
            return "show takes --svg or --color, not both";
        // Text pictures go to standard output only, so an output file without --svg is refused
        // rather than ignored.
        if (!r.Output.empty() && !r.Svg)
            return "show takes -o only with --svg";
    }
    if (r.Command == TCliCommand::Resource) {
        if (r.Key.empty())
            return "resource needs --key KEY";
        if (r.Output.empty())
            return "resource needs -o FILE";
    }
    return {};
}

}  // namespace

TCliParse ParseCommandLine(std::span<const std::string_view> args) {
    // The request starts out as Help and may be half filled when an error is returned, so Error
    // has to be looked at before Request.
    TCliParse result;
    TCliRequest& r = result.Request;
    if (args.empty()) {
        result.Error = "no command given (try kestrelc --help)";
        return result;
    }
    // Must come before CommandNamed, which would refuse "--help" as an unknown command. No design
    // is required on this path.
    if (std::optional<TCliCommand> asked = HelpOrVersion(args)) {
        r.Command = *asked;
        return result;
    }
    std::optional<TCliCommand> command = CommandNamed(args[0]);
    if (!command) {
        result.Error = "unknown command " + Quoted(args[0]) + " (try kestrelc --help)";
        return result;
    }
    r.Command = *command;
    // A named string, because the reader keeps a reference to it until parsing ends.
    const std::string commandName(args[0]);
    TWordReader words(r, commandName);
    // Starts behind the command. Read may advance i by one more for an option's value.
    for (size_t i = 1; i < args.size(); ++i) {
        if (!words.Read(args, i)) {
            result.Error = std::move(words.Error);
            return result;
        }
    }
    result.Error = CheckComplete(r, commandName, words.Positional);
    return result;
}

// Written by hand, not built from the tables, so a changed command or option must be changed here
// too. The key's length is stated here but not tested by the parser.
std::string UsageText() {
    return "usage: kestrelc COMMAND DESIGN.DLG [options]\n"
           "       kestrelc --help | --version\n"
           "\n"
           "The designer's writers and checks for a design file (*.DLG), which is only read.\n"
           "\n"
           "commands:\n"
           "  source [-o FILE]         the generated C++ source, as Operations|Write source\n"
           "                           code writes it, to FILE or standard output\n"
           "  resource --key KEY -o FILE\n"
           "                           the dialog as plain objects in a resource file under\n"
           "                           KEY (1 to 24 characters); an existing FILE is kept as\n"
           "                           its .BKP backup, a resource file or executable extended\n"
           "  dump                     the design as text: the dialog, then every control\n"
           "                           with its kind, bounds, attached views and fields\n"
           "  show [--color]           the dialog drawn as it looks when tried, as text,\n"
           "                           with the screen's colours when asked\n"
           "  show --svg [-o FILE]     the same picture as an SVG image, to FILE or\n"
           "                           standard output\n"
           "  check [--help-header FILE]\n"
           "                           one line per mistake found in the design; the names\n"
           "                           of help contexts are checked against the header FILE\n"
           "\n"
           "exit status: 0 done, 1 check found mistakes, 2 a usage error or a file that\n"
           "cannot be read or written (one line on standard error says which and why)\n";
}

std::string VersionText() {
    return "kestrelc 1.3\n";
}
