// The text file of one run of the source writer, which the controls write
// their statements into while they answer cmEmitCode and cmEmitAttached. The
// design state (design_state.h) holds the one instance as SourceFile; the
// writer opens and closes it, the controls only write.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A text file written in code page 437 and kept as UTF-8 on the host. Bytes
// below 128 (carriage return and line feed included) pass unchanged. A failed
// write loses the rest of the run's output but never ends the program: it is
// remembered and reported by Close.
class TSourceFile {
public:
    TSourceFile() = default;
    ~TSourceFile();
    TSourceFile(const TSourceFile&) = delete;
    TSourceFile& operator=(const TSourceFile&) = delete;

    // Creates (or truncates) the file; false when it cannot be created.
    bool Create(const std::string& path);
    // Collects the output in Captured instead of a file (tests, previews).
    void CaptureInMemory();
    // Writes text without a line end.
    void Write(std::string_view cp437);
    // Writes text and the line end CR LF.
    void WriteLine(std::string_view cp437 = {});
    // Closes the file; false when a write of this run or the close failed.
    bool Close();
    bool IsOpen() const { return file_ != nullptr || capturing_; }
    bool Failed() const { return failed_; }

    // What was written while capturing (UTF-8).
    std::string Captured;

private:
    std::FILE* file_ = nullptr;
    bool capturing_ = false;
    bool failed_ = false;
};
