// The command line of kestrelc: COMMAND DESIGN.DLG [options], or --help or
// --version alone. Parsing only looks at the words; it opens no file.
// Everything handed out is a value.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class TCliCommand : uint8_t { Help, Version, Source, Resource, Dump, Show, Check };

struct TCliRequest {
    TCliCommand Command = TCliCommand::Help;
    // The design file, as given.
    std::string Design;
    // source and show --svg: the file to write, empty for standard output;
    // resource: the resource file (required).
    std::string Output;
    // resource: the key as typed (UTF-8), 1 to 24 characters once in code
    // page 437.
    std::string Key;
    // show: with the screen's colours; as an SVG image (not both).
    bool Color = false;
    bool Svg = false;
    // check: the help-context header whose names the controls may use; empty
    // when none is given.
    std::string HelpHeader;
};

struct TCliParse {
    // Empty when the words make a request; otherwise the one-line reason.
    std::string Error;
    TCliRequest Request;
};

// args are the words after the program's name. Options may stand before or
// after the design; "--" ends the options; an option's value is the next
// word ("-o FILE") or follows "=" ("--key=KEY").
TCliParse ParseCommandLine(std::span<const std::string_view> args);

// The text of --help, every line ending with a line feed.
std::string UsageText();
// The text of --version.
std::string VersionText();
