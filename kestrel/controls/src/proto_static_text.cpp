#include "kestrel/proto_static_text.h"

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/num_input_line.h"
#include "kestrel/property_dialog.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/str.h"
#include "tv/stream.h"

TDialog* NewStaticTextDialog() {
    auto* d = new TDialog(TRect(19, 1, 59, 19), PropertyDialogTitle("Static Text"));
    auto* text = new TInputLine(TRect(5, 3, 35, 4), 255);
    d->Insert(text);
    d->Insert(new TLabel(TRect(17, 2, 22, 3), "~T~ext", text));
    auto* width = new TNumInputLine(TRect(5, 6, 35, 7), 0, 80);
    width->HelpCtx = hcTextSize;
    d->Insert(width);
    d->Insert(new TLabel(TRect(13, 5, 25, 6), "Field ~w~idth", width));
    auto* height = new TNumInputLine(TRect(5, 9, 35, 10), 1, 50);
    height->HelpCtx = hcTextSize;
    d->Insert(height);
    d->Insert(new TLabel(TRect(13, 8, 26, 9), "Field ~h~eight", height));
    auto* className = new TInputLine(TRect(5, 12, 35, 13), 24);
    className->HelpCtx = hcClassName;
    d->Insert(className);
    d->Insert(new TLabel(TRect(12, 11, 25, 12), "C~l~ass Name", className));
    d->Insert(new TButton(TRect(5, 14, 15, 16), "~C~ancel", cmCancel, bfNormal));
    d->Insert(new TButton(TRect(24, 14, 34, 16), "O~k~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
}

TProtoStaticText::TProtoStaticText(const TRect& bounds, std::string_view text)
    : TStaticText(bounds, text) {
    TakeDesignMasks();
}

TProtoStaticText::TProtoStaticText(TStream& S) : TStaticText(S) {
    S.Read(&Props, sizeof Props);
    TakeDesignMasks();
}

TProtoStaticText::~TProtoStaticText() = default;

void TProtoStaticText::TakeDesignMasks() {
    SavedEventMask = EventMask;
    SavedOptions = Options;
    EventMask |= evBroadcast;
    Options |= ofSelectable;
}

void TProtoStaticText::Store(TStream& S) {
    Options = SavedOptions;
    EventMask = SavedEventMask;
    TStaticText::Store(S);
    S.Write(&Props, sizeof Props);
    EventMask |= evBroadcast;
    Options |= ofSelectable;
}

TProtoStaticText* TProtoStaticText::Init() {
    auto* t = new TProtoStaticText(TRect(50, 5, 52, 6), " ");
    t->Props.ClassName.Set("TStaticText");
    t->Props.Text.Set("");
    t->Props.FieldWidth = 0;
    t->Props.FieldHeight = 1;
    if (ProtoDialog == nullptr || !RunPropertyDialog(NewStaticTextDialog(), &t->Props)) {
        delete t;
        return nullptr;
    }
    t->Apply();
    ProtoDialog->Insert(t);
    t->SetState(sfActive, true);
    DesignModified = true;
    return t;
}

void TProtoStaticText::Apply() {
    DisposeStr(Text);
    std::string_view text = Props.Text.Get();
    Text = NewStr(text.data(), text.size());
    Size.X = Props.FieldWidth != 0 ? Low16(Props.FieldWidth) : int16_t(TildeFreeLength(text));
    Size.Y = Low16(Props.FieldHeight);
}

void TProtoStaticText::Edit() {
    if (RunPropertyDialog(NewStaticTextDialog(), &Props)) {
        Hide();
        Apply();
        Show();
        DrawView();
        Select();
    }
    DesignModified = true;
}

void TProtoStaticText::WriteCode() {
    SourceFile.Write("dlg->insert(new ");
    SourceFile.Write(Props.ClassName.Get());
    WriteBounds(Origin, Size);
    SourceFile.Write(", \r\n   ");
    WriteQuoted(Props.Text.Get());
    SourceFile.Write("));\r\n");
    SourceFile.WriteLine();
}

TStaticText* TProtoStaticText::MakeCopy() const {
    return new TStaticText(TRect(Origin, Origin + Size), Props.Text.Get());
}

TPalette TProtoStaticText::GetPalette() const {
    static const char normal[] = {7};
    static const char selected[] = {8};
    return GetState(sfSelected) ? TPalette(selected, 1) : TPalette(normal, 1);
}

void TProtoStaticText::SetState(uint16_t aState, bool enable) {
    TStaticText::SetState(aState, enable);
    if (aState & sfSelected)
        DrawView();
}

void TProtoStaticText::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if ((event.What & evMessage) == 0)
        return;
    switch (event.Command) {
        case cmEmitCode:
            if (event.InfoPtr == this) {
                WriteCode();
                ClearEvent(event);
            }
            break;
        case cmEditSelected:
            if (GetState(sfSelected)) {
                Edit();
                ClearEvent(event);
            }
            break;
        case cmMakeCopy:
            if (event.InfoPtr == this) {
                ClearEvent(event);
                event.InfoPtr = MakeCopy();
            }
            break;
        case cmTryStart:
            Options &= uint16_t(~ofSelectable);
            break;
        case cmTryEnd:
            Options |= ofSelectable;
            break;
        default:
            break;
    }
}
