// The six board fields built from the board texts, read and checked, and the board type.
#include "shell/board_fields.h"

#include <array>
#include <string>
#include <string_view>

#include "core/board_keys.h"
#include "core/complex.h"
#include "core/cp437_signs.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "models/description.h"

namespace quib {
namespace {

// The key and its blanks stay; the value may grow to column 16 of the field.
constexpr int board_edit_start = 4;
// The key part takes 4 of these, leaving 12 for value, prefix and unit.
constexpr int board_field_length = 16;
// Stands in the er rule as the unit to match, so er passes only when read_value reports this
// character.
constexpr char no_unit = '?';

// One editable board field: its board text (whose key and range the board keys table gives),
// the unit letter read_value must find, and the unit the window writes after the prefix.
struct BoardFieldRule {
    BoardParam param;
    char unit;
    std::string_view unit_text;
};

constexpr std::array<BoardFieldRule, board_field_count> board_field_rules{{
    {BoardParam::zd, ohm_sign, QUIB_OHM_SIGN},
    {BoardParam::fd, 'H', "Hz"},
    {BoardParam::er, no_unit, ""},
    {BoardParam::h, 'm', "m"},
    {BoardParam::s, 'm', "m"},
    {BoardParam::c, 'm', "m"},
}};

constexpr int s_field = 4;
constexpr int c_field = 5;

std::string_view key_of(const BoardFieldRule& rule) {
    return board_key_row(rule.param).letters;
}

void report_bad_field(ProgramState& state, int k) {
    PartEntry& field = state.board_fields[static_cast<std::size_t>(k)];
    fail(state, {"", "Bad value or unit", "in " + std::string(key_of(board_field_rules[static_cast<std::size_t>(k)]))});
    // In another window the cursor belongs to that window's field, so current_field is left alone
    // there.
    if (state.current_window == window_board) {
        state.current_field = &field;
    }
}

// False with the messages set when the field's text does not hold a value it may take.
bool read_board_field(ProgramState& state, int k) {
    const BoardFieldRule& rule = board_field_rules[static_cast<std::size_t>(k)];
    PartEntry& field = state.board_fields[static_cast<std::size_t>(k)];
    const ScannedValue scanned = read_value(state, field, 1);
    // read_value has already failed, so its error stands and is not replaced by the "Bad value or
    // unit" message.
    if (state.error_flag) {
        return false;
    }
    // The unit must match exactly, a swept value is refused, and the range is tested on the value
    // before fd is scaled down. Nothing has been stored yet, so a refused field leaves the board
    // as it was.
    if (scanned.unit != rule.unit || scanned.swept ||
        !board_value_in_range(scanned.value, board_key_row(rule.param).range)) {
        report_bad_field(state, k);
        return false;
    }
    Board& board = state.board;
    BoardValueText& texts = board.texts[static_cast<std::size_t>(rule.param)];
    double stored = scanned.value;
    // The frequency is kept in units of its prefix: 5 GHz, scanned as 5e9, is stored as 5 with
    // prefix G.
    if (rule.param == BoardParam::fd) {
        stored = scanned.value / si_prefix_factor(scanned.prefix);
        board.fd_prefix = scanned.prefix;
    }
    board.value(rule.param) = stored;
    texts.value.assign(scanned.text.view());
    // The prefix is a single char without a terminator, so the view is given its length of 1.
    texts.prefix.assign(std::string_view(&scanned.prefix, 1));
    return true;
}

}  // namespace

void rebuild_board_fields(ProgramState& state) {
    const CellArea& area = state.screen_layout.board_window;
    for (int k = 0; k < board_field_count; ++k) {
        const BoardFieldRule& rule = board_field_rules[static_cast<std::size_t>(k)];
        const BoardValueText& texts = state.board.texts[static_cast<std::size_t>(rule.param)];
        PartEntry& field = state.board_fields[static_cast<std::size_t>(k)];
        // The key padded to the edit start: "zd  ", "h   ".
        std::string text(key_of(rule));
        text.resize(board_edit_start, ' ');
        // Value "5" with prefix "G" makes "fd  5 GHz"; er has no unit text and ends after its
        // value.
        text += texts.value.view();
        if (!rule.unit_text.empty()) {
            text += " ";
            text += texts.prefix.view();
            text += rule.unit_text;
        }
        field.text.assign(text);
        field.kind = text.front();
        // Positions come from the current screen layout, so the fields must be rebuilt after
        // another layout is loaded.
        field.column = static_cast<std::int16_t>(area.left);
        field.row = static_cast<std::int16_t>(area.top + k);
        field.cursor = board_edit_start;
        field.last_column = board_field_length;
        field.changed = false;
    }
}

void check_board_fields(ProgramState& state) {
    state.error_flag = false;
    for (int k = 0; k < board_field_count; ++k) {
        PartEntry& field = state.board_fields[static_cast<std::size_t>(k)];
        if (!field.changed) {
            continue;
        }
        state.replay.board_changed = true;
        field.evaluated = true;
        field.kind = field.text.empty() ? ' ' : field.text.at(1);
        if (!read_board_field(state, k)) {
            return;
        }
        field.changed = false;
        if (k == s_field) {
            // A new board side checks the separation again: board_setup limits it to s.
            state.board_fields[c_field].changed = true;
        }
    }
}

void toggle_board_type(ProgramState& state) {
    state.replay.board_changed = true;
    Board& board = state.board;
    switch (board.type()) {
    case BoardType::manhattan: board.set_type(BoardType::stripline); break;
    case BoardType::stripline: board.set_type(BoardType::microstrip); break;
    case BoardType::microstrip: board.set_type(BoardType::manhattan); break;
    }
}

const char* board_type_name(const BoardState& state) {
    switch (state.board.type()) {
    case BoardType::manhattan: return "Manhattan ";
    case BoardType::stripline: return "stripline ";
    case BoardType::microstrip: break;
    }
    return "microstrip";
}

}  // namespace quib
