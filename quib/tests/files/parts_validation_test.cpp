// `parse_all_parts`: the first failing row, only changed rows read, device rows again.
#include "files/parts_validation.h"

#include <string>
#include <vector>

#include "core/arena.h"
#include "models/transmission_lines.h"
#include "tests/core/core_fixture.h"
#include "tests/models/device_fixture.h"
#include "tests/models/line_board.h"

namespace quib::test {
namespace {

class PartsValidation : public CoreTest {
protected:
    PartsValidation() {
        add_line_kinds(state->part_kinds);
        set_up_board(*state, LineBoard{});
    }
};

TEST_F(PartsValidation, TheFirstFailingRowIsReturnedWithItsMessages) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // from row a
        char failing;                   // blank: none
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"all good", {"tline 50Ω 90°", "qline 35Ω 45° 100Q", "", "tline 70Ω 30°"}, ' ', "", ""},
        {"bad unit", {"tline 50Ω 90°", "tline 50X 90°", "tline 70Ω 30°"}, 'b', "Invalid tline", "impedance unit"},
        {"unknown kind", {"tline 50Ω 90°", "", "zap 5"}, 'c', "z is an", "unknown part"},
        {"two bad rows", {"tline 50Ω 90°", "qline 50Ω 90° 0Q", "tline 50Ω", "zap"}, 'b', "Invalid or zero", "Q factor"},
        {"missing number", {"tline 50Ω"}, 'a', "", "Number is missing"},
        // The first swept row is marked to be read again, but the second one is at fault.
        {"second swept row",
         {"tline ?Ω 90°", "tline 50Ω 90°", "tline 50Ω ?°"},
         'c',
         "Parts list has",
         "multiple sweep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < parts_row_count; ++k) {
            set_row(*state, k, k < static_cast<int>(c.rows.size()) ? c.rows[static_cast<std::size_t>(k)] : "");
        }
        state->messages.clear();
        state->current_window = window_parts;
        const PartEntry* row = parse_all_parts(*state);
        if (c.failing == ' ') {
            EXPECT_EQ(row, nullptr);
            EXPECT_FALSE(state->error_flag);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text.at(1), c.failing);
        EXPECT_EQ(state->current_field, row);
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(state->messages.line(1), c.line1);
        EXPECT_EQ(state->messages.line(2), c.line2);
    }
}

TEST_F(PartsValidation, OnlyChangedRowsAreReadAgainAndRowsAfterAFailureWait) {
    set_row(*state, 0, "tline 50Ω 90°");
    set_row(*state, 1, "tline 50X 90°");
    set_row(*state, 2, "tline 70Ω 30°");
    ASSERT_EQ(parse_all_parts(*state), &state->parts[1]);
    EXPECT_FALSE(state->parts[0].changed);
    EXPECT_TRUE(state->parts[2].changed);
    EXPECT_FALSE(state->parts[2].evaluated);

    // Row b mended: it and the waiting row c are read; row a, unchanged, is not read again
    // even though its text is now one that would fail.
    state->parts[0].text.assign(std::string("a ") + cp437("tline 50X 90°"));
    set_row(*state, 1, "tline 35Ω 90°");
    EXPECT_EQ(parse_all_parts(*state), nullptr);
    EXPECT_TRUE(state->parts[2].evaluated);
    EXPECT_FALSE(state->parts[2].changed);
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

class DeviceRows : public DeviceTest {
protected:
    DeviceRows() { add_line_kinds(state->part_kinds); }

    double s21_magnitude_of(int row_index) {
        sweep_grid(1.0, 0.0, 1);
        const auto cells = matrix_at_point(row_index, 0);
        return cells.size() == 4 && cells[1] ? c_magnitude(*cells[1]) / model_constant::near_one : -1.0;
    }
};

// Device data lie below the circuit: a changed device row releases them and the circuit, and
// every device file is read again; another changed row leaves them alone.
TEST_F(DeviceRows, AChangedDeviceRowReadsEveryDeviceFileAgain) {
    write("amp.dev", "s21\n0.5 0\n");
    write("fet.dev", "s21\n0.25 0\n");
    set_row(*state, 0, "device amp");
    set_row(*state, 1, "tline 50Ω 90°");
    set_row(*state, 2, "device fet");
    ASSERT_EQ(parse_all_parts(*state), nullptr);
    ASSERT_FALSE(state->device_mark.empty());
    arena_restart_region(state->arena, state->circuit_mark);
    state->circuit_pending = false;

    write("fet.dev", "s21\n0.75 0\n");
    set_row(*state, 1, "tline 35Ω 90°");
    ASSERT_EQ(parse_all_parts(*state), nullptr);
    EXPECT_FALSE(state->circuit_mark.empty());
    EXPECT_DOUBLE_EQ(s21_magnitude_of(2), 0.25);

    set_row(*state, 0, "device amp 2mm");
    ASSERT_EQ(parse_all_parts(*state), nullptr);
    EXPECT_TRUE(state->circuit_mark.empty());
    EXPECT_TRUE(state->circuit_pending);
    EXPECT_DOUBLE_EQ(s21_magnitude_of(0), 0.5);
    EXPECT_DOUBLE_EQ(s21_magnitude_of(2), 0.75);
}

}  // namespace
}  // namespace quib::test
