/*
 * Paints a fixed test screen in VGA graphics and then echoes keys until Esc. The entry function
 * opens graphics, has the layout drawn, and loops on the keyboard, turning each key into text for
 * the message area. Frames and labels are placed in text cells, while the shapes use pixel
 * coordinates. Both ways out, a graphics error and Esc, put the saved text mode back and end the
 * program, so control does not return to the caller.
 */
#include "app/platform_demo.h"

#include <string>

#include "core/fatal.h"
#include "core/program_state.h"
#include "screen/colours.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

void draw_layout(ProgramState& state) {
    Graphics& graphics = state.platform.graphics;
    draw_frame(state, 2, 1, 23, 9, 2, FrameStyle::single_sides);
    draw_frame(state, 25, 1, 52, 16, state.window_colours[window_layout], FrameStyle::double_lines);
    draw_frame(state, 53, 1, 80, 17, state.window_colours[window_plot], FrameStyle::double_lines);
    draw_frame(state, 25, 18, 80, 34, state.window_colours[window_plot], FrameStyle::double_lines);
    draw_frame(state, 1, 15, 24, 34, state.window_colours[window_parts], FrameStyle::double_lines);
    write_at(state, 27, 1, state.window_colours[window_layout], state.window_labels[0].text.view());
    write_at(state, 55, 1, state.window_colours[window_plot], " SMITH CHART ");
    write_at(state, 27, 18, state.window_colours[window_plot], state.window_labels[1].text.view());
    write_at(state, 3, 15, state.window_colours[window_parts], state.window_labels[2].text.view());

    draw_bar(state, 6, 203, 12, 406, 212);
    draw_rectangle(state, 15, 203, 12, 406, 212);

    graphics.set_color(draw_colour(state, 10));
    graphics.circle(527, 114, 108);
    // The arc's centre is (635, 6), so its quarter turn runs from the top of the circle at (527,
    // 6) to the right end of the diameter at (635, 114).
    graphics.arc(527 + 108, 114 - 108, 180, 270, 108);
    graphics.line(527 - 108, 114, 527 + 108, 114);
    graphics.set_fill_style(FillPattern::solid, fill_colour(state, 1));
    // The circle and the diameter must already be drawn, since they bound the fill that starts at
    // (527, 164).
    graphics.flood_fill(527, 114 + 50, 10);  // the lower half of the chart

    draw_rectangle(state, 10, 242, 245, 608, 460);
    graphics.set_line_style(LineStyle::dotted, 0, normal_width);
    // Multiplying before dividing keeps the lines evenly spread: k = 9 gives 242 + 329 = 571,
    // where nine steps of a truncated 36 would stop at 566.
    for (int k = 1; k < 10; ++k) {
        draw_line(state, 2, 242 + k * 366 / 10, 246, 242 + k * 366 / 10, 459);
    }
    for (int k = 1; k < 5; ++k) {
        draw_line(state, 2, 243, 245 + k * 215 / 5, 607, 245 + k * 215 / 5);
    }
    graphics.set_line_style(LineStyle::solid, 0, normal_width);
    for (int curve = 1; curve <= 4; ++curve) {
        for (int x = 260; x < 600; x += 40) {
            // Integer division makes neighbouring markers zigzag by 10 pixels: on curve 1, x = 260
            // gives 6 % 2 = 0 and y = 330, x = 300 gives 7 % 2 = 1 and y = 340.
            const int y = 300 + curve * 30 + (x / 40 % 2) * 10;
            draw_marker(state, x, y, curve);
            draw_dot(state, x + 20, y, curve);
        }
    }
    graphics.set_color(draw_colour(state, 15));
    graphics.set_text_justify(HorizontalJustify::centre, VerticalJustify::top);
    graphics.out_text_xy(304, 227, "8x8 text: \xEC \xEA \xF8 \xE6");
    graphics.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
}

std::string key_description(ProgramState& state, std::uint8_t key) {
    Keyboard& keyboard = state.platform.keyboard;
    // A key byte of 0 announces an extended key whose code comes with the next read. Taking it
    // here keeps the loop from seeing it as a key of its own, where a second byte of 27 would end
    // the demo.
    std::string text = key == 0 ? "Key 0 + " + std::to_string(keyboard.read_key()) : "Key " + std::to_string(key);
    if (keyboard.shift_held()) {
        text += " Shift";
    }
    return text;
}

}  // namespace

void run_platform_demo(ProgramState& state) {
    Platform& platform = state.platform;
    platform.console.set_text_mode(text_mode_font8x8);
    platform.graphics.init(vga_driver, vga_hi_mode);
    if (const int result = platform.graphics.result(); result != graphics_ok) {
        platform.console.set_text_mode(state.saved_text_mode);
        platform.console.write("Graphics error: " + Graphics::error_text(result) + "\r\n");
        platform.end_program(exit_graphics_error);
    }
    // These cells lie just inside the frame drawn from (1, 10) to (24, 14), and the three rows
    // hold the three lines shown for each key.
    state.message_area = MessageArea{2, 11, 23, 13};
    draw_layout(state);
    draw_frame(state, 1, 10, 24, 14, 12, FrameStyle::single_sides);
    // Echoing keys should not beep at each one.
    state.live_input = false;
    show_lines(state, {"Platform demo", "Type keys", "Esc to end"});
    for (;;) {
        const std::uint8_t key = platform.keyboard.read_key();
        if (key == 27) {
            break;
        }
        const std::string text = key_description(state, key);
        clear_message(state);
        show_lines(state, {"Platform demo", text, "Esc to end"});
    }
    platform.graphics.close();
    platform.console.set_text_mode(state.saved_text_mode);
    platform.console.clear_screen();
    platform.end_program(exit_normal);
}

}  // namespace quib
