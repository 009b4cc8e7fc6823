/*
 * Builds the sample dialog and a lone button in memory and stores both behind the given prefix.
 * The input line for 20 characters takes 21 bytes and the check boxes 2, which makes the 23-byte
 * record the tests expect.
 */
#include "sample_resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "resource_dialogs.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/resource_file.h"

void WriteSampleResources(const std::string& path, const std::vector<uint8_t>& prefix) {
    RegisterResourceTypes();
    {
        // Truncating drops earlier content, and the block closes the file so that the prefix is on
        // disk before the resource stream opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(prefix.data()), std::streamsize(prefix.size()));
    }
    TDialog d(TRect(10, 4, 60, 17), "Order form");
    auto* name = new TInputLine(TRect(3, 3, 30, 4), 20);
    d.Insert(name);
    d.Insert(new TLabel(TRect(2, 2, 10, 3), "~N~ame", name));
    auto* options = new TCheckBoxes(TRect(3, 6, 30, 8),
                                    new TSItem("~G~ift wrap", new TSItem("~E~xpress", nullptr)));
    d.Insert(options);
    d.Insert(new TLabel(TRect(2, 5, 12, 6), "~O~ptions", options));
    d.Insert(new TButton(TRect(3, 10, 13, 12), "O~K~", cmOK, bfDefault));
    d.Insert(new TButton(TRect(15, 10, 25, 12), "Cancel", cmCancel, bfNormal));
    // Puts the focus on the input line, where the tests start typing; the stored dialog keeps it.
    d.SelectNext(false);
    TButton button(TRect(0, 0, 10, 2), "Lone", cmOK, bfNormal);

    TResourceFile rf(new TBufStream(path.c_str(), stOpen, 512));
    rf.Put(&d, "Order");
    rf.Put(&button, "Button");
    // Flushed before the check, so that Status covers these writes too.
    rf.Flush();
    EXPECT_EQ(rf.Stream->Status, stOk);
}
