// Dialogs from a resource file: open a resource file (or an executable that
// carries resources behind its image), list its keys, load a dialog by key,
// and describe the data record a dialog gives back. Only the framework's own
// classes are needed to read a dialog the designer wrote.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TDialog;
class TResourceFile;

// Opens path (the host's name, as on the command line) for reading. Nil, with a one-line reason in why, when the file
// cannot be opened or its resources (or the image in front of them) are
// damaged. The caller owns the result.
std::unique_ptr<TResourceFile> OpenResources(const std::string& path, std::string& why);

// The keys in index order.
std::vector<std::string> ResourceKeys(TResourceFile& resources);

// The dialog stored under key (owned by the caller), or nil with a reason:
// no such key, a resource that cannot be read, or one that is no dialog.
std::unique_ptr<TDialog> LoadDialog(TResourceFile& resources, const std::string& key,
                                    std::string& why);

// The data record of d as a program reads it (GetData), one line for its
// size and one for each view that carries data, in the record's order:
//   "data record: 29 bytes"
//   "input line: \"hello\""  /  "check boxes: 0x0005"  /  "radio buttons: 2"
//   "list box: item 3"  /  "<n> bytes: 01 02 ..." for another view.
std::vector<std::string> DescribeData(TDialog& d);

// Registers the framework's dialog classes for reading (safe to repeat).
void RegisterResourceTypes();
