// The plot command over the reference circuit: 1000 points swept, drawn, smoothed and marked.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/analyze_design.h"
#include "app/analyze_messages.h"
#include "core/arena.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/part_models.h"
#include "plot/plot_command.h"
#include "plot/plot_window.h"
#include "screen/message_area.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// p in the plot window over the reference circuit (the nine-section stepped-impedance
// low-pass of bench/analyze_reference.qib, rebuilt from its recorded keys): 1000 points swept
// and each drawn as it is computed, then the smoothed curves and the markers, on the headless
// screen.
void BM_PlotOfReferenceCircuit(benchmark::State& bench) {
    TestPlatform platform;
    ProgramState state(platform.platform);
    CircuitFile file;
    install_message_hooks(state);
    add_part_kinds(state.part_kinds);
    attach_plot_window(state, file);
    std::ostringstream printed;
    MessagePrinter printer(printed);
    const std::optional<CircuitFileChanges> changes =
        read_design(state, file, QUIB_SOURCE_DIR "/bench/analyze_reference.qib");
    if (!changes) {
        bench.SkipWithError("the reference circuit cannot be read");
        return;
    }
    show_read_plot(state, *changes);
    if (!rebuild_layout(state, printer)) {
        bench.SkipWithError("the reference circuit cannot be analysed");
        return;
    }
    state.plot_fields[points_field].text.assign("Points 1000");
    state.current_window = window_plot;
    for (auto _ : bench) {
        plot_command(state, PlotRequest{});
        if (!state.sdata_present) {
            bench.SkipWithError("the plot failed");
            return;
        }
    }
    bench.SetItemsProcessed(bench.iterations() * 1000);
}
BENCHMARK(BM_PlotOfReferenceCircuit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib::test
