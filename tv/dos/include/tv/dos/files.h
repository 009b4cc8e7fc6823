// Whole-file operations: exists, rename, delete.
#pragma once

#include <string>

// True when find-first finds `name`: a file (not a directory, not a device)
// of exactly that name, also one whose name begins with a dot, or, for a name
// with wildcards, any ordinary file that matches (attribute 0: no hidden
// files). False for names longer than MaxFileNameLen.
bool FileExists(const std::string& name);

// Renames a file or directory. Like DOS, never replaces an existing file: a
// target that exists gives dosAccessDenied. Other results: dosOk,
// dosFileNotFound, dosPathNotFound, dosNotSameDevice, dosNameTooLong.
int Rename(const std::string& oldName, const std::string& newName);

// Deletes a file (not a directory: dosAccessDenied). Results as for Rename.
int Erase(const std::string& name);
