// Writing a file so that it is never found cut: the new contents go to a new
// file in the target's directory, which is flushed to disk and renamed over
// the target only when complete. Names are the program's (HostName gives the
// host's). Nothing here hands out anything the caller must release.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The steps of a replacement, in order; a test makes one of them fail.
enum class TReplaceStep : uint8_t {
    Create,   // the new file is made beside the target
    Flush,    // the new file's contents reach the disk
    Backup,   // the old file is kept under a new name for the backup
    Replace,  // the new file takes the target's name
};

// One file being written. Create makes the new file; the caller writes it
// under NewName and calls Commit. Until Commit succeeds the target and its
// backup are as they were; a replacement that is not committed (a failed
// step, or destruction) removes its new file.
//
// A target that is a symbolic link keeps the link: the file it points to is
// replaced. A target that exists and is not an ordinary file (a device, a
// pipe) is written in place: NewName is the target and Commit only flushes.
class TReplacement {
public:
    // backup: where the old file goes once the new one is complete; empty
    // for none. A failed backup leaves the old backup as it was and does not
    // stop the replacement (the old file is then simply replaced).
    explicit TReplacement(std::string target, std::string backup = {});
    ~TReplacement();
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    // dosOk, or the DOS error of the failed step (dosNameTooLong for a target
    // longer than MaxFileNameLen, dosAccessDenied for a directory).
    int Create();
    // The name to write the new contents under.
    const std::string& NewName() const { return newName_; }
    // Flushes the new file, keeps the old one as the backup and renames the
    // new one over the target. dosOk, or the DOS error of the failed step
    // (the new file is then removed).
    int Commit();
    // Removes the new file; the target and its backup stay as they are.
    void Abandon();
    // The host's errno of the step that failed last (0 when none did), for
    // a message that says why.
    int HostError() const { return hostError_; }

    // For tests: called before each step; returning true makes that step
    // fail as if the host had refused it (no room on the disk).
    std::function<bool(TReplaceStep)> FailAt;

private:
    bool Fails(TReplaceStep step) const { return FailAt && FailAt(step); }

    std::string target_, backup_;
    std::string hostTarget_;  // the file that is replaced, links followed
    std::string hostNew_;
    std::string newName_;
    bool inPlace_ = false;
    bool pending_ = false;  // a new file exists that is not yet the target
    bool hadTarget_ = false;
    int hostError_ = 0;
    uint32_t mode_ = 0;  // the old file's permissions, given to the new one
};

// Writes target through write(newName), which returns false when it could not
// write everything, then commits. dosOk, or the error; a failed write gives
// dosWriteFault. The old file and its backup stay as they were on any failure.
// hostError, when given, receives HostError of a failed Create or Commit.
int WriteReplacing(const std::string& target, const std::string& backup,
                   const std::function<bool(const std::string& newName)>& write,
                   int* hostError = nullptr);
