// Device rows: which file and order, data sets, interpolation, points outside the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/arena.h"
#include "tests/models/device_fixture.h"

namespace quib::test {
namespace {

using DeviceModel = DeviceTest;

// Which file a description reads and how: the fixed order of two-port Touchstone files is
// S11 S21 S12 S22, that of larger ones row by row, and other extensions hold a template.
TEST_F(DeviceModel, FileNameChoosesTheFileAndItsOrder) {
    write("amp.dev", "f s11 s21 s12 s22\n1  0.1 0  0.2 0  0.3 0  0.4 0\n");
    write("amp.s2p", "# GHz S MA R 50\n1  0.1 0  0.2 0  0.3 0  0.4 0\n");
    write("amp.s5p", "f s21\n1  0.5 90\n");
    write("amp.S3P", "1  0.11 0 0.12 0 0.13 0  0.21 0 0.22 0 0.23 0  0.31 0 0.32 0 0.33 0\n");
    // The name rules hold for the file's own name, after the last separator of its path.
    std::filesystem::create_directories(folder_.file("v1.0"));
    std::filesystem::create_directories(folder_.file("sub"));
    write("v1.0/amp.s2p", "# GHz S MA R 50\n1  0.1 0  0.2 0  0.3 0  0.4 0\n");
    write("sub/gain.dev", "f s21\n1  0.5 90\n");
    write("amp.s2p.bak", "# GHz S MA R 50\n1  0.1 0  0.2 0  0.3 0  0.4 0\n");
    struct Case {
        std::string_view description;
        std::vector<double> magnitudes;  // list order, 0 for an exact zero
    };
    const Case cases[] = {
        {"device amp", {0.1, 0.2, 0.3, 0.4}},
        {"device amp.s2p", {0.1, 0.2, 0.3, 0.4}},
        {"device amp.s5p", {0.0, 0.5, 0.0, 0.0}},
        {"device amp.S3P", {0.11, 0.21, 0.31, 0.12, 0.22, 0.32, 0.13, 0.23, 0.33}},
        {"device ./amp.s2p", {0.1, 0.2, 0.3, 0.4}},
        {"device ./amp", {0.1, 0.2, 0.3, 0.4}},
        {"device v1.0/amp.s2p", {0.1, 0.2, 0.3, 0.4}},
        {"device v1.0\\amp.s2p", {0.1, 0.2, 0.3, 0.4}},
        {"device ./sub/gain", {0.0, 0.5, 0.0, 0.0}},
        {"device sub\\gain", {0.0, 0.5, 0.0, 0.0}},
        {"device amp.s2p.bak", {0.1, 0.2, 0.3, 0.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ASSERT_TRUE(parse(0, c.description)) << lines()[0] << " / " << lines()[1];
        sweep_grid(1.0, 0.0, 1);
        const auto cells = matrix_at_point(0, 0);
        ASSERT_EQ(cells.size(), c.magnitudes.size());
        for (std::size_t q = 0; q < cells.size(); ++q) {
            const double magnitude = cells[q] ? c_magnitude(*cells[q]) : 0.0;
            EXPECT_NEAR(magnitude, model_constant::near_one * c.magnitudes[q], 1e-15) << "cell " << q;
        }
    }
}

// A template naming S21 alone gives a two-port whose other entries are exact zeros, and a
// file without frequencies serves every frequency with its one data set.
TEST_F(DeviceModel, OneDataSetWithoutFrequencyServesEveryPoint) {
    write("gain.dev", "s21\n2 45\n");
    ASSERT_TRUE(parse(0, "device gain"));
    EXPECT_EQ(state->parts[0].ports, 2);
    sweep_grid(0.0, 100.0, 3);
    for (int k = 0; k < 3; ++k) {
        const auto cells = matrix_at_point(0, k);
        ASSERT_EQ(cells.size(), 4u) << lines()[0];
        EXPECT_FALSE(cells[0] || cells[2] || cells[3]);
        expect_value(cells[1], stored(2.0, 45.0));
    }
}

TEST_F(DeviceModel, MagnitudeOneIsStoredJustBelowOne) {
    write("short.dev", "s11\n1 0\n");
    ASSERT_TRUE(parse(0, "device short"));
    sweep_grid(1.0, 1.0, 1);
    const auto cells = matrix_at_point(0, 0);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->re, 0.999999999998765);
    EXPECT_EQ(cells[0]->im, 0.0);
}

// Data at 1, 2 and 4; the sweep 1 to 3 in steps of 0.5 lies between them.
TEST_F(DeviceModel, SweepBetweenDataPointsInterpolatesLinearly) {
    write("filter.dev", "f s21\n1 0.2 0\n2 0.4 90\n4 0.8 0\n");
    ASSERT_TRUE(parse(0, "device filter"));
    const Complex at1 = stored(0.2, 0.0);
    const Complex at2 = stored(0.4, 90.0);
    const Complex at4 = stored(0.8, 0.0);
    const auto between = [](const Complex& a, const Complex& b, double t) {
        return Complex{a.re + t * (b.re - a.re), a.im + t * (b.im - a.im)};
    };
    const Complex expected[] = {at1, between(at1, at2, 0.5), at2, between(at2, at4, 0.25), between(at2, at4, 0.5)};
    sweep_grid(1.0, 0.5, 5);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto cells = matrix_at_point(0, k);
        ASSERT_EQ(cells.size(), 4u);
        expect_value(cells[1], expected[k]);
        EXPECT_FALSE(cells[0]);
    }
}

TEST_F(DeviceModel, PointsOutsideTheDataAreReported) {
    write("filter.dev", "f s21\n1 0.2 0\n2 0.4 90\n");
    ASSERT_TRUE(parse(0, "device filter"));
    const std::array<std::string, 3> out_of_range{"Frequency out of", "   range given   ", "in device file"};
    sweep_grid(0.5, 0.5, 3);  // 0.5, 1, 1.5
    EXPECT_TRUE(matrix_at_point(0, 0).empty());
    EXPECT_EQ(lines(), out_of_range);
    EXPECT_EQ(matrix_at_point(0, 1).size(), 4u);
    sweep_grid(1.5, 1.0, 2);  // 1.5, 2.5
    EXPECT_EQ(matrix_at_point(0, 0).size(), 4u);
    EXPECT_TRUE(matrix_at_point(0, 1).empty());
    EXPECT_EQ(lines(), out_of_range);
}

// An entry the template does not name is a real zero at every point; only the flag of the
// prepared point tells a frequency outside the data.
TEST_F(DeviceModel, UnnamedFirstEntryIsNoFrequencyError) {
    write("thru.dev", "f s21 s12\n1 1 0 1 0\n3 1 -90 1 -90\n");
    ASSERT_TRUE(parse(0, "device thru"));
    sweep_grid(1.0, 1.0, 3);
    for (int k = 0; k < 3; ++k) {
        const auto cells = matrix_at_point(0, k);
        ASSERT_EQ(cells.size(), 4u) << "point " << k << ": " << lines()[0];
        EXPECT_FALSE(cells[0]);
    }
}

// The last point of the ordinary grid is exactly fu, which start + k·step may miss.
TEST_F(DeviceModel, PointIsInterpolatedAtTheSweepsOwnFrequency) {
    write("filter.dev", "f s21\n1 0.2 0\n3 0.6 0\n");
    ASSERT_TRUE(parse(0, "device filter"));
    sweep_grid(1.0, 0.5, 3);
    ASSERT_EQ(matrix_at_point(0, 0).size(), 4u);
    PartEntry& entry = state->parts[0];
    state->sweep.current_index = 2;
    state->sweep.frequency = 2.9;
    eval_device(*state, entry);
    ASSERT_FALSE(state->error_flag);
    expect_value(
        entry.part_matrix->next->value ? std::optional<Complex>(*entry.part_matrix->next->value) : std::nullopt,
        stored(0.58, 0.0), 1e-15);
}

// A sweep of a million points interpolates each point as it comes: the arena holds the one
// matrix of the point, not one for every point of the sweep.
TEST_F(DeviceModel, ALongSweepTakesOneMatrixAtATime) {
    write("filter.dev", "f s21\n1 0.2 0\n3 0.6 0\n");
    ASSERT_TRUE(parse(0, "device filter"));
    constexpr int last = 1'000'000;
    sweep_grid(1.0, 2.0 / last, last + 1);
    const std::int64_t before = state->arena.used;
    ASSERT_EQ(matrix_at_point(0, 0).size(), 4u) << lines()[0];
    EXPECT_LT(state->arena.used - before, 256);
    ArenaMark point_mark;
    arena_mark(state->arena, point_mark);
    for (const int k : {1, last / 2, last}) {
        SCOPED_TRACE(k);
        const double f = k * state->sweep.step + state->sweep.start;
        expect_value(matrix_at_point(0, k).at(1), stored(0.2 + 0.2 * (f - 1.0), 0.0), 1e-15);
        arena_release(state->arena, point_mark);
    }
}

// An evaluation below the frequency before (a new sweep, or a part quantity swept at fd)
// gives the bits that a first evaluation there gives, at a data frequency too.
TEST_F(DeviceModel, ALowerFrequencyAfterAHigherOneGivesTheSameBits) {
    write("filter.dev", "f s21\n1 0.2 10\n2 0.4 90\n4 0.8 0\n");
    ASSERT_TRUE(parse(0, "device filter"));
    sweep_grid(2.0, 1.0, 2);
    const auto first = matrix_at_point(0, 0).at(1);
    ASSERT_TRUE(first);
    ASSERT_EQ(matrix_at_point(0, 1).size(), 4u);
    const auto again = matrix_at_point(0, 0).at(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->re, first->re);
    EXPECT_EQ(again->im, first->im);
}

// A falling frequency ends the data without an error.
TEST_F(DeviceModel, DataEndAtAFallingFrequency) {
    write("cut.dev", "f s11\n1 0.1 0\n2 0.2 0\n1.5 0.3 0\n3 0.4 0\n");
    ASSERT_TRUE(parse(0, "device cut")) << lines()[0];
    sweep_grid(2.0, 0.5, 2);
    EXPECT_EQ(matrix_at_point(0, 0).size(), 1u);
    EXPECT_TRUE(matrix_at_point(0, 1).empty()) << "2.5 lies beyond the data that were read";
}

// A repeated frequency (the edge of two segments of a measurement) has two data sets: at and
// below it the first serves, above it the second; the data go on after it. The magnitude of
// data set n is n/10, so the expected magnitude says which sets serve.
TEST_F(DeviceModel, RepeatedFrequencyStartsTheNextSegment) {
    struct Case {
        std::string_view data;
        double frequency;
        double magnitude;  // 0: outside the data
    };
    const Case cases[] = {
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n3 0.4 0\n", 1.5, 0.15},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n3 0.4 0\n", 2.0, 0.2},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n3 0.4 0\n", 2.5, 0.35},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n3 0.4 0\n", 3.0, 0.4},
        {"1 0.1 0\n1 0.2 0\n2 0.3 0\n", 1.0, 0.1},
        {"1 0.1 0\n1 0.2 0\n2 0.3 0\n", 1.5, 0.25},
        {"1 0.1 0\n1 0.2 0\n1 0.3 0\n", 1.0, 0.1},
        {"1 0.1 0\n1 0.2 0\n1 0.3 0\n", 1.5, 0.0},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n2 0.4 0\n4 0.5 0\n", 2.0, 0.2},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n2 0.4 0\n4 0.5 0\n", 3.0, 0.45},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n", 2.0, 0.2},
        {"1 0.1 0\n2 0.2 0\n2 0.3 0\n", 2.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " at " + std::to_string(c.frequency));
        write("segments.dev", "f s11\n" + std::string(c.data));
        ASSERT_TRUE(parse(0, "device segments")) << lines()[0];
        sweep_grid(c.frequency, 0.0, 1);
        const auto cells = matrix_at_point(0, 0);
        if (c.magnitude == 0.0) {
            EXPECT_TRUE(cells.empty());
            continue;
        }
        ASSERT_EQ(cells.size(), 1u) << lines()[0];
        expect_value(cells[0], stored(c.magnitude, 0.0), 1e-15);
    }
}

TEST_F(DeviceModel, OneSetWithFrequencyServesOnlyThatFrequency) {
    write("spot.dev", "f s11\n2 0.5 0\n");
    ASSERT_TRUE(parse(0, "device spot"));
    sweep_grid(2.0, 1.0, 2);
    expect_value(matrix_at_point(0, 0).at(0), stored(0.5, 0.0));
    EXPECT_TRUE(matrix_at_point(0, 1).empty());
}

// The common terminal of a matched two-port without transmission: the indefinite matrix of
// the core's own test, with the common lead as port 2.
TEST_F(DeviceModel, IndefiniteTwoPortIsAThreePort) {
    write("fet.s2p", "1 0 0 0 0 0 0 0 0\n");
    ASSERT_TRUE(parse(0, "indef fet.s2p"));
    EXPECT_EQ(state->parts[0].ports, 3);
    sweep_grid(1.0, 0.0, 1);
    const auto cells = matrix_at_point(0, 0);
    ASSERT_EQ(cells.size(), 9u);
    const double expected[] = {0.25, 0.5, 0.25, 0.5, 0.0, 0.5, 0.25, 0.5, 0.25};
    for (int q = 0; q < 9; ++q) {
        expect_value(cells[q], Complex{expected[q], 0.0}, 1e-15);
    }
}

// A number that cannot be read where a data set would begin ends the data; anywhere else it
// is an error.
TEST_F(DeviceModel, NumbersOfTheDataFile) {
    const Lines missing{"Extra or missing", "number in", "device file"};
    const Lines no_data{"data", "not found in", "device file"};
    struct Case {
        std::string_view data;
        double magnitude;  // 0: the file is refused with `message`
        Lines message;
    };
    const Case cases[] = {
        {"s11\n1.5E-1 0", 0.15, {}},
        {"! amplifier\n\n# s22 in a comment\ns11\n+0.5 0 ! gain", 0.5, {}},
        {"s11\n0.5;0", 0.5, {}},
        {"s11\n0.5 0,5", 0.0, missing},
        {"s11\n0.5 \\0", 0.0, missing},
        {"s11\n0.5", 0.0, missing},
        {"f s11\n1 0.5 0\n2 0.5", 0.0, missing},
        {"s11\n0,5 0", 0.0, no_data},
        {"f s11\n0,5 0.5 0", 0.0, no_data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        write("numbers.dev", c.data);
        ASSERT_EQ(parse(0, "device numbers"), c.magnitude != 0.0);
        if (c.magnitude == 0.0) {
            EXPECT_EQ(lines(), c.message);
            EXPECT_EQ(state->current_field, &state->parts[0]);
            continue;
        }
        sweep_grid(1.0, 0.0, 1);
        EXPECT_NEAR(c_magnitude(*matrix_at_point(0, 0).at(0)), model_constant::near_one * c.magnitude, 1e-15);
    }
}

TEST_F(DeviceModel, FrequenciesAreLargeNumbersToo) {
    write("hz.dev", "f s11\n1.5E9 0.5 0\n2.5E9 0.5 0\n");
    ASSERT_TRUE(parse(0, "device hz"));
    sweep_grid(2e9, 0.0, 1);
    EXPECT_EQ(matrix_at_point(0, 0).size(), 1u);
}

}  // namespace
}  // namespace quib::test
