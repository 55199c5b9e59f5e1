// The circuit and setup files (".qib") as the windows use them: read, save, the file's name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/short_string.h"

namespace quib {

// What the windows must do while a read is still running, between a board it takes and the
// sections after it; an empty hook does nothing. Everything else a read changed is returned
// (CircuitFileChanges) and shown by the windows once it is over.
struct CircuitFileHooks {
    // First board of the run: graphics mode and the circuit memory, which the board's set-up
    // that follows needs.
    std::function<void(ProgramState&)> start_graphics;
    std::function<void(ProgramState&)> allocate_circuit_memory;
    // The layout erased for the new board (the circuit's arena region restarted and the
    // results dropped) before the sections after the board are read into them.
    std::function<void(ProgramState&)> erase_layout;
};

// What a read changed, for the windows to show once it is over.
struct CircuitFileChanges {
    bool board_taken = false;      // a board was taken: the board fields are rebuilt from it
    bool plot_texts_read = false;  // a plot section rebuilt the plot fields' texts
    bool file_taken = false;       // the file was read to its end: rows, board and plot are drawn
};

// The folder of the running program's data: next to the executable when setup.qib lies
// there (the build tree), else ../share/quib beside its bin folder.
std::string program_data_folder();

// What the circuit file keeps beside the program state.
struct CircuitFile {
    CircuitFileHooks hooks;
    std::array<FieldText, plot_field_count> plot_texts{};  // by plot field index
    bool board_ok = false;
    // Why the last read did not take the file as written (an improper section, a line that
    // ended a section early, a row cut short); empty when it did.
    std::string incomplete;
    bool graphics_started = false;
    FileNameText current_file_name;
    // Where "\QUIB\setup.qib" lives: the program's own data folder.
    std::string data_folder = program_data_folder();
    int file_name_colour = 15;
    // Files longer than this are not circuit files; reading stops there and says so.
    std::size_t max_file_bytes = 16u << 20;

    FieldText& plot_text(int field) { return plot_texts[static_cast<std::size_t>(field)]; }
};

// Start-up: the named file, else the setup file (fatal "setup.qib", "not found" when there
// is none), read for the first time; the name typed stays the save default, unless the file
// was no circuit file: then the setup file is read and setup.qib offered, as without a name.
// What the read changed.
CircuitFileChanges read_startup_file(ProgramState& state, CircuitFile& file, std::string name);
// How a read of a circuit file ended: done (read, or stopped by what it met, as the messages
// say), or refused because no line of the file starts a section ("Improper", "Quib file"),
// with nothing of the program changed.
enum class CircuitRead { done, not_circuit_file };
struct CircuitReadResult {
    CircuitRead outcome = CircuitRead::done;
    CircuitFileChanges changes;
};
// Reads a circuit file (".qib" appended to a name without a dot). At start-up a bad board
// ends the program; later the current board stays and the messages say why.
CircuitReadResult read_circuit_file(ProgramState& state, CircuitFile& file, std::string name, bool at_startup);
// Asks for a file name and writes the whole design; the previous file survives any failure.
void save_circuit_file(ProgramState& state, CircuitFile& file);

// The setup file's board; name becomes the setup file's path when one was found.
void read_setup_board(ProgramState& state, CircuitFile& file, std::string& name);
// Tries setup.qib here, then in the data folder; true with "Missing board#", "Try" and the
// name shown for 2 seconds when one can be read.
bool find_setup_file(ProgramState& state, CircuitFile& file, std::string& name);
// The whole file (at most max_file_bytes + 1 bytes, to tell a longer one), or nothing with "File not found" and the
// name for a second when report is set.
std::optional<std::string> open_for_reading(ProgramState& state, const CircuitFile& file, bool report,
                                            std::string_view name);
// "Bad or invalid" and the first invalid key, then the fatal path.
[[noreturn]] void report_bad_board(ProgramState& state);
// True when a file of the given size fits the free space of the target's folder; else
// "Full or bad disk" is shown.
bool check_disk_space(ProgramState& state, const std::string& target, std::size_t file_bytes);
void show_file_name(ProgramState& state, const CircuitFile& file, std::string_view name);
// Appends (last_key, ordinal) to the key log; a full log overwrites its last entry.
void append_key(ProgramState& state, std::int16_t ordinal);
// The prefix letter of fd, in which every frequency of the program is given.
char freq_unit(const Board& board);

// The file as the writer produces it, CR LF line ends.
std::string circuit_file_text(ProgramState& state);
// The plot fields' texts from the plot texts; a Smith radius that is not above 0 becomes 1.
void rebuild_plot_field_texts(ProgramState& state, CircuitFile& file);

}  // namespace quib
