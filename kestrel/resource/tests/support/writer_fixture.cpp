/*
 * Puts static texts into the design by passing a plain view and a property record through a memory
 * stream, and reopens written resource files to return a dialog or the keys.
 */
#include "writer_fixture.h"

#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

WriterTest::WriterTest() = default;

WriterTest::~WriterTest() = default;

TProtoStaticText* WriterTest::AddStaticText(const TRect& bounds, std::string_view text,
                                            std::string_view className) {
    TStaticText plain(bounds, text);
    TStaticTextProps props{};
    props.Text.Set(text);
    // B lies just outside the rectangle, so TRect(2, 2, 12, 3) gives width 10 and height 1.
    props.FieldWidth = bounds.B.X - bounds.A.X;
    props.FieldHeight = bounds.B.Y - bounds.A.Y;
    props.ClassName.Set(className);
    return AddFromStream<TProtoStaticText>(plain, props);
}

std::unique_ptr<TDialog> WriterTest::LoadDialog(const std::string& fileName, const char* key) {
    TResourceFile rf(new TBufStream(fileName.c_str(), stOpenRead, 512));
    std::unique_ptr<TObject> obj(rf.Get(key));
    // Checked after Get, so an object read with a stream error is dropped; a null object fails the
    // cast too.
    if (rf.Stream->Status != stOk || dynamic_cast<TDialog*>(obj.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<TDialog>(static_cast<TDialog*>(obj.release()));
}

std::vector<std::string> WriterTest::KeysOf(const std::string& fileName) {
    TResourceFile rf(new TBufStream(fileName.c_str(), stOpenRead, 512));
    std::vector<std::string> keys;
    // The strings are copies that outlive rf.
    for (int i = 0; i < rf.Count(); ++i) keys.emplace_back(rf.KeyAt(i));
    return keys;
}
