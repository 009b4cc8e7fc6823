// The file list of the file dialog: the matching files of a directory, then
// its sub-directories and "..", each group sorted by name.
#pragma once

#include <cstdint>
#include <string>

#include "tv/sorted_collection.h"
#include "tv/sorted_list_box.h"

// Commands of the file dialog's views. cmFileFocused and cmFileDoubleClicked
// are broadcasts from the file list (InfoPtr: the TFileRec focused or chosen).
constexpr uint16_t cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004;
constexpr uint16_t cmFileFocused = 102, cmFileDoubleClicked = 103;

// One entry of a directory, as find-first reports it.
struct TFileRec {
    uint8_t Attr = 0;  // faDirectory for a directory (and for "..")
    int32_t Time = 0;  // packed DOS date and time
    int64_t Size = 0;
    std::string Name;  // without a directory
    bool IsDirectory() const;
};

// Files first, then directories, then ".."; within a group by name without
// regard to case (byte order where two names differ only in case).
class TFileCollection : public TSortedCollection {
public:
    TFileCollection(int aLimit, int aDelta);
    ~TFileCollection() override;
    TFileRec* At(int index) { return static_cast<TFileRec*>(TCollection::At(index)); }
    int Compare(void* key1, void* key2) override;
    void FreeItem(void* item) override;
};

class TFileList : public TSortedListBox {
public:
    // Two columns; the scroll bar (usually horizontal, below the list) follows
    // the focused item.
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    // Focusing an item broadcasts cmFileFocused to the owner.
    void FocusItem(int item) override;
    // A double click or Space broadcasts cmFileDoubleClicked.
    void SelectItem(int item) override;
    // A directory shows with a trailing '/'.
    std::string GetText(int item, int maxLen) override;
    // A typed letter searches files; with Shift held, or for a leading '.',
    // directories.
    void* GetKey(const char* s) override;

    // Lists the ordinary files of `directory` ("/"-terminated) that match
    // `wildCard` (without regard to case), then its sub-directories other than
    // hidden ones, then ".." (except in the root). Entries that cannot be
    // examined (dangling links, names too long for a file name) are left out.
    // False when the directory cannot be read: the list then holds only ".."
    // (or nothing in the root).
    // At most MaxCollectionSize entries are listed; Truncated tells that
    // there were more.
    bool ReadDirectory(const std::string& directory, const std::string& wildCard);
    bool Truncated = false;

    TFileCollection* Files() const;
    // The focused entry, or nil when the list is empty.
    TFileRec* FocusedFile() const;

private:
    TFileRec SearchKey;
};
