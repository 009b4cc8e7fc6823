// The entries of the clusters' and the list box's property dialogs, typed as
// a user types them into the open dialog (its first field focused), ending
// with Enter on the default button; and a repeatable source of random
// numbers for the filler words.
#pragma once

#include <string>
#include <vector>

#include "tv/fake_terminal.h"
#include "tv/keys.h"

struct ClusterEntry {
    // Check boxes: the boxes checked; radio buttons: the item pressed (one).
    std::vector<int> defaults;
    std::vector<std::string> items;  // index = item number; "" leaves it empty
    std::string field;               // empty: keep the default name
    std::string columns;             // empty: keep
    std::string width;               // empty: keep
    std::string className;           // empty: keep
    std::string helpContext = {};    // empty: keep
};

// radio: the dialog's default cluster is a radio-button one (moving presses).
inline void TypeClusterEntry(FakeTerminal& term, const ClusterEntry& e, bool radio) {
    int sel = 0;
    for (int d : e.defaults) {
        for (; sel < d; ++sel) term.PushKey(kbDown);
        if (!radio)
            term.PushKey(kbSpace);
    }
    term.PushKey(kbTab);
    for (int k = 0; k < 16; ++k) {
        if (size_t(k) < e.items.size() && !e.items[size_t(k)].empty())
            term.PushText(e.items[size_t(k)]);
        term.PushKey(kbTab);
    }
    for (const std::string* text :
         {&e.field, &e.helpContext, (const std::string*)nullptr, &e.className, &e.columns}) {
        if (text != nullptr && !text->empty())
            term.PushText(*text);
        term.PushKey(kbTab);
    }
    if (!e.width.empty())
        term.PushText(e.width);
    term.PushKey(kbEnter);
}

struct ListBoxEntry {
    std::string height, width, columns;  // empty: keep
    bool toggleScrollBar = false;
    std::string field;  // empty: keep
};

inline void TypeListBoxEntry(FakeTerminal& term, const ListBoxEntry& e) {
    for (const std::string* text : {&e.height, &e.width, &e.columns}) {
        if (!text->empty())
            term.PushText(*text);
        term.PushKey(kbTab);
    }
    if (e.toggleScrollBar)
        term.PushKey(kbSpace);
    term.PushKey(kbTab);
    if (!e.field.empty())
        term.PushText(e.field);
    term.PushKey(kbEnter);
}
