// The fixture of the resource-file tests: resource files on bytes in memory,
// sample objects put under keys, executable images in front of them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "sample_images.h"
#include "sample_types.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

using Bytes = std::vector<uint8_t>;

class ResourceFile : public ::testing::Test {
protected:
    void SetUp() override { RegisterSampleTypes(); }

    // Opens a resource file on a copy of bytes in memory.
    static std::unique_ptr<TResourceFile> OpenBytes(const Bytes& bytes) {
        return std::make_unique<TResourceFile>(new TMemoryStream(bytes.data(), bytes.size()));
    }
    // Closes the resource file and returns the stream's bytes.
    static Bytes CloseToBytes(std::unique_ptr<TResourceFile>& rf) {
        rf->Flush();
        Bytes b = static_cast<TMemoryStream*>(rf->Stream)->Data();
        rf.reset();
        return b;
    }
    static int16_t SampleA(TResourceFile& rf, std::string_view key) {
        std::unique_ptr<TObject> obj(rf.Get(key));
        auto* s = dynamic_cast<TSample*>(obj.get());
        return s == nullptr ? int16_t(-1) : s->A;
    }
    // A resource file holding the given keys, sample A = 1, 2, ...
    static Bytes MakeFile(const std::vector<const char*>& keys, const Bytes& prefix = {}) {
        auto rf = OpenBytes(prefix);
        int16_t a = 1;
        for (const char* key : keys) {
            TSample sample(a++, 0, key);
            rf->Put(&sample, key);
        }
        return CloseToBytes(rf);
    }
    static Bytes MakeImage(size_t length) { return MakeMzImage(length); }
};
