/*
 * Reads a directory into a sorted collection and broadcasts to the owner which entry is focused or
 * chosen. ReadDirectory searches twice, for files by wildcard and for directories regardless of
 * it, then installs the finished collection in the list. The broadcasts carry pointers to records
 * that the collection owns and deletes, so a receiver must not keep them beyond its lifetime.
 */
#include "tv/file_list.h"

#include <algorithm>
#include <cctype>

#include "tv/dos/errors.h"
#include "tv/dos/find.h"
#include "tv/dos/host_name.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace {
// Lower ranks sort first: files, then directories, with ".." at the very end.
int Rank(const TFileRec& r) {
    if (r.Name == "..")
        return 2;
    return r.IsDirectory() ? 1 : 0;
}

int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for negative values, which bytes above 127 give
        // where char is signed.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

TFileRec* MakeRec(const SearchRec& s) {
    auto* r = new TFileRec;
    r->Attr = s.Attr;
    r->Time = s.Time;
    r->Size = s.Size;
    r->Name = s.Name;
    return r;
}
}  // namespace

bool TFileRec::IsDirectory() const {
    return (Attr & faDirectory) != 0;
}

TFileCollection::TFileCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

TFileCollection::~TFileCollection() {
    FreeAll();
}

int TFileCollection::Compare(void* key1, void* key2) {
    const auto& a = *static_cast<const TFileRec*>(key1);
    const auto& b = *static_cast<const TFileRec*>(key2);
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (int c = CompareNoCase(a.Name, b.Name); c != 0)
        return c;
    // Names differing only in case, such as "a.dlg" and "A.dlg", fall back to byte order, so they
    // stay distinct entries; 0 needs equal rank and an identical name.
    return a.Name.compare(b.Name) < 0 ? -1 : a.Name == b.Name ? 0 : 1;
}

void TFileCollection::FreeItem(void* item) {
    delete static_cast<TFileRec*>(item);
}

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TSortedListBox(bounds, 2, aScrollBar) {}

TFileCollection* TFileList::Files() const {
    return static_cast<TFileCollection*>(List);
}

TFileRec* TFileList::FocusedFile() const {
    if (List == nullptr || Focused < 0 || Focused >= List->Count())
        return nullptr;
    return Files()->At(Focused);
}

void TFileList::FocusItem(int item) {
    TSortedListBox::FocusItem(item);
    if (List != nullptr && item >= 0 && item < List->Count())
        Message(Owner, evBroadcast, cmFileFocused, List->At(item));
}

void TFileList::SelectItem(int item) {
    if (List != nullptr && item >= 0 && item < List->Count())
        Message(Owner, evBroadcast, cmFileDoubleClicked, List->At(item));
}

std::string TFileList::GetText(int item, int maxLen) {
    if (List == nullptr || item < 0 || item >= List->Count() || maxLen <= 0)
        return {};
    const TFileRec* r = Files()->At(item);
    std::string s = DisplayName(r->Name);
    if (r->IsDirectory())
        s += '/';
    if (int(s.size()) > maxLen)
        s.resize(std::size_t(maxLen));
    return s;
}

// Builds the record to compare against. Since rank precedes name, Attr decides whether files or
// directories are searched: Shift held or a leading '.' means directories. The result points to a
// member that the next call overwrites.
void* TFileList::GetKey(const char* s) {
    SearchKey.Name = s;
    const bool wantDirectory = (ShiftState & (kbLeftShift | kbRightShift)) != 0 || (s[0] == '.');
    SearchKey.Attr = wantDirectory ? uint8_t(faDirectory) : uint8_t(0);
    // A typed '/' names the directory itself, not a part of its name.
    if (!SearchKey.Name.empty() && SearchKey.Name.back() == '/') {
        SearchKey.Name.pop_back();
        SearchKey.Attr = faDirectory;
    }
    return &SearchKey;
}

bool TFileList::ReadDirectory(const std::string& directory, const std::string& wildCard) {
    auto* files = new TFileCollection(16, 16);
    // A collection holds at most MaxCollectionSize items; what does not fit
    // is left out rather than overflowing it. One place is kept for "..".
    Truncated = false;
    // Takes ownership of the record: it goes into the collection or is deleted.
    auto add = [this, files](TFileRec* r) {
        if (files->Count() < MaxCollectionSize - 1 || r->Name == "..") {
            files->Insert(r);
        } else {
            Truncated = true;
            delete r;
        }
    };
    SearchRec s;
    bool readable = true;
    int rc = FindFirst(directory + wildCard, 0, s);
    if (rc != dosOk && rc != dosNoMoreFiles)
        readable = false;
    // Directories are skipped here because the second search collects them; otherwise one could be
    // listed twice.
    for (; rc == dosOk; rc = FindNext(s))
        if (!(s.Attr & faDirectory))
            add(MakeRec(s));
    bool sawParent = false;
    // Uses "*" so that directories stay reachable under a filter like "*.dlg". Asking for
    // faDirectory still returns ordinary files, hence the test in the loop.
    rc = FindFirst(directory + "*", faDirectory, s);
    if (rc != dosOk && rc != dosNoMoreFiles)
        readable = false;
    for (; rc == dosOk; rc = FindNext(s)) {
        if (!(s.Attr & faDirectory) || s.Name == ".")
            continue;
        sawParent = sawParent || s.Name == "..";
        add(MakeRec(s));
    }
    // Even a directory that cannot be read can be left again.
    if (!sawParent && directory != "/") {
        SearchRec parent;
        parent.Attr = faDirectory;
        parent.Name = "..";
        add(MakeRec(parent));
    }
    NewList(files);
    // An empty list has no entry to focus, so the owner is told with a null record; receivers must
    // check for it.
    if (Range == 0)
        Message(Owner, evBroadcast, cmFileFocused, nullptr);
    return readable;
}
