// What generated source files use of the framework, declared for a syntax-only
// compile: the classes, constructors, members and constants the designer
// writes, under the names it writes them with. A generated file that uses
// anything else, or uses these wrongly, does not compile against this header.
#pragma once

typedef unsigned short ushort;
const bool False = false;
const bool True = true;

// Commands offered by the button's property dialog.
const ushort cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14;
// Button flags.
const ushort bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04;
// Help contexts offered by default.
const ushort hcNoContext = 0, hcDragging = 1;

class TRect {
public:
    TRect(int ax, int ay, int bx, int by);
};

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    ushort helpCtx;
};

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    void insert(TView* p);
    void selectNext(bool forwards);
};

class TDialog : public TGroup {
public:
    TDialog(const TRect& bounds, const char* aTitle);
};

class TSItem {
public:
    TSItem(const char* aValue, TSItem* aNext);
};

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, const char* aText);
};

class TButton : public TView {
public:
    TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);
};

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, const char* aText, TView* aLink);
};

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen);
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);
};

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, TSItem* aStrings);
    void setData(void* rec);
};

class TCheckBoxes : public TCluster {
public:
    TCheckBoxes(const TRect& bounds, TSItem* aStrings);
};

class TRadioButtons : public TCluster {
public:
    TRadioButtons(const TRect& bounds, TSItem* aStrings);
};

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);
};

class TListBox : public TView {
public:
    TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);
};

// A class of the user's own program, as the tests' designs name it.
class TMyText : public TStaticText {
public:
    TMyText(const TRect& bounds, const char* aText);
};
