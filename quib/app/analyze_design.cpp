// The design read and its layout rebuilt for an analysis, as the program's start-up does.
#include "app/analyze_design.h"

#include <string>
#include <utility>

#include "app/analyze_messages.h"
#include "core/arena.h"
#include "core/fatal.h"
#include "core/key_codes.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "files/parts_validation.h"
#include "files/startup_steps.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "screen/screen_layouts.h"

namespace quib {

std::optional<CircuitFileChanges> read_design(ProgramState& state, CircuitFile& file, const std::string& path) {
    // Worked out before the file is opened, because the graphics hook below needs the number
    // during the read. The hook keeps its own copy, as it stays in `file` after this function has
    // returned.
    const int points = sweep_points_for_free_memory(state.platform.dos.heap_free_bytes());
    if (points == 0) {
        clear_message(state);
        fatal_error(state, "Insufficient", "memory to run Quib");
    }
    // The first board read brings the screen and the program's fixed records, then the arena.
    file.hooks.start_graphics = [points](ProgramState& s) {
        s.platform.console.set_text_mode(text_mode_font8x8);
        s.platform.graphics.init(vga_driver, vga_hi_mode);
        load_screen_layout(s, vga_screen_layout());
        allocate_sweep_results(s, points);
    };
    file.hooks.allocate_circuit_memory = arena_init;
    // Both hooks must be in place by now, since the read is what calls them.
    return read_named_file_at_startup(state, file, path);
}

bool rebuild_layout(ProgramState& state, MessagePrinter& printer) {
    state.current_window = window_parts;
    clear_message(state);
    // A null result means that no part was refused; otherwise the entry is the part to name in the
    // note.
    if (const PartEntry* row = parse_all_parts(state)) {
        printer.print(state.messages);
        std::string note = std::string("part ") + row->text.at(1) + " cannot be used";
        if (row->device.error_line > 0) {
            note += ": line " + std::to_string(row->device.error_line) + " of its device file";
        }
        printer.note(note);
        return false;
    }
    // With no circuit pending there is nothing to replay, so the checks after the replay are
    // skipped too.
    if (!state.circuit_pending) {
        return true;
    }
    // The replay carries out the saved key when it ends: F2 goes on to the plot window.
    state.last_key = key_code::f2;
    start_replay(state);
    state.current_window = window_layout;
    layout_window(state);
    // Printed before the replay is judged, so the program's own message stands above the note that
    // may follow.
    printer.print(state.messages);
    // True here means that the replay stopped with part of the key log left over.
    if (close_replay(state)) {
        printer.note("the layout replay ended before the end of its key log");
        return false;
    }
    state.current_window = window_plot;
    // Success needs both: F2 still the last key, and the circuit no longer pending. If either
    // fails the result is false without a further note.
    return state.last_key == key_code::f2 && !state.circuit_pending;
}

void apply_plot_overrides(ProgramState& state, CircuitFile& file, const AnalyzeOptions& options) {
    const std::pair<const std::string*, int> overrides[] = {
        {&options.fl, fl_field}, {&options.fu, fu_field}, {&options.points, points_field}};
    for (const auto& [text, n] : overrides) {
        // An empty text means the option was not given and the file's value stays: with only --fl
        // 0.5, just fl_field changes.
        if (!text->empty()) {
            file.plot_text(n).assign(*text);
        }
    }
    // Done once after the loop, so the field texts are rebuilt from all the overrides together.
    rebuild_plot_field_texts(state, file);
}

}  // namespace quib
