// kestrelc as a function: the words of the command line in, the text for
// standard output and standard error and the exit status out, so that the
// tests and the fuzz target run the very code the program runs.
// The output is the caller's.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Exit statuses.
inline constexpr int exitDone = 0;
inline constexpr int exitFindings = 1;  // check found mistakes
inline constexpr int exitFailure = 2;   // usage error, a file not read or written

struct TRunOutput {
    std::string Out;
    std::string Err;
};

// args are the words after the program's name. Writes files only as the
// command asks (source -o, resource); everything else goes into output.
// No design state may exist during the call.
int RunKestrelc(std::span<const std::string_view> args, TRunOutput& output);
