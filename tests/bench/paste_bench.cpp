// Time of a long bracketed paste: 64 KB of text in lines of 60 characters,
// decoded into pasted records, and taken through the event manager as evPaste
// events as the application reads them.
#include <benchmark/benchmark.h>

#include <string>

#include "tv/drivers.h"
#include "tv/fake_terminal.h"
#include "tv/input_decoder.h"

namespace {

std::string LongPaste() {
    std::string text = "\x1b[200~";
    while (text.size() < size_t{64} * 1024) {
        for (int i = 0; i < 60; ++i) text += char('a' + i % 26);
        text += "\r\n";
    }
    return text + "\x1b[201~";
}

void BM_DecodePaste(benchmark::State& state) {
    const std::string paste = LongPaste();
    size_t records = 0;
    for ([[maybe_unused]] auto _ : state) {
        TInputDecoder d;
        TInputRecord r;
        for (size_t at = 0; at < paste.size(); at += 256) {
            size_t n = std::min<size_t>(256, paste.size() - at);
            d.Feed(reinterpret_cast<const uint8_t*>(paste.data() + at), n);
            while (d.Next(r)) ++records;
        }
    }
    benchmark::DoNotOptimize(records);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(paste.size()));
}
BENCHMARK(BM_DecodePaste);

void BM_PasteThroughTheEventManager(benchmark::State& state) {
    const std::string paste = LongPaste();
    FakeTerminal term;
    term.Install();
    size_t events = 0;
    for ([[maybe_unused]] auto _ : state) {
        term.PushBytes(paste);
        TEvent e;
        for (GetKeyEvent(e); e.What != evNothing; GetKeyEvent(e)) ++events;
    }
    benchmark::DoNotOptimize(events);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(paste.size()));
    DoneEvents();
}
BENCHMARK(BM_PasteThroughTheEventManager);

}  // namespace

BENCHMARK_MAIN();
