// The rasteriser's costliest work: clearing and flood-filling the screen, a thousand lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace quib {
namespace {

// Times clearing, flood-filling and line drawing on an in-memory screen. Each benchmark builds its
// own canvas before the timed loop, so setting the graphics mode is not measured, and hands the
// pixel pointer to DoNotOptimize so that the drawing counts as used. The first two report pixels
// as items, the last one lines. The screen must stay declared before the graphics, which is
// constructed from it.
struct Canvas640x480 {
    Canvas640x480() { graphics.init(vga_driver, vga_hi_mode); }
    Screen screen;
    Graphics graphics{screen};
};

void BM_FullScreenClear(benchmark::State& state) {
    Canvas640x480 canvas;
    for (auto _ : state) {
        canvas.graphics.clear_device();
        benchmark::DoNotOptimize(canvas.screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * screen_width_px * vga_height_px);
}
BENCHMARK(BM_FullScreenClear);

void BM_FullScreenFloodFill(benchmark::State& state) {
    Canvas640x480 canvas;
    int colour = 1;
    for (auto _ : state) {
        // Alternating fill colours, so each round refills the whole screen.
        canvas.graphics.set_fill_style(FillPattern::solid, colour);
        canvas.graphics.flood_fill(320, 240, 15);
        colour = colour == 1 ? 2 : 1;
        benchmark::DoNotOptimize(canvas.screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * screen_width_px * vga_height_px);
}
BENCHMARK(BM_FullScreenFloodFill);

struct Segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// End points spread over the screen by a fixed linear congruential sequence.
std::array<Segment, 1000> spread_segments() {
    std::array<Segment, 1000> segments{};
    std::uint32_t state = 12345;
    auto next = [&state](int limit) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run.
        state = state * 1103515245u + 12345u;
        // The low bits of such a sequence repeat soonest, so eight are dropped. The first step
        // gives 3554416254, shifted 13884438, which a limit of 640 turns into 278.
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limit));
    };
    // A braced list is evaluated left to right, which fixes which draw becomes which coordinate.
    for (Segment& s : segments)
        s = {next(screen_width_px), next(vga_height_px), next(screen_width_px), next(vga_height_px)};
    return segments;
}

void BM_ThousandLines(benchmark::State& state) {
    Canvas640x480 canvas;
    const auto segments = spread_segments();
    for (auto _ : state) {
        for (const Segment& s : segments) canvas.graphics.line(s.x1, s.y1, s.x2, s.y2);
        benchmark::DoNotOptimize(canvas.screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments.size()));
}
BENCHMARK(BM_ThousandLines);

}  // namespace
}  // namespace quib

BENCHMARK_MAIN();
