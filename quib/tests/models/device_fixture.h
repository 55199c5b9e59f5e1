// A program state with a board, the device kinds and a folder for the tests' device files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/complex.h"
#include "core/model_constants.h"
#include "core/program_state.h"
#include "models/device_model.h"
#include "tests/core/core_fixture.h"
#include "tests/models/line_board.h"
#include "tests/support/temp_folder.h"

namespace quib::test {

using Lines = std::array<std::string, 3>;

// A program state with a board, the device kinds, and a fresh current folder where the test
// writes the device files its rows name.
class DeviceTest : public CoreTest {
protected:
    explicit DeviceTest(std::size_t arena_bytes = 1u << 20) : CoreTest(arena_bytes) {
        add_device_kinds(state->part_kinds);
        set_up_board(*state, LineBoard{});
        std::array<char, 4096> here{};
        if (::getcwd(here.data(), here.size()) != nullptr) {
            previous_folder_ = here.data();
        }
        EXPECT_EQ(::chdir(folder_.file("").c_str()), 0);
    }
    ~DeviceTest() override { EXPECT_EQ(::chdir(previous_folder_.c_str()), 0); }

    void write(const std::string& name, std::string_view text) {
        std::ofstream out(folder_.file(name), std::ios::binary);
        out << text;
    }

    // Parses the row as the parts window does; false with the message lines on failure.
    bool parse(int k, std::string_view description) {
        PartEntry& entry = set_row(*state, k, description);
        state->error_flag = false;
        state->messages.clear();
        state->part_kinds.find(entry.kind)->parse(*state, entry);
        return !state->error_flag;
    }

    // A description that fails with the message, the file it names written first.
    struct Refusal {
        std::string_view description;
        std::string_view file;
        Lines message;
    };

    void expect_refused(std::initializer_list<Refusal> cases, std::string_view file_name) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.description);
            SCOPED_TRACE(c.file);
            write(std::string(file_name), c.file);
            EXPECT_FALSE(parse(0, c.description));
            EXPECT_EQ(lines(), c.message);
        }
    }

    Lines lines() const {
        return {std::string(state->messages.line(1)), std::string(state->messages.line(2)),
                std::string(state->messages.line(3))};
    }

    // A sweep of `points` points from `start` in steps of `step`, as the sweep sets it up.
    void sweep_grid(double start, double step, int points) {
        state->sweep.start = start;
        state->sweep.step = step;
        state->sweep.last_index = points - 1;
    }

    // The row's part matrix at sweep point k, in list order (S11, S21, …); a null value (an
    // exact zero) as nothing. Empty with error_flag when the evaluation failed.
    std::vector<std::optional<Complex>> matrix_at_point(int row_index, int k) {
        PartEntry& entry = state->parts[static_cast<std::size_t>(row_index)];
        state->error_flag = false;
        state->sweep.current_index = k;
        state->sweep.frequency = k * state->sweep.step + state->sweep.start;
        state->part_kinds.find(entry.kind)->evaluate(*state, entry);
        std::vector<std::optional<Complex>> cells;
        if (state->error_flag) {
            return cells;
        }
        const SEntry* cell = entry.part_matrix;
        for (int q = 0; q < entry.ports * entry.ports; ++q, cell = cell->next) {
            if (cell == nullptr) {
                ADD_FAILURE() << "the part matrix has fewer than " << entry.ports * entry.ports << " cells";
                break;
            }
            cells.push_back(cell->value != nullptr ? std::optional<Complex>(*cell->value) : std::nullopt);
        }
        return cells;
    }

    // What the file's magnitude and angle in degrees are stored as.
    static Complex stored(double magnitude, double degrees) {
        const double scaled = model_constant::near_one * magnitude;
        const double radians = degrees * model_constant::pi / 180.0;
        return Complex{scaled * std::cos(radians), scaled * std::sin(radians)};
    }

    TempFolder folder_;

private:
    std::string previous_folder_;
};

inline void expect_value(const std::optional<Complex>& actual, const Complex& expected, double tolerance = 1e-15) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->re, expected.re, tolerance);
    EXPECT_NEAR(actual->im, expected.im, tolerance);
}

}  // namespace quib::test
