// Fuzz target: any key log replays to an end or a stop, never hangs nor reaches the fatal path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/key_codes.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "files/parts_validation.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "models/part_models.h"
#include "screen/message_area.h"
#include "screen/screen_layouts.h"
#include "tests/support/test_platform.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Boards with a fine and a coarse resolution, with two and with four connectors.
constexpr std::string_view boards[] = {
    "\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\n",
    "\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 5 mm\r\nr 0.5 mm\r\na 0 mm\r\n",
    "\\b\r\nt 2\r\nzd 50 Ohms\r\nfd 2 GHz\r\ner 1\r\nh 1 mm\r\ns 100 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\n",
};
constexpr std::string_view parts[] = {
    "\\p\r\ntline 50O 3mm\r\ntline 50O 90D\r\nqline 35O 45D 50Q\r\ntline 50O 0.015mm\r\n",
    "\\p\r\ntline 50O 1mm\r\n\r\ntline 40O 12mm\r\n",
};

struct Fixture {
    Fixture() : state(platform.platform) {
        char pattern[] = "/tmp/replay-fuzz-XXXXXX";
        require(::mkdtemp(pattern) != nullptr);
        folder = pattern;
        path = folder + "/fuzz.qib";
        file.data_folder = pattern;
        quib::Platform& screen = state.platform;
        screen.console.set_text_mode(quib::text_mode_font8x8);
        screen.graphics.init(quib::vga_driver, quib::vga_hi_mode);
        quib::install_message_hooks(state);
        quib::load_screen_layout(state, quib::vga_screen_layout());
        quib::arena_init(state);
        quib::add_part_kinds(state.part_kinds);
        quib::allocate_sweep_results(state, 50);
        read(std::string(boards[0]), false);
    }
    // A run that ends normally leaves no folder behind (a crash leaves it with the finding).
    ~Fixture() { std::filesystem::remove_all(folder); }
    void read(const std::string& text, bool at_startup) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        quib::read_circuit_file(state, file, path, at_startup);
    }

    quib::test::TestPlatform platform;
    quib::ProgramState state;
    quib::CircuitFile file;
    std::string folder;
    std::string path;
};

}  // namespace

// The first byte chooses the board and the parts; every further three bytes are one key-log
// line (key code, node ordinal). The log goes through the real reader and is replayed as
// leaving a window does: the replay must end, stop or be ended by its caller, never hang or
// reach the fatal path, and leave keys coming from the keyboard.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size == 0) {
        return 0;
    }
    std::string text(boards[data[0] % std::size(boards)]);
    text += parts[(data[0] / 4) % std::size(parts)];
    text += "\\c\r\n";
    for (std::size_t k = 1; k + 2 < size; k += 3) {
        const int ordinal = static_cast<std::int8_t>(data[k + 2]) % 40 + 256 * (data[k + 1] % 2);
        text += " " + std::to_string(data[k]) + " " + std::to_string(ordinal) + "\r\n";
    }
    quib::ProgramState& state = fixture.state;
    try {
        fixture.read(text, false);
        if (quib::parse_all_parts(state) != nullptr || !state.circuit_pending) {
            return 0;
        }
        state.last_key = quib::key_code::f2;
        quib::start_replay(state);
        state.current_window = quib::window_layout;
        quib::layout_window(state);
        quib::close_replay(state);
    } catch (const quib::test::ProgramExit&) {
        require(false);
    }
    require(state.live_input);
    require(state.replay.position <= state.key_log_count + 1);
    require(state.last_key == quib::key_code::f2 || state.last_key == quib::key_code::f3);
    return 0;
}
