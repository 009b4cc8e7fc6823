// The screens the byte benchmark records from kestrel and hands to the
// ncurses peer, so that both programs draw the very same cells.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tv/drivers.h"

struct TRecordedFrame {
    std::vector<TScreenCell> cells;  // kPtyCols x kPtyRows, row by row
    int16_t cursorX = 0, cursorY = 0;
    bool cursorVisible = false;
};

constexpr int kPtyCols = 80, kPtyRows = 25;

// A file of frames: each the cells (two bytes, little-endian), then the
// cursor's column, row and visibility, two bytes each. False on a short file.
inline bool WriteFrames(const std::string& path, const std::vector<TRecordedFrame>& frames) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    auto put = [&](unsigned v) {
        std::fputc(int(v & 0xFF), f);
        std::fputc(int((v >> 8) & 0xFF), f);
    };
    for (const auto& fr : frames) {
        for (TScreenCell c : fr.cells) put(c);
        put(unsigned(fr.cursorX));
        put(unsigned(fr.cursorY));
        put(fr.cursorVisible ? 1 : 0);
    }
    return std::fclose(f) == 0;
}

inline bool ReadFrames(const std::string& path, std::vector<TRecordedFrame>& frames) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    auto get = [&](unsigned& v) {
        int lo = std::fgetc(f), hi = std::fgetc(f);
        v = unsigned(lo) | unsigned(hi) << 8;
        return lo != EOF && hi != EOF;
    };
    bool ok = true;
    for (;;) {
        TRecordedFrame fr;
        fr.cells.resize(size_t(kPtyCols) * kPtyRows);
        unsigned v = 0;
        if (!get(v))
            break;  // the end of the file, between frames
        fr.cells[0] = TScreenCell(v);
        for (size_t i = 1; i < fr.cells.size() && ok; ++i) {
            ok = get(v);
            fr.cells[i] = TScreenCell(v);
        }
        unsigned x = 0, y = 0, vis = 0;
        ok = ok && get(x) && get(y) && get(vis);
        if (!ok)
            break;
        fr.cursorX = int16_t(x);
        fr.cursorY = int16_t(y);
        fr.cursorVisible = vis != 0;
        frames.push_back(std::move(fr));
    }
    std::fclose(f);
    return ok && !frames.empty();
}
