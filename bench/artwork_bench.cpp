// Artwork of a board holding all 18 parts: a staircase of lines with a mitred bend at every
// node and both connectors joined, printed at the full page width (W = 1200 on the LaserJet,
// 960 on the dot-matrix printer). The printer is /dev/null, so the figures are the command's
// own work: boxes, bands and bytes. Peak memory is the process's resident high-water mark
// after the runs, and the raster memory the command holds is reported beside it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>

#include "hardcopy/artwork.h"
#include "hardcopy/rasterize_band.h"
#include "models/line_physics.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib {
namespace {

constexpr double board_side_mm = 50.8;
constexpr double reduction_ratio = 4.0;  // p·s = 203.2 mm, a whole page across
constexpr double step_mm = 2.5;

double peak_resident_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

class EighteenPartBoard : public test::ArtworkTest {
public:
    explicit EighteenPartBoard(ArtworkFormat format) {
        use_printer("/dev/null");
        use_board(format, board_side_mm, 0.6);
        state->board.p = reduction_ratio;
        rebuild_artwork_dot_pitches(*state);
        board_setup(*state);
        test::CircuitBuilder circuit(program());
        std::map<int, test::BoardPoint> nodes;
        test::BoardPoint at{10.0, 8.0};
        nodes[1] = at;
        circuit.connector(1, 1);
        for (int k = 0; k < parts_row_count; ++k) {
            set_model_row(k, 't', step_mm, 0.6 + 0.05 * k);
            circuit.part(k, {k + 1, k + 2});
            (k % 2 == 0 ? at.x_mm : at.y_mm) += step_mm;
            nodes[k + 2] = at;
        }
        circuit.connector(2, parts_row_count + 1);
        circuit.build();
        place(circuit, nodes);
    }
    void TestBody() override {}

    // One whole command, labels typed; false when it did not complete.
    bool print_once() {
        test_platform->type_text("Eighteen parts\rbench\r");
        artwork_command(*state);
        return state->messages.line(2) == "Artwork completed";
    }
};

void run_artwork(benchmark::State& bench, ArtworkFormat format, ArtworkPrinter printer) {
    EighteenPartBoard board(format);
    const double resident_before_kib = peak_resident_kib();
    for (auto _ : bench) {
        if (!board.print_once()) {
            bench.SkipWithError("the artwork did not complete");
            return;
        }
    }
    const ArtworkRun run(printer, artwork_width(board.program().board, printer));
    bench.counters["band_buffer_bytes"] = static_cast<double>(run.band.buffer.size());
    bench.counters["peak_rss_kib"] = peak_resident_kib();
    bench.counters["peak_rss_growth_kib"] = peak_resident_kib() - resident_before_kib;
}

void BM_ArtworkLaserJet18Parts(benchmark::State& bench) {
    run_artwork(bench, ArtworkFormat::laserjet, ArtworkPrinter::laserjet);
}
BENCHMARK(BM_ArtworkLaserJet18Parts)->Unit(benchmark::kMillisecond);

void BM_ArtworkDotMatrix18Parts(benchmark::State& bench) {
    run_artwork(bench, ArtworkFormat::dot_matrix, ArtworkPrinter::dot_matrix);
}
BENCHMARK(BM_ArtworkDotMatrix18Parts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
