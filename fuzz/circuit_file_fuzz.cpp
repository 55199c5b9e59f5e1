// Fuzz target: any circuit file, read at start-up or later, ends with the design in its bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/transmission_lines.h"
#include "tests/support/test_platform.h"

namespace {

void require(bool condition) {
    // A trap, unlike assert, still fires in builds that define NDEBUG.
    if (!condition) {
        __builtin_trap();
    }
}

constexpr std::string_view valid_board =
    "\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\n";

struct Fixture {
    Fixture() : state(platform.platform) {
        char pattern[] = "/tmp/circuit-fuzz-XXXXXX";
        require(::mkdtemp(pattern) != nullptr);
        folder = pattern;
        path = folder + "/fuzz.qib";
        file.data_folder = folder;
        std::ofstream(folder + "/setup.qib", std::ios::binary) << valid_board;
        quib::arena_init(state);
        quib::add_line_kinds(state.part_kinds);
        quib::allocate_sweep_results(state, 50);
    }
    // A run that ends normally leaves no folder behind (a crash leaves it with the finding).
    ~Fixture() { std::filesystem::remove_all(folder); }
    void read(std::string_view bytes, bool at_startup) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        quib::read_circuit_file(state, file, path, at_startup);
    }

    // Declared before the state, which is constructed from it: members initialise in declaration
    // order.
    quib::test::TestPlatform platform;
    quib::ProgramState state;
    quib::CircuitFile file;
    std::string folder;
    std::string path;
};

}  // namespace

// The first byte chooses a start-up read or a later one; the rest is the file. Every read must
// end, keep the key log, the points and the rows in their bounds, and a later read must never
// leave an invalid board in place.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // One byte value in four means start-up: 0, 4 and 8 do, 7 (remainder 3) does not.
    const bool at_startup = data[0] % 4 == 0;
    quib::ProgramState& state = fixture.state;
    // Outside the try block, so an exit while reading the valid board is not tolerated.
    fixture.read(valid_board, false);
    try {
        fixture.read(bytes, at_startup);
    } catch (const quib::test::ProgramExit& exit) {
        // Only a start-up read may exit, and only with the fatal code; the checks below still run
        // on the state it left.
        require(at_startup && exit.code == quib::exit_fatal);
    }
    require(state.key_log_count >= 0 && state.key_log_count <= quib::key_log_capacity);
    // The index counts from zero, so with 50 points the highest allowed is 49.
    require(state.sweep.last_index < state.max_points);
    for (int k = 0; k < quib::parts_row_count; ++k) {
        const quib::PartEntry& row = state.parts[static_cast<std::size_t>(k)];
        // The length is tested first so that at(1) has a character to read.
        require(row.text.size() >= 2 && row.text.at(1) == quib::parts_row_letters[k]);
    }
    if (!at_startup) {
        require(quib::board_ok(state.board));
    }
    return 0;
}
