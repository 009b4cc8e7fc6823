/*
 * Turns a resource file into a runnable dialog and its data record into printable lines.
 * OpenResources yields the TResourceFile that ResourceKeys lists and LoadDialog reads from;
 * RegisterResourceTypes has to have run by then, because the stream can build only objects of
 * registered classes. Failures come back as a null pointer with the reason in why, which success
 * leaves untouched. DescribeData needs only the dialog and cuts its record into one slice per
 * view.
 */
#include "resource_dialogs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/dos/host_name.h"
#include "tv/file_streams.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/register_dialogs.h"
#include "tv/resource_file.h"

namespace {

std::string Hex(const uint8_t* bytes, size_t n) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        // The buffer fits the longest piece exactly: a space, two digits and the terminating zero.
        // Bytes 1 and 2 give "01 02".
        std::snprintf(buf, sizeof buf, i == 0 ? "%02X" : " %02X", bytes[i]);
        out += buf;
    }
    return out;
}

// Chooses the format by the view's class and by the slice's size; a known class with an unexpected
// size falls through to the hex dump.
std::string Describe(TView* v, const uint8_t* rec, size_t n) {
    char buf[64];
    if (dynamic_cast<TInputLine*>(v) != nullptr && n >= 1) {
        // The first byte is the text's length. It is capped at the bytes that follow it, so a bad
        // length cannot read past this view's slice.
        size_t len = std::min<size_t>(rec[0], n - 1);
        return "input line: \"" + std::string(reinterpret_cast<const char*>(rec + 1), len) + "\"";
    }
    if (n == 2 &&
        (dynamic_cast<TCheckBoxes*>(v) != nullptr || dynamic_cast<TRadioButtons*>(v) != nullptr)) {
        // Low byte first: 02 00 gives 0x0002, the second box marked.
        uint16_t value = uint16_t(rec[0] | rec[1] << 8);
        if (dynamic_cast<TCheckBoxes*>(v) != nullptr)
            std::snprintf(buf, sizeof buf, "check boxes: 0x%04X", value);
        else
            std::snprintf(buf, sizeof buf, "radio buttons: %u", value);
        return buf;
    }
    if (dynamic_cast<TListBox*>(v) != nullptr && n == sizeof(TListBoxRec)) {
        // Copied out because the slice may start at any offset, aligned or not.
        TListBoxRec r;
        std::memcpy(&r, rec, sizeof r);
        std::snprintf(buf, sizeof buf, "list box: item %u", r.Selection);
        return buf;
    }
    return std::to_string(n) + " bytes: " + Hex(rec, n);
}

}  // namespace

void RegisterResourceTypes() {
    RegisterDialogs();
}

std::unique_ptr<TResourceFile> OpenResources(const std::string& path, std::string& why) {
    auto* stream = new TBufStream(ProgramName(path).c_str(), stOpenRead, 512);
    if (stream->Status != stOk) {
        // Without an error number EIO stands in, as strerror(0) would describe a success.
        why = path + ": " + std::strerror(stream->ErrorInfo != 0 ? stream->ErrorInfo : EIO);
        delete stream;
        return nullptr;
    }
    auto resources = std::make_unique<TResourceFile>(stream);
    // The constructor has no result, so a failure shows in the stream's status. The stream now
    // belongs to resources and is deleted with it, not here.
    if (resources->Stream->Status != stOk) {
        why = path + ": damaged resource file or executable";
        return nullptr;
    }
    return resources;
}

std::vector<std::string> ResourceKeys(TResourceFile& resources) {
    std::vector<std::string> keys;
    for (int i = 0; i < resources.Count(); ++i) keys.emplace_back(resources.KeyAt(i));
    return keys;
}

std::unique_ptr<TDialog> LoadDialog(TResourceFile& resources, const std::string& key,
                                    std::string& why) {
    std::vector<std::string> keys = ResourceKeys(resources);
    // Checked first so that an absent key gets its own reason, apart from a failed read.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        why = "no resource under the key \"" + key + "\"";
        return nullptr;
    }
    std::unique_ptr<TObject> obj(resources.Get(key.c_str()));
    if (obj == nullptr || resources.Stream->Status != stOk) {
        why = "the resource \"" + key + "\" cannot be read";
        return nullptr;
    }
    // Tested before ownership is released: an object of another class stays with obj and is
    // destroyed on return.
    auto* dialog = dynamic_cast<TDialog*>(obj.get());
    if (dialog == nullptr) {
        why = "the resource \"" + key + "\" is no dialog";
        return nullptr;
    }
    // The object is the dialog: ownership passes to the result.
    return std::unique_ptr<TDialog>(dynamic_cast<TDialog*>(obj.release()));
}

std::vector<std::string> DescribeData(TDialog& d) {
    const size_t size = d.DataSize();
    std::vector<uint8_t> rec(size);
    d.GetData(rec.data());
    std::vector<std::string> lines{"data record: " + std::to_string(size) + " bytes"};
    if (d.Last == nullptr)
        return lines;
    // The record's order: from the back-most subview to the frontmost.
    size_t offset = 0;
    // The subviews form a ring, so the walk ends on returning to Last, and the test must follow
    // the first step.
    TView* v = d.Last;
    do {
        size_t n = v->DataSize();
        // Views without data add no line. In a 23-byte record with a 21-byte input line first, the
        // check boxes take bytes 21 and 22.
        if (n > 0 && offset + n <= size)
            lines.push_back(Describe(v, rec.data() + offset, n));
        offset += n;
        v = v->Prev();
    } while (v != d.Last);
    return lines;
}
