// Device rows and files that cannot be read, each refused with its message.
#include <gtest/gtest.h>

#include <string>

#include "tests/models/device_fixture.h"

namespace quib::test {
namespace {

using DeviceErrors = DeviceTest;

TEST_F(DeviceErrors, DescriptionsThatCannotBeRead) {
    // The text in x.dev is a usable one-port file, so these failures come from the description
    // alone. The last row names y.dev, which this test never writes, and its message leaves the
    // first line empty.
    expect_refused(
        {
            {"device", "s11\n1 0\n", {"Invalid device", "specification", ""}},
            {"device   ", "s11\n1 0\n", {"Invalid device", "specification", ""}},
            {"device x 2", "s11\n1 0\n", {"Invalid length", "or filename", ""}},
            {"device x mm", "s11\n1 0\n", {"Invalid length", "or filename", ""}},
            {"device x -2mm", "s11\n1 0\n", {"Negative length", "or invalid unit", ""}},
            {"device x 2 qm", "s11\n1 0\n", {"Negative length", "or invalid unit", ""}},
            {"device x 0.005mm", "s11\n1 0\n", {"Device length", "must be", ">0.01mm"}},
            {"device y", "s11\n1 0\n", {"", "File not found", "y.dev"}},
        },
        "x.dev");
}

TEST_F(DeviceErrors, DrawnLengths) {
    write("x.dev", "s21\n1 0\n");
    struct Length {
        std::string_view description;
        double length_mm;
    };
    // The expected default comes from the board the fixture has set up, so the test holds no
    // number that depends on that board.
    const double manhattan = state->derived.manhattan_length_mm;
    // The unit may touch the number or follow a space, a comma serves as the decimal sign, and a
    // prefix is applied: 0.5 m becomes 500 mm. Without a length, or with M after one, the
    // Manhattan length is used, so the 2mm in the last row has no effect.
    const Length cases[] = {
        {"device x 2mm", 2.0},   {"device x 2 mm", 2.0},  {"device x 0.5 m", 500.0},     {"device x 1,5mm", 1.5},
        {"device x +3 mm", 3.0}, {"device x", manhattan}, {"device x 2mm M", manhattan},
    };
    for (const Length& c : cases) {
        SCOPED_TRACE(c.description);
        ASSERT_TRUE(parse(0, c.description)) << lines()[0];
        EXPECT_DOUBLE_EQ(state->parts[0].model.length, c.length_mm);
        EXPECT_DOUBLE_EQ(state->parts[0].model.width, c.length_mm);
    }
    // Naming s31 makes a three-port, whose default length is twice that of the two-port above.
    write("y.dev", "s31\n1 0\n");
    ASSERT_TRUE(parse(0, "device y"));
    EXPECT_DOUBLE_EQ(state->parts[0].model.length, 2.0 * manhattan);
}

TEST_F(DeviceErrors, TemplatesThatCannotBeUsed) {
    const std::string_view in_template[] = {"in device", "file template"};
    const auto template_error = [&](std::string_view line1) {
        return Lines{std::string(line1), std::string(in_template[0]), std::string(in_template[1])};
    };
    expect_refused(
        {
            {"device x", "f s11 s22 s11\n", template_error("Repeated sij")},
            {"device x", "f s10\n", template_error("0 port number")},
            {"device x", "frequency only\n", template_error("No port numbers")},
            {"device x", "f s11 s2\n", template_error("Bad port number")},
            {"device x", "f s1x\n", template_error("Bad port number")},
            {"indef x", "f s19\n", template_error("Too many ports")},
            {"device x", "\n\n12 13\n", {"template", "not found in", "device file"}},
            {"device x", "f s11\n", {"data", "not found in", "device file"}},
            {"device x", "f s11\n1 1e300 0\n", {"Number too large", "in device file", ""}},
            {"device x", "f s11\n-1e300 0.5 0\n1e300 0.5 0\n", {"Number too large", "in device file", ""}},
        },
        "x.dev");
}

// The template search skips a first line that is none, then everything up to F, S, f or s
// outside comments.
TEST_F(DeviceErrors, TemplateFoundAfterOtherText) {
    // The f in "Amplifier" would start a template if the first line were not skipped whole. Taking
    // s11 from the comment would give a single cell, and taking s22 from the braces would leave
    // the S21 cell empty, so the checks below tell these mistakes apart.
    write("x.dev", "Amplifier data\n 12 ! s11 in a comment\n{ s22 }\n  S21\n0.5 0\n");
    ASSERT_TRUE(parse(0, "device x")) << lines()[0];
    sweep_grid(1.0, 0.0, 1);
    const auto cells = matrix_at_point(0, 0);
    ASSERT_EQ(cells.size(), 4u);
    expect_value(cells[1], stored(0.5, 0.0));
}

// A byte order mark before the first line, as some editors write one, is passed over in
// every kind of device file.
TEST_F(DeviceErrors, ByteOrderMarkIsPassedOver) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string_view file;
        std::string text;
    };
    const Case cases[] = {
        {"x.dev", mark + "f s11\n2 0.5 30\n"},
        {"x.dev", mark + "S11\n0.5 30\n"},
        {"x.s1p", mark + "2 0.5 30\n"},
        {"x.qib", mark + "\\b{oard}\nfd 1 GHz\n\\s{parameters}\n   f    S11\n  2.0   0.50000   30.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(std::string(c.file), c.text);
        ASSERT_TRUE(parse(0, "device " + std::string(c.file))) << lines()[0];
        sweep_grid(2.0, 0.0, 1);
        expect_value(matrix_at_point(0, 0).at(0), stored(0.5, 30.0), 1e-15);
    }
}

// The limit counts the ports of the finished part: s99 gives nine directly, and s88 gives eight
// plus the common terminal of indef.
TEST_F(DeviceErrors, NinePortsAreTheLimit) {
    write("x.dev", "s99\n1 0\n");
    ASSERT_TRUE(parse(0, "device x"));
    EXPECT_EQ(state->parts[0].ports, 9);
    write("x.dev", "s88\n1 0\n");
    ASSERT_TRUE(parse(0, "indef x"));
    EXPECT_EQ(state->parts[0].ports, 9);
}

TEST_F(DeviceErrors, TouchstoneFilesThatAreRefused) {
    // The data format is refused for Y and Z alike, whether or not a unit comes before the letter.
    // An R needs a number after it, and a negative one is refused too.
    expect_refused(
        {
            {"device x.s2p",
             "# GHz Y MA R 50\n1 0 0 0 0 0 0 0 0\n",
             {"Only S-parameter", "Touchstone files", "can be read"}},
            {"device x.s2p", "# Z\n1 0 0 0 0 0 0 0 0\n", {"Only S-parameter", "Touchstone files", "can be read"}},
            {"device x.s2p", "[Version] 2.0\n# GHz S MA R 50\n", {"Touchstone 2 file", "cannot be read", ""}},
            {"device x.s2p", "# GHz S XY R 50\n", {"Bad option line", "in device file", ""}},
            {"device x.s2p", "# GHz S MA R\n", {"Bad option line", "in device file", ""}},
            {"device x.s2p", "# GHz S MA R -5\n", {"Bad option line", "in device file", ""}},
        },
        "x.s2p");
}

// The data of a Touchstone file keep its line rule: each frequency begins a line, a one- or
// two-port data set fills that line, a larger one ends at the end of a line; every word is a
// number. A broken line is refused with the line that holds it, never read out of step.
TEST_F(DeviceErrors, TouchstoneDataKeepTheLineRule) {
    const std::string two_port = "# GHz S MA R 50\n1 0.1 0 0.5 0 0.5 0 0.1 0\n";
    const std::string three_port_set = "0.11 0 0.12 0 0.13 0 0.21 0 0.22 0 0.23 0 0.31 0 0.32 0 0.33 0";
    struct Case {
        std::string_view file;
        std::string text;
        int error_line;  // 0: read
    };
    const Case cases[] = {
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1\n3 0.1 0 0.5 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1 0 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1\n0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 nan 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 NaN 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 inf 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 -inf 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 1.#QNAN 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2 0.1 0 0.5dB 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "2;0.1 0 0.5 0 0.5 0 0.1 0\n", 3},
        {"x.s2p", two_port + "end\n", 3},
        {"x.s2p", "# GHz S MA R 50\r\n! CR LF\r\n1 0.1 0 0.5 0 0.5 0 0.1 0\r\n2 0.1 0 0.5\r\n", 4},
        {"x.s2p", "# GHz S MA R 50\r! lone CR\r\r2 0.1 0 0.5 0 0.5 0 0.1\r", 4},
        {"x.s1p", "1 0.5 0\n2 0.5\n0\n", 2},
        {"x.s1p", "1 0.5 0 2 0.5 0\n", 1},
        {"x.s3p", "1 " + three_port_set + " 2\n", 1},
        {"x.s3p", "1 " + three_port_set + "\n2 0.11 0\n", 2},
        {"x.s3p", "1 " + three_port_set + "\n2 0.11 x\n", 2},
        // What reads: comments after the numbers, blanks and control characters (a tab, the
        // end-of-file mark of DOS), later option lines, sets of larger files over lines.
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1 0 ! gain\n", 0},
        {"x.s2p", two_port + "2\t0.1 0 +0.5 0 0.5 0 0.1 0!gain\n# GHz S RI R 50\n\x1A", 0},
        {"x.s3p", "1 0.11 0 0.12 0 0.13 0\n 0.21 0 0.22 0 0.23 0\n 0.31 0 0.32 0 0.33 0\n", 0},
        {"x.s4p",
         "1 1 0 0 0 0 0 0 0\n0 0 1 0 0 0 0 0\n0 0 0 0 1 0 0 0\n0 0 0 0 0 0 1 0 ! diagonal\n"
         "2 1 0 0 0 0 0 0 0\n0 0 1 0 0 0 0 0\n0 0 0 0 1 0 0 0\n0 0 0 0 0 0 1 0\n",
         0},
        // The noise parameters of a two-port begin at or below the last frequency.
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1 0\n! noise\n1 2.5 0.3 40 0.2\n2 2.7 0.3 45 0.2\n", 0},
        {"x.s2p", two_port + "2 0.1 0 0.5 0 0.5 0 0.1 0\n2 2.5 0.3 40 0.2\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(std::string(c.file), c.text);
        const bool read = parse(0, "device " + std::string(c.file));
        EXPECT_EQ(read, c.error_line == 0) << lines()[0];
        EXPECT_EQ(state->parts[0].device.error_line, c.error_line);
        if (!read) {
            EXPECT_EQ(lines(), (Lines{"Extra or missing", "number in", "device file"}));
            EXPECT_EQ(state->current_field, &state->parts[0]);
        }
    }
}

// A template file keeps the stream rule: line breaks do not matter.
TEST_F(DeviceErrors, TemplateFileDataMayBreakAnywhere) {
    write("x.dev", "f s11 s21\n1 0.5\n0 0.25 0\n2\n0.5 0 0.25 0\n");
    ASSERT_TRUE(parse(0, "device x")) << lines()[0];
    sweep_grid(2.0, 0.0, 1);
    const auto cells = matrix_at_point(0, 0);
    ASSERT_EQ(cells.size(), 4u);
    expect_value(cells[1], stored(0.25, 0.0));
}

// Without an option line a Touchstone file is in the program's unit and magnitude and angle;
// a later option line is a comment; the reference may have decimals.
TEST_F(DeviceErrors, TouchstoneOptionLines) {
    struct Option {
        std::string_view lines;
        double frequency;  // the file's 2 in the program's GHz
        Complex s11;
    };
    // The board's unit is GHz, so 2 MHz is expected at 0.002. With RI the two numbers are scaled
    // directly, without sine or cosine; with DB, 0.5 becomes the magnitude 10^(0.5/20), about
    // 1.059.
    const Option cases[] = {
        {"2 0.5 30", 2.0, stored(0.5, 30.0)},
        {"# MHz S MA R 50\n2 0.5 30", 0.002, stored(0.5, 30.0)},
        {"# kHz ri\n2 0.5 30", 2e-6, Complex{0.5 * model_constant::near_one, 30.0 * model_constant::near_one}},
        {"# Hz S DB R 50\n# MHz S RI R 75\n2 0.5 30", 2e-9, stored(std::pow(10.0, 0.5 / 20.0), 30.0)},
        {"! comment\n#\n2 0.5 30", 2.0, stored(0.5, 30.0)},
        // A text editor's byte order mark must not turn the option line into data.
        {"\xEF\xBB\xBF# MHz S RI R 50\n2 0.5 30", 0.002,
         Complex{0.5 * model_constant::near_one, 30.0 * model_constant::near_one}},
        // 0.5 from 150 Ω is 450 Ω, which reflects 0.8 from 50 Ω.
        {"# GHz S MA R 150.0\n2 0.5 0", 2.0, stored(0.8, 0.0)},
    };
    for (const Option& c : cases) {
        SCOPED_TRACE(c.lines);
        write("x.s1p", std::string(c.lines) + "\n");
        ASSERT_TRUE(parse(0, "device x.s1p")) << lines()[0];
        // A single data set with a frequency serves only that frequency, so a wrongly converted
        // unit leaves the matrix empty and at(0) throws instead of reading past the end.
        sweep_grid(c.frequency, 0.0, 1);
        expect_value(matrix_at_point(0, 0).at(0), c.s11, 1e-14);
    }
}

// A first data frequency in a smaller unit is the number the user sweeps from, not one a
// rounding above it.
TEST_F(DeviceErrors, FrequenciesInAnotherUnitKeepTheirValue) {
    struct Case {
        std::string_view file;
        std::string_view text;
        double start;  // the first data frequency in GHz
    };
    const Case cases[] = {
        {"x.s1p", "# Hz S MA R 50\n300000000 0.5 0\n3000000000 0.5 0\n", 0.3},
        {"x.s1p", "# MHz S RI R 50\n13 0.5 0\n20 0.5 0\n", 0.013},
        {"c.qib",
         "\\b{oard}\nzd 50.000 Ohms\nfd 900.000 MHz\n\\s{parameters}\n   f    S11\n  13.00000   0.50000    0.0\n"
         "  900.00000   0.50000    0.0\n",
         0.013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(std::string(c.file), c.text);
        ASSERT_TRUE(parse(0, "device " + std::string(c.file))) << lines()[0];
        // Only point 0 is evaluated, and it lies exactly on the first data frequency. A converted
        // value even slightly above it would put the point outside the data and leave the matrix
        // empty.
        sweep_grid(c.start, 0.1, 2);
        EXPECT_EQ(matrix_at_point(0, 0).size(), 1u) << lines()[0];
    }
}

// A circuit file serves through its stored results, in its own frequency unit; referred to
// another zd they are changed to the board's only when they name every Sij.
TEST_F(DeviceErrors, CircuitFileAsDevice) {
    // The header puts S21 before S11, so the columns must be assigned by name: by position, S21
    // would receive 0.1 instead of 0.5. The frequencies are in MHz, as on the fd line.
    const auto circuit_file = [](std::string_view zd_line, std::string_view header) {
        return "\\b{oard} {.qib file for QUIB, version 2.1d}\r\n" + std::string(zd_line) +
               "\r\nfd  900.000 MHz   {design frequency. 0<fd}\r\n\\p{arts window}\r\ntline 50O 90D\r\n"
               "\\s{parameters}\r\n" +
               std::string(header) +
               "\r\n  800.00000   0.50000   30.0   0.10000    0.0   0.10000    0.0   0.50000   30.0\r\n"
               "  1000.0000   0.50000   40.0   0.10000    0.0   0.10000    0.0   0.50000   40.0\r\n"
               "\\c{ircuit}\r\n  97   0  a\r\n";
    };
    write("c.qib", circuit_file("zd   50.000  Ohms {normalizing impedance. 0<zd}", "   f    S21    S11    S12    S22"));
    ASSERT_TRUE(parse(0, "device c.qib")) << lines()[0];
    sweep_grid(0.9, 0.0, 1);
    const auto cells = matrix_at_point(0, 0);
    ASSERT_EQ(cells.size(), 4u);
    // 900 MHz is halfway between the rows at 800 and 1000, so the real and imaginary parts are
    // averaged separately, not the magnitudes and angles.
    expect_value(cells[1],
                 Complex{(stored(0.5, 30.0).re + stored(0.5, 40.0).re) / 2.0,
                         (stored(0.5, 30.0).im + stored(0.5, 40.0).im) / 2.0},
                 1e-15);

    // 0.075 kOhms is 75 ohms against the board's 50. All four Sij are named, so the file is
    // accepted and its values are converted.
    write("c.qib", circuit_file("zd   0.075  kOhms {normalizing impedance. 0<zd}", "   f    S21    S11    S12    S22"));
    ASSERT_TRUE(parse(0, "device c.qib")) << lines()[0];
    // The earlier cells are copies, so they can still be compared after the row is parsed again.
    // The sweep still stands at 0.9 GHz.
    EXPECT_NE(c_magnitude(*matrix_at_point(0, 0).at(0)), c_magnitude(cells[0].value()));

    expect_refused(
        {
            {"device c.qib",
             circuit_file("zd   75.000  Ohms", "   f    S21    S11"),
             {"Device zd differs", "and not all Sij", "are given"}},
            {"device c.qib", "\\b{oard}\r\nzd 50 Ohms\r\n\\p\r\n", {"s-parameters", "not found in", "device file"}},
        },
        "c.qib");
}

// Stored as pairs of doubles, 40000 sets of four values would take 2.56 MB, more than the
// fixture's 1 MiB arena. The frequencies must keep rising, since a repeated or falling one would
// end the data early and the file would no longer be too large.
TEST_F(DeviceErrors, TooLargeAFileIsRefusedBeforeTheArenaRunsOut) {
    std::string text = "f s11 s21 s12 s22\n";
    for (int k = 1; k <= 40000; ++k) {
        text += std::to_string(k) + " 0.1 0 0.2 0 0.3 0 0.4 0\n";
    }
    write("big.dev", text);
    EXPECT_FALSE(parse(0, "device big"));
    EXPECT_EQ(lines(), (Lines{"Device file", "too large", ""}));
    // The refusal must also leave room in the arena, not merely report the error once it is almost
    // used up.
    EXPECT_FALSE(arena_nearly_full(state->arena));
}

}  // namespace
}  // namespace quib::test
