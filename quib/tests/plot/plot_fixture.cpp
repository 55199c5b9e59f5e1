// The plot fixture's circuits, fields, keys, messages, screenshots and designs.
#include "tests/plot/plot_fixture.h"

#include <filesystem>
#include <optional>

#include <sstream>

#include "app/analyze_design.h"
#include "app/analyze_messages.h"
#include "core/plot_field_index.h"
#include "models/part_models.h"
#include "platform/headless/key_script.h"
#include "platform/headless/png_file.h"
#include "plot/plot_fields.h"
#include "plot/plot_window.h"
#include "screen/message_area.h"
#include "screen/screen_layouts.h"

namespace quib::test {

// Prepares a program state for the plot window and drives the window from tests. The constructor
// sets up the VGA screen, message hooks, layout and result lists; draw or load_design then
// supplies a circuit, from a table of lines or from a file. set_field changes one setting, and
// run_plot queues its keys before it calls plot_window, so the window finds its input waiting. The
// state carries over from one run to the next within a test.
PlotTest::PlotTest() {
    Platform& platform = state->platform;
    platform.console.set_text_mode(text_mode_font8x8);
    platform.graphics.init(vga_driver, vga_hi_mode);
    install_message_hooks(*state);
    load_screen_layout(*state, vga_screen_layout());
    allocate_sweep_results(*state, max_points);
    test_platform->backend.keys_only_while_waiting = true;
}

void PlotTest::draw(const LineCircuit& circuit) {
    // A failed ASSERT_TRUE returns from draw only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(set_up_line_circuit(*state, circuit)) << state->messages.line(1) << " / " << state->messages.line(2);
    const auto text_of = [](double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    };
    state->plot_fields[du_field].text.assign("0");
    state->plot_fields[dl_field].text.assign("-40");
    state->plot_fields[fl_field].text.assign(text_of(circuit.fl));
    state->plot_fields[fu_field].text.assign(text_of(circuit.fu));
    state->plot_fields[smith_radius_field].text.assign("Smith radius 1.0");
    // The number is set along with its text, so code that reads plot.smith_radius before the
    // fields are parsed again sees 1 too.
    state->plot.smith_radius = 1.0;
    place_plot_fields(*state);
}

void PlotTest::set_field(int n, std::string_view text) {
    state->plot_fields[static_cast<std::size_t>(n)].text.assign(text);
    place_plot_fields(*state);
}

void PlotTest::queue_keys(std::string_view keys) {
    const KeyScript script = parse_key_script(keys);
    // A script that does not parse queues none of its keys, since this check comes before the
    // loop.
    ASSERT_TRUE(script.error.empty()) << script.error;
    for (const ScriptStep& step : script.steps) {
        test_platform->backend.pending_keys.push_back(step.key);
    }
}

void PlotTest::run_plot(std::string_view keys) {
    queue_keys(keys);
    queue_keys("F3");
    state->last_key = 188;
    state->current_window = window_plot;
    plot_window(*state);
}

std::string PlotTest::messages() const {
    // An empty line keeps its separator, so no messages at all reads as "||".
    return std::string(state->messages.line(1)) + "|" + std::string(state->messages.line(2)) + "|" +
           std::string(state->messages.line(3));
}

void PlotTest::save_screenshot(const std::string& name) const {
    const std::filesystem::path folder = std::filesystem::path(QUIB_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(write_png(render_screen(test_platform->platform.screen), (folder / name).string(), error)) << error;
}

}  // namespace quib::test

namespace quib::test {

bool PlotTest::load_design(const std::string& path) {
    attach_plot_window(*state, file);
    // Starting from an empty table keeps a second load in the same test from adding the kinds on
    // top of the first load's.
    state->part_kinds = PartKindTable{};
    add_part_kinds(state->part_kinds);
    const std::optional<CircuitFileChanges> changes = read_design(*state, file, path);
    if (!changes) {
        return false;
    }
    show_read_plot(*state, *changes);
    std::ostringstream printed;
    MessagePrinter printer(printed);
    const bool rebuilt = rebuild_layout(*state, printer);
    // EXPECT goes on after a failed rebuild, so the hooks are installed again either way and the
    // caller still gets the result.
    EXPECT_TRUE(rebuilt) << printed.str();
    install_message_hooks(*state);
    return rebuilt;
}

}  // namespace quib::test
