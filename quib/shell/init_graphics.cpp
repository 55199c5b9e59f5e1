// VGA or EGA chosen and opened, the fixed records made, the frames drawn.
#include "shell/init_graphics.h"

#include <string>

#include "core/fatal.h"
#include "core/key_codes.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "plot/plot_window.h"
#include "screen/screen_layouts.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Chooses a VGA or EGA screen, fills the records that need it and then switches the display to
// graphics. choose_graphics settles the driver and mode, init_graphics keeps the order of the
// steps, and open_graphics either succeeds or ends the program through graphics_failure. The
// screen layout has to be loaded before the frames are drawn, because their cell areas come from
// state.screen_layout.
constexpr int message_frame_colour = 12;
constexpr int plot_fields_frame_colour = 2;

// The text mode is restored before the write, so the message lands on a text screen.
[[noreturn]] void graphics_failure(ProgramState& state, const std::string& text) {
    Console& console = state.platform.console;
    console.set_text_mode(state.saved_text_mode);
    console.write(text + "\r\n");
    state.platform.end_program(exit_graphics_error);
}

// The frame lies one cell outside the area on each side: columns 2 to 10 get their frame at 1 and
// 11.
void frame_around(ProgramState& state, const CellArea& area, int colour) {
    draw_frame(state, area.left - 1, area.top - 1, area.right + 1, area.bottom + 1, colour, FrameStyle::single_sides);
}

// The plot texts du to the Smith radius blank and the four S texts empty until a plot section
// fills them.
void reset_plot_texts(ProgramState& state, CircuitFile& file) {
    for (int n = 0; n < plot_field_count; ++n) {
        file.plot_text(n).assign(n < first_s_field ? " " : "");
    }
    rebuild_plot_field_texts(state, file);
    rebuild_plot_fields(state);
}

}  // namespace

// Any option other than 0, or an adapter not detected as VGA, ends in the EGA choice.
GraphicsChoice choose_graphics(int display_option, int detected_driver) {
    if (display_option == 0 && detected_driver == vga_driver) {
        return GraphicsChoice{vga_driver, vga_hi_mode, true};
    }
    return GraphicsChoice{ega_driver, ega_hi_mode, false};
}

void open_graphics(ProgramState& state, int driver, int mode) {
    Graphics& graphics = state.platform.graphics;
    if (const int code = graphics.register_driver(); code < 0) {
        graphics_failure(state, "EGA/VGA Driver Problem: " + Graphics::error_text(code));
    }
    graphics.init(driver, mode);
    if (const int result = graphics.result(); result != graphics_ok) {
        graphics_failure(state, "Graphics error: " + Graphics::error_text(result));
    }
}

void init_graphics(ProgramState& state, CircuitFile& file) {
    int detected = detect_driver;
    int detected_mode = 0;
    state.platform.graphics.detect(detected, detected_mode);
    const GraphicsChoice choice = choose_graphics(state.board.display, detected);
    if (choice.vga) {
        state.platform.console.set_text_mode(text_mode_font8x8);
    }
    load_screen_layout(state, choice.vga ? vga_screen_layout() : ega_screen_layout());
    for (PartEntry& row : state.parts) {
        row.last_column = static_cast<std::int16_t>(FieldText::capacity());
    }
    allocate_sweep_results(state, state.max_points);
    reset_plot_texts(state, file);

    open_graphics(state, choice.driver, choice.mode);

    frame_around(state, state.screen_layout.message_area, message_frame_colour);
    frame_around(state, state.screen_layout.plot_fields, plot_fields_frame_colour);
    // Colours are indexed by the window number itself, labels from 0, hence the - 1 on the label
    // alone.
    write_field(state, state.window_colours[window_plot], state.window_labels[window_plot - 1]);
    state.error_flag = false;
    // run_main_loop takes the first window from last_key, so F3 opens the parts window.
    state.last_key = key_code::f3;
    state.current_field = &state.parts[0];
}

}  // namespace quib
