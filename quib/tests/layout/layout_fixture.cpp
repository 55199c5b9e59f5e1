// The layout fixture's board, parts rows, queued keys and the key log read back.
#include "tests/layout/layout_fixture.h"

#include "layout/layout_editor.h"
#include "models/part_models.h"
#include "platform/headless/key_script.h"
#include "screen/message_area.h"
#include "screen/screen_layouts.h"

namespace quib::test {

// The font and graphics mode are set first, then the screen layout is loaded on them. The part
// kinds go in before any test body runs, because set_part looks each row's kind up there.
LayoutTest::LayoutTest() {
    Platform& platform = state->platform;
    platform.console.set_text_mode(text_mode_font8x8);
    platform.graphics.init(vga_driver, vga_hi_mode);
    install_message_hooks(*state);
    load_screen_layout(*state, vga_screen_layout());
    add_part_kinds(state->part_kinds);
    use_board(LineBoard{});
}

void LayoutTest::use_board(const LineBoard& board) {
    set_up_board(*state, board);
    erase_circuit(*state);
}

// The error flag and messages are cleared before the parse so that what is read afterwards belongs
// to this row alone, and again at the end so that a failed parse does not reach a later
// run_layout.
PartEntry& LayoutTest::set_part(int k, std::string_view description) {
    PartEntry& row = set_row(*state, k, description);
    state->error_flag = false;
    state->messages.clear();
    const PartKind* kind = state->part_kinds.find(row.kind);
    EXPECT_NE(kind, nullptr) << "no model for kind " << row.kind;
    if (kind != nullptr) {
        kind->parse(*state, row);
    }
    row.evaluated = !state->error_flag;
    row.changed = false;
    EXPECT_TRUE(row.evaluated) << description << ": " << state->messages.line(1) << " / " << state->messages.line(2);
    state->error_flag = false;
    state->messages.clear();
    return row;
}

void LayoutTest::queue_keys(std::string_view keys) {
    const KeyScript script = parse_key_script(keys);
    ASSERT_TRUE(script.error.empty()) << script.error;
    for (const ScriptStep& step : script.steps) {
        test_platform->backend.pending_keys.push_back(step.key);
    }
}

// The added F3 gives the window a key to end on once the script is used up. A script that leaves
// the window earlier, such as one with F4, leaves that F3 in pending_keys.
void LayoutTest::run_layout(std::string_view keys) {
    queue_keys(keys);
    queue_keys("F3");
    state->last_key = 187;
    state->current_window = window_layout;
    layout_window(*state);
}

// The log counts from 1, so key_log_count is also the index of the last entry.
std::vector<std::uint8_t> LayoutTest::logged_keys() const {
    std::vector<std::uint8_t> keys;
    for (int k = 1; k <= state->key_log_count; ++k) {
        keys.push_back(state->key_log[static_cast<std::size_t>(k)].key);
    }
    return keys;
}

}  // namespace quib::test
