// The readers and writers of the circuit file's sections, one file each.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "files/file_lines.h"

namespace quib {

// What a board section read brought.
struct BoardRead {
    bool unknown_key = false;  // the read stopped at a key no board has
    bool r_read = false;
    bool p_read = false;  // a p line with p > 0
};

// The lines of a board section into board, up to the next marker (left unread) or the end.
BoardRead read_board_lines(LineReader& lines, Board& board, bool at_startup);
void write_board_section(const Board& board, std::string& out);

void read_plot_section(LineReader& lines, CircuitFile& file);
void write_plot_section(const PlotState& state, std::string& out);

// The letter of the first row whose description is longer than a row holds (its first 20
// characters are kept), or none.
std::optional<char> read_parts_section(ProgramState& state, LineReader& lines);
void write_parts_section(std::span<const PartEntry> parts, std::string& out);

// False when a data line could not be read: the section ends there, keeping what came before.
bool read_sdata_section(ProgramState& state, LineReader& lines);
void write_sdata_section(const ProgramState& state, std::string& out);

// How a circuit section was read: to its end, stopped at a line that cannot be read, or with
// more keys than the log holds (the later ones overwrote its last entry).
enum class KeyLogRead { complete, unreadable_line, overflowed };
KeyLogRead read_key_log_section(ProgramState& state, LineReader& lines);
void write_key_log_section(const LayoutState& state, std::string& out);

// A line of the file with its CR LF end.
inline void put_line(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace quib
