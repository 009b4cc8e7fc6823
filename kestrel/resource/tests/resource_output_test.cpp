// Writing the plain dialog into files on disk: a new file, a second key, an
// existing executable (MZ and ELF) kept byte for byte in front of the
// resources, a file of another kind, a target whose own extension is ".BKP",
// damaged and unusable targets, and a full disk, also when the error only
// shows while the index is written at closing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "kestrel/design_state.h"
#include "kestrel/plain_copy.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_output.h"
#include "sample_images.h"
#include "temp_tree.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/frame.h"
#include "tv/resource_file.h"
#include "tv/static_text.h"
#include "writer_fixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

class ResourceOutput : public WriterTest {
protected:
    ResourceOutput() {
        Design().ProtoDialog()->Locate(TRect(4, 3, 44, 15));
        Design().ProtoDialog()->Title = "Plain";
        AddStaticText(TRect(2, 2, 12, 3), "~F~irst");
    }
    // Writes the plain copy of the design under key into name, with backup
    // as the name of its backup; an existing regular file counts as existing.
    bool Write(const std::string& name, const std::string& backup, const char* key) {
        std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
        TResourceTarget target{name, backup, fs::is_regular_file(name)};
        return PutResource(target, key, *plain);
    }
    bool Write(const std::string& name, const char* key) {
        return Write(name, BackupOf(name), key);
    }
    // The backup name the backup rule gives: same directory and base name,
    // extension ".BKP".
    static std::string BackupOf(const std::string& name) {
        return fs::path(name).replace_extension(".BKP").string();
    }
    // The texts of the static texts of a dialog read back, frontmost first.
    static std::vector<std::string> TextsOf(TDialog* d) {
        std::vector<std::string> texts;
        if (d == nullptr)
            return texts;
        d->ForEach([&](TView* v) {
            if (auto* t = dynamic_cast<TStaticText*>(v))
                texts.push_back(t->GetText());
        });
        return texts;
    }
    static bool StartsWith(const Bytes& bytes, const Bytes& prefix) {
        return bytes.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), bytes.begin());
    }
    static bool BlockAt(const Bytes& bytes, size_t at) {
        return bytes.size() >= at + 4 &&
               std::equal(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + 4), "FBPR");
    }
};

}  // namespace

TEST_F(ResourceOutput, ANewFileHoldsTheDialogUnderItsKey) {
    const std::string name = dir.File("new.rez");
    ASSERT_TRUE(Write(name, "MainDialog"));
    EXPECT_TRUE(BlockAt(ReadFileBytes(name), 0));
    EXPECT_FALSE(fs::exists(BackupOf(name)));
    EXPECT_EQ(KeysOf(name), std::vector<std::string>{"MainDialog"});
    auto d = LoadDialog(name, "MainDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, "Plain");
    EXPECT_EQ(d->GetBounds(), TRect(4, 3, 44, 15));
    EXPECT_EQ(TextsOf(d.get()), std::vector<std::string>{"~F~irst"});
    // Read back as the framework's own classes, although the designer's are
    // registered in this program too.
    EXPECT_EQ(typeid(*d), typeid(TDialog));
    for (TView* v = d->First(); v != nullptr; v = v->NextView())
        EXPECT_TRUE(typeid(*v) == typeid(TStaticText) || typeid(*v) == typeid(TFrame))
            << typeid(*v).name();
}

TEST_F(ResourceOutput, ASecondKeyKeepsTheFirstAndTheSameKeyReplacesIt) {
    const std::string name = dir.File("two.rez");
    ASSERT_TRUE(Write(name, "One"));
    const Bytes first = ReadFileBytes(name);
    AddStaticText(TRect(2, 4, 12, 5), "Second");
    ASSERT_TRUE(Write(name, "Two"));
    EXPECT_EQ(ReadFileBytes(BackupOf(name)), first);
    const Bytes second = ReadFileBytes(name);
    EXPECT_TRUE(BlockAt(second, 0));
    EXPECT_EQ(KeysOf(name), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(TextsOf(LoadDialog(name, "One").get()), std::vector<std::string>{"~F~irst"});
    EXPECT_EQ(TextsOf(LoadDialog(name, "Two").get()),
              (std::vector<std::string>{"Second", "~F~irst"}));

    ASSERT_TRUE(Write(name, "One"));
    EXPECT_EQ(KeysOf(name), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(TextsOf(LoadDialog(name, "One").get()),
              (std::vector<std::string>{"Second", "~F~irst"}));
}

// The image stays byte for byte in front of the resources; the old file
// stays as the backup. A program still runs with its dialogs behind it.
TEST_F(ResourceOutput, AnExecutableKeepsItsImageWithTheResourcesBehindIt) {
    struct Case {
        const char* what;
        Bytes image;
        bool runs;
    };
    const Case cases[] = {
        {"MZ image", MakeMzImage(3000), false},
        {"ELF program", ReadFileBytes(HOST_PROGRAM), true},
    };
    for (const Case& c : cases) {
        const std::string name = dir.File(std::string("prog") + (c.runs ? "" : ".exe"));
        WriteFileBytes(name, c.image);
        fs::permissions(name,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        ASSERT_TRUE(Write(name, "Dlg")) << c.what;
        const Bytes written = ReadFileBytes(name);
        EXPECT_TRUE(StartsWith(written, c.image)) << c.what;
        EXPECT_TRUE(BlockAt(written, c.image.size())) << c.what;
        EXPECT_EQ(ReadFileBytes(BackupOf(name)), c.image) << c.what;
        EXPECT_EQ(KeysOf(name), std::vector<std::string>{"Dlg"}) << c.what;
        EXPECT_EQ(fs::status(name).permissions(), fs::status(BackupOf(name)).permissions())
            << c.what;
        if (c.runs) {
            std::unique_ptr<FILE, int (*)(FILE*)> out(popen((name + " 2>&1").c_str(), "r"), pclose);
            ASSERT_NE(out, nullptr);
            std::array<char, 64> line{};
            ASSERT_NE(fgets(line.data(), int(line.size()), out.get()), nullptr);
            EXPECT_STREQ(line.data(), "host program runs\n");
        }
        fs::remove(BackupOf(name));
    }
}

TEST_F(ResourceOutput, AFileOfAnotherKindGivesOnlyTheNewResource) {
    const std::string name = dir.File("notes.txt");
    const std::string text = "notes that mention MZ and FBPR only inside\r\n";
    const Bytes notes(text.begin(), text.end());
    WriteFileBytes(name, notes);
    ASSERT_TRUE(Write(name, "K"));
    EXPECT_TRUE(BlockAt(ReadFileBytes(name), 0));
    EXPECT_EQ(KeysOf(name), std::vector<std::string>{"K"});
    EXPECT_EQ(ReadFileBytes(BackupOf(name)), notes);
}

// A file whose own extension is ".BKP" is its own backup name: its old
// contents go to the name with ".BKP" appended, and its resources survive.
TEST_F(ResourceOutput, ATargetNamedAsItsOwnBackupKeepsItsResourcesAndACopy) {
    const std::string name = dir.File("old.BKP");
    ASSERT_TRUE(Write(name, "Old"));
    const Bytes before = ReadFileBytes(name);
    const std::string backup = ResourceBackupName(name, BackupOf(name));
    EXPECT_EQ(backup, name + ".BKP");
    EXPECT_EQ(ResourceBackupName(dir.File("a.rez"), dir.File("a.BKP")), dir.File("a.BKP"));

    ASSERT_TRUE(Write(name, backup, "New"));
    EXPECT_EQ(KeysOf(name), (std::vector<std::string>{"New", "Old"}));
    EXPECT_EQ(ReadFileBytes(backup), before);

    // Handed its own name as the backup, the writer refuses and keeps the file.
    EXPECT_FALSE(Write(name, name, "Other"));
    EXPECT_EQ(KeysOf(name), (std::vector<std::string>{"New", "Old"}));
}

// Damaged or cut files are refused with an error; the old file stays where
// it was, byte for byte, and no backup is made of it.
TEST_F(ResourceOutput, DamagedTargetsAreErrorsAndStayAsTheyWere) {
    Bytes damagedIndex;
    {
        const std::string good = dir.File("good.rez");
        ASSERT_TRUE(Write(good, "K"));
        damagedIndex = ReadFileBytes(good);
        damagedIndex[8] = 0xFF;  // the index position past the end
    }
    Bytes cutMz = MakeMzImage(3000);
    cutMz.resize(2000);
    Bytes cutElf = ReadFileBytes(HOST_PROGRAM);
    cutElf.resize(cutElf.size() / 2);
    struct Case {
        const char* what;
        const Bytes& bytes;
    };
    for (const Case& c : {Case{"damaged resource file", damagedIndex}, Case{"cut MZ image", cutMz},
                          Case{"cut ELF program", cutElf}}) {
        const std::string name = dir.File("target.rez");
        WriteFileBytes(name, c.bytes);
        EXPECT_FALSE(Write(name, "New")) << c.what;
        EXPECT_EQ(ReadFileBytes(name), c.bytes) << c.what;
        EXPECT_FALSE(fs::exists(BackupOf(name))) << c.what;
    }
}

TEST_F(ResourceOutput, ADirectoryIsAnErrorAndStaysAsItWas) {
    const std::string name = dir.File("folder.rez");
    fs::create_directory(name);
    WriteFileBytes(name + "/inside", Bytes{1, 2, 3});
    EXPECT_FALSE(Write(name, "K"));
    EXPECT_TRUE(fs::is_directory(name));
    EXPECT_EQ(ReadFileBytes(name + "/inside"), (Bytes{1, 2, 3}));
}

TEST_F(ResourceOutput, AnUnreadableFileIsAnErrorAndStaysAsItWas) {
    const std::string name = dir.File("secret.rez");
    ASSERT_TRUE(Write(name, "K"));
    const Bytes before = ReadFileBytes(name);
    // The superuser reads every file: run by it, the writer runs as the
    // ordinary user the directory and the file then belong to, who may
    // write both and read neither.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.File("").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
    }
    fs::permissions(name, fs::perms::owner_write);
    const int result = AsOrdinaryUser([&] {
        if (Write(name, "New"))
            return 1;
        if (fs::exists(BackupOf(name)))
            return 2;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: written, 2: moved to its backup";
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFileBytes(name), before);
}

// On a full disk every write fails. A small dialog fits in the stream's
// buffer, so nothing fails before the resource file is closed: the error
// shows only while the index is written, and is reported all the same.
TEST_F(ResourceOutput, AFullDiskIsAnErrorAlsoWhenItShowsOnlyAtClosing) {
    const std::string full = "/dev/full";
    ASSERT_TRUE(fs::exists(full));
    {
        std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
        auto* out = new TBufStream(full.c_str(), stCreate, 512);
        TResourceFile rf(out);
        rf.Put(plain.get(), "K");
        ASSERT_EQ(out->Status, stOk) << "the small dialog is still in the buffer";
        rf.Flush();
        out->Close();
        ASSERT_NE(out->Status, stOk);
    }
    EXPECT_FALSE(Write(full, "K"));

    for (int i = 0; i < 20; ++i)
        AddStaticText(TRect(2, 3, 38, 4), "a longer text that fills the stream's buffer");
    EXPECT_FALSE(Write(full, "K"));
}
