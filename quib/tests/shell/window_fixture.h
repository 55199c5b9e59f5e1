// A design read at start-up on the VGA screen, ready for a window's handler.
#pragma once

#include <string>
#include <string_view>

#include "shell/parts_window.h"
#include "tests/shell/shell_fixture.h"

namespace quib::test {

// A design read at start-up as the program reads it, on the VGA screen, ready for a window's
// handler: the start-up replay (if the file has a layout) has run.
class WindowTest : public ShellTest {
protected:
    // Reads the design (board, parts, key log) as the first file of the run.
    void open_design(const std::string& text);
    // Runs a window's handler on the keys of a key script; returns the exit code when the
    // program ended meanwhile (the keys ran out or Esc was confirmed), else −1.
    int run_window(int window, std::string_view keys);
    // Replays the layout the way the main loop would after a window started the replay.
    void finish_replay();

    std::string messages() const;
    std::string row_text(int k) const { return state->parts[static_cast<std::size_t>(k)].text.str(); }
    PartEntry& board_field(int k) { return state->board_fields[static_cast<std::size_t>(k)]; }

    PartsWindowMemory parts_memory;
};

// A microstrip board (alumina, s = 25.4 mm) and two lines, the first (30° of 50 Ω) laid from
// the centre.
std::string drawn_design();

}  // namespace quib::test
