// Whole-file operations: exists, rename, delete.
#pragma once

#include <string>

// True when find-first with attribute 0 finds `name`: an ordinary file (not a
// directory, not hidden, not a device) of exactly that name or, for a name
// with wildcards, any ordinary file that matches. False for names longer than
// MaxFileNameLen.
bool FileExists(const std::string& name);

// Renames a file or directory. Like DOS, never replaces an existing file: a
// target that exists gives dosAccessDenied. Other results: dosOk,
// dosFileNotFound, dosPathNotFound, dosNotSameDevice, dosNameTooLong.
int Rename(const std::string& oldName, const std::string& newName);

// Deletes a file (not a directory: dosAccessDenied). Results as for Rename.
int Erase(const std::string& name);
