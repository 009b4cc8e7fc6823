// File names between the program and the host. The program holds a name as
// code page 437 bytes, as typed; the host's names are UTF-8. Every service of
// this layer that hands a name to the host converts it with HostName, and
// every name it reads from the host with ProgramName. Values only.
#pragma once

#include <string>
#include <string_view>

// A host name that has no code page 437 form (bytes that are not valid UTF-8,
// characters the code page lacks) is kept in the program's form byte for byte:
// each such host byte follows this marker. A typed name never holds it (the
// input line takes no control characters), and the code page character it
// stands for ('\x1A', the arrow U+2192) comes from the host marked like the
// other ones, so that every host name comes back unchanged.
constexpr char HostByteMark = '\x1A';

// The UTF-8 form of a program-held name: each byte as its code page 437
// character, each marked host byte as it is. A marker at the very end stands
// for nothing.
std::string HostName(std::string_view name);

// The program's form of a host name: each character that code page 437 has
// as its byte, every other byte marked. HostName(ProgramName(h)) == h for
// every host name h.
std::string ProgramName(std::string_view hostName);

// A program-held name as it is shown: each run of marked host bytes as one
// '?' per character (per byte where they are not valid UTF-8).
std::string DisplayName(std::string_view name);
