// The sink of one run of the source writer: the text file the controls write
// their statements into, and the member lines of dataRec they append. The
// writer owns it for the run, opens and closes it and hands it to each
// control's WriteCode; the controls only write into it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/dos/replacement.h"

// A text file written in code page 437 and kept as UTF-8 on the host. Bytes
// below 128 (carriage return and line feed included) pass unchanged. A failed
// write loses the rest of the run's output but never ends the program: it is
// remembered and reported by Close. The file is written by replacement
// (tv/dos/replacement.h): it takes the place of an existing file of its name
// only when Close finds the whole run written, and otherwise leaves that file
// as it was and nothing else behind.
class TSourceFile {
public:
    TSourceFile() = default;
    ~TSourceFile();
    TSourceFile(const TSourceFile&) = delete;
    TSourceFile& operator=(const TSourceFile&) = delete;

    // Starts a run into a new file that replaces path when closed: Captured
    // and DataRecLines empty. False when the file cannot be created.
    bool Create(const std::string& path);
    // Starts a run that collects the output in Captured instead of a file
    // (tests, previews); DataRecLines empty.
    void CaptureInMemory();
    // Writes text without a line end.
    void Write(std::string_view cp437);
    // Writes text and the line end CR LF.
    void WriteLine(std::string_view cp437 = {});
    // Closes the file and puts it in place; false when a write of this run,
    // the close or the replacement failed (the old file then stays).
    bool Close();
    bool IsOpen() const { return file_ != nullptr || capturing_; }
    bool Failed() const { return failed_; }

    // What was written while capturing (UTF-8).
    std::string Captured;
    // The member lines of dataRec, in the order they were appended,
    // duplicates included; the writer prints each indented by four blanks.
    std::vector<std::string> DataRecLines;

private:
    // Writes text already converted.
    void Put(std::string_view utf8);
    // Converts text with bytes of 80h and above, then writes it. Out of line,
    // so that Write's path for plain ASCII stays short.
    [[gnu::noinline]] void PutConverted(std::string_view cp437);

    std::FILE* file_ = nullptr;
    std::unique_ptr<TReplacement> replacement_;
    bool capturing_ = false;
    bool failed_ = false;
};
