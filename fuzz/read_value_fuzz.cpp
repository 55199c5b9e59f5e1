// Fuzz target: the description language's readers end, stay in the row, report failures rightly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "models/description.h"
#include "tests/support/test_platform.h"

namespace {

constexpr std::size_t description_capacity = 20;

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Besides a digit, a sign, a comma, a point or a question mark may open a number, so "-5", ".5"
// and a lone "?" all pass.
bool starts_number(char ch) {
    return (ch >= '0' && ch <= '9') || std::string_view("+,-.?").find(ch) != std::string_view::npos;
}

// A failed read reports one of its two messages on line 2 and points at the row.
void require_number_failure(const quib::ProgramState& state, const quib::PartEntry& row) {
    const std::string_view line = state.messages.line(2);
    require(line == "Number is missing" || line == "Invalid number");
    require(state.current_field == &row);
}

// Clears what the failure checks look at; otherwise a failed read at n = 1 would make a good one
// at n = 2 look failed.
void reset(quib::ProgramState& state) {
    state.error_flag = false;
    state.messages.clear();
    state.current_field = nullptr;
}

}  // namespace

// The first byte picks the row letter and the board type; up to 20 more bytes are the
// description. Every reader must end, stay inside the row and report failures as it should.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quib::test::TestPlatform platform;
    static quib::ProgramState state(platform.platform);
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const unsigned selector = static_cast<unsigned char>(bytes[0]);
    std::string text(1, quib::parts_row_letters[selector % quib::parts_row_count]);
    text.push_back(' ');
    text.append(bytes.substr(1, description_capacity));

    quib::PartEntry& row = state.parts[0];
    row.text.assign(text);
    state.board.manhattan = (selector / quib::parts_row_count) % 2 == 1;

    const char kind = quib::part_kind(row);
    require(!(kind >= 'A' && kind <= 'Z'));

    for (int n = 1; n <= 4; ++n) {
        reset(state);
        const int position = quib::find_number(state, row.text.view(), n);
        require((position == 0) == state.error_flag);
        if (position != 0) {
            require(position >= 1 && position <= static_cast<int>(row.text.size()));
            require(starts_number(row.text.at(static_cast<std::size_t>(position))));
        }

        reset(state);
        const quib::ScannedValue scanned = quib::read_value(state, row, n);
        if (state.error_flag) {
            require_number_failure(state, row);
        } else {
            require(std::isfinite(scanned.value));
            require(!scanned.text.empty());
            require(scanned.unit == '?' || row.text.view().find(scanned.unit) != std::string_view::npos);
        }

        reset(state);
        const double plain = quib::read_plain_number(state, row, n);
        if (state.error_flag) {
            require_number_failure(state, row);
        } else {
            require(std::isfinite(plain));
        }
    }

    const bool manhattan = quib::drawn_manhattan(state.board, row);
    require(!state.board.manhattan || manhattan);
    const bool full = quib::full_model(row);
    require(!full || kind == 't' || kind == 'c');
    return 0;
}
