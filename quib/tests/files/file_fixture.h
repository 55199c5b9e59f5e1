// A program state in a fresh working folder with its own data folder, for the file tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/transmission_lines.h"
#include "tests/core/core_fixture.h"
#include "tests/support/temp_folder.h"

namespace quib::test {

// Lines joined with the given line end (DOS CR LF unless said otherwise).
inline std::string text_of(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n") {
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line);
        text.append(end);
    }
    return text;
}

inline std::string contents_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A valid board in the file's own words, as a user might write it.
inline std::string board_lines() {
    return text_of({"\\b", "zd 50 Ohms", "fd 5 GHz", "er 9.8", "h 0.635 mm", "s 25.4 mm", "c 0 mm", "r 0.01 mm",
                    "a 0 mm", "p 4", "m 0.6"});
}

// A program state in a fresh working folder, with a data folder of its own, the line kinds
// and result lists for 100 points; the message lines shown are recorded.
class FileTest : public CoreTest {
protected:
    FileTest() {
        add_line_kinds(state->part_kinds);
        allocate_sweep_results(*state, 100);
        previous_folder = std::filesystem::current_path();
        std::filesystem::current_path(folder.file(""));
        file.data_folder = folder.file("data");
        std::filesystem::create_directory(file.data_folder);
        state->hooks.show_message = [this](ProgramState& s) {
            shown.append(std::string(s.messages.line(1)) + "|" + std::string(s.messages.line(2)) + "|" +
                         std::string(s.messages.line(3)) + "\n");
        };
    }
    ~FileTest() override { std::filesystem::current_path(previous_folder); }

    // Writes the text as name in the working folder and reads it.
    void load(std::string_view name, std::string_view text, bool at_startup) {
        write_bytes(folder.file(std::string(name)), text);
        shown.clear();
        read_circuit_file(*state, file, std::string(name), at_startup);
    }
    // The board of board_lines() taken at start-up.
    void start_with_board() { load("start.qib", board_lines(), true); }

    std::string board_text(BoardParam param) const { return state->board.texts[static_cast<int>(param)].value.str(); }
    std::string prefix_text(BoardParam param) const { return state->board.texts[static_cast<int>(param)].prefix.str(); }
    std::string saved_text() { return circuit_file_text(*state); }
    bool shown_contains(std::string_view text) const { return shown.find(text) != std::string::npos; }

    TempFolder folder;
    std::filesystem::path previous_folder;
    CircuitFile file;
    std::string shown;
};

}  // namespace quib::test
