// A design with every section written and read back the same; the shipped setup file.
#include <cmath>
#include <string>

#include "core/cp437_signs.h"
#include "core/plot_field_index.h"
#include "files/circuit_file.h"
#include "models/description.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

// A design with every section: a board in unusual units, all plot fields, signs in the
// parts, a blank row, four S-parameters over five points and a short key log.
class RoundTrip : public FileTest {
protected:
    // The board comes from a real read so that its texts, prefixes and derived values agree; the
    // other sections are then set directly in the state. The read has to come first, because it
    // replaces the parts and drops stored S-parameters.
    void make_design() {
        load("units.qib",
             text_of({"\\b",       "d 1",      "o 1",     "t 2",    "zd 75 Ohms",  "fd 900 MHz",    "er 2.2",
                      "h 1.57 mm", "s 2 m",    "c 10 mm", "r 5 Um", "a 0.0001 mm", "mt 17 Um",      "sr 1.5 Um",
                      "lt 0.0009", "cd 4.1e7", "p 2",     "m 0.5",  "\\p",         "tline 75O 90D", "x 2"}),
             true);
        // The signs are single CP437 bytes, as the part rows hold them, not the longer UTF-8
        // sequences.
        const std::string ohm(1, ohm_sign);
        const std::string degree(1, degree_sign);
        const std::string first_row = "a tline 75" + ohm + " 90" + degree + " (IN)";
        state->parts[0].text.assign(first_row);
        state->parts[1].text.assign("b lumped 2" + std::string(1, micro_sign) + "H " + std::string(1, parallel_sign) +
                                    " 1pF");
        // A blank row still carries its letter and a space.
        state->parts[2].text.assign("c ");
        state->parts[3].text.assign("d Device amp 2mm");
        // Row index 17 has the letter r, counted from a. The gap before it checks that a part
        // keeps its row when rows between are empty.
        state->parts[17].text.assign("r attenuator 3dB");
        const char* fields[] = {"10", "-50", "100", "1500", "Points 5", "Smith radius 2.0", "S21", "S11", "S22", "S12"};
        for (int k = 0; k < plot_field_count; ++k) {
            state->plot_fields[static_cast<std::size_t>(k)].text.assign(fields[k]);
        }
        state->sdata_present = true;
        // These agree with the plot fields above: 100 + 4 * 350 = 1500, the upper frequency, and
        // last index 4 means the five points of "Points 5".
        state->sweep.start = 100.0;
        state->sweep.step = 350.0;
        state->sweep.last_index = 4;
        // The pairs cover different sizes and directions: an ordinary value, a small negative one,
        // one on the negative imaginary axis, one in the hundreds, and one close to zero. Together
        // they reach both number forms of the S-parameter lines.
        const double values[][2] = {{0.5, 0.5}, {-0.02, 0.0}, {0.0, -3.0}, {-200.0, 150.0}, {1e-30, 0.0}};
        for (int field = 0; field < s_field_count; ++field) {
            state->plot_fields[static_cast<std::size_t>(first_s_field + field)].enabled = true;
            SweepPoint* point = state->results.head(field);
            for (const auto& value : values) {
                // Scaling by the field number makes the four parameters differ, so columns
                // exchanged in writing or reading are noticed.
                point->re = value[0] * (field + 1);
                point->im = value[1];
                point->valid = true;
                point = point->next;
            }
        }
        // Entries are counted from 1, so the count is also the index of the last one.
        state->key_log_count = 3;
        state->key_log[1] = KeyLogEntry{205, 1};
        state->key_log[2] = KeyLogEntry{'a', 2};
        state->key_log[3] = KeyLogEntry{184, -1};
    }
};

// The comparison is byte for byte, line ends included. Any change to the written format, even in a
// comment or in spacing, needs the checked-in file changed with it.
TEST_F(RoundTrip, WrittenFileIsTheCheckedInOne) {
    make_design();
    EXPECT_EQ(saved_text(), contents_of(QUIB_FILES_TEST_DATA "/known_design.qib"));
}

// Writes the design, reads it over the current state, and compares section by section before
// comparing the whole text, so a failure points to the section at fault.
TEST_F(RoundTrip, EverySectionReadsBackTheSame) {
    make_design();
    const std::string first = saved_text();
    // The board, rows and points are copied now because the read overwrites them in place.
    const Board board = state->board;
    std::array<std::string, parts_row_count> rows;
    for (int k = 0; k < parts_row_count; ++k) {
        rows[static_cast<std::size_t>(k)] = state->parts[static_cast<std::size_t>(k)].text.str();
    }
    std::array<SweepPoint, 5> s12{};
    for (int j = 0; j < 5; ++j) {
        // Field 3 is S12, the last of the four and the one scaled most. Indexing from the head
        // relies on the points of a list lying next to each other in memory.
        s12[static_cast<std::size_t>(j)] = state->results.head(3)[j];
    }

    load("again.qib", first, false);
    for (int k = 0; k < board_text_param_count; ++k) {
        EXPECT_EQ(state->board.texts[static_cast<std::size_t>(k)].value,
                  board.texts[static_cast<std::size_t>(k)].value.view())
            << k;
        EXPECT_EQ(state->board.texts[static_cast<std::size_t>(k)].prefix,
                  board.texts[static_cast<std::size_t>(k)].prefix.view())
            << k;
    }
    EXPECT_EQ(state->board.type(), BoardType::manhattan);
    EXPECT_EQ(state->board.artwork_format, ArtworkFormat::laserjet);
    // The LaserJet pitch is divided by the 2 of the p line: 0.169333 / 2 is about 0.0847 mm.
    EXPECT_NEAR(state->derived.dot_pitch_x_mm, 0.169333 / 2, 1e-12);
    EXPECT_EQ(state->derived.resolution_label.str(), "5.000" + std::string(1, micro_sign) + "m");
    for (int k = 0; k < parts_row_count; ++k) {
        EXPECT_EQ(state->parts[static_cast<std::size_t>(k)].text.str(), rows[static_cast<std::size_t>(k)])
            << "row " << k;
    }
    EXPECT_EQ(state->plot_fields[points_field].text, "Points 5");
    EXPECT_EQ(state->plot_fields[first_s_field + 3].text, "S12");
    ASSERT_TRUE(state->sdata_present);
    EXPECT_EQ(state->sweep.last_index, 4);
    EXPECT_DOUBLE_EQ(state->sweep.step, 350.0);
    for (int j = 0; j < 5; ++j) {
        const SweepPoint& read = state->results.head(3)[j];
        const SweepPoint& written = s12[static_cast<std::size_t>(j)];
        // The first S12 point is 2 + 0.5i with magnitude about 2.06, so it may be off by about
        // 0.003. The fourth is -800 + 150i with magnitude about 814, where two significant digits
        // need a tolerance of about 49.
        const double magnitude = std::hypot(written.re, written.im);
        // Printed with five decimals or two significant digits, the angle with one decimal.
        const double tolerance = magnitude >= 0.1 && magnitude <= 99.0 ? 1e-3 * (1 + magnitude) : 0.06 * magnitude;
        EXPECT_NEAR(read.re, written.re, tolerance) << "point " << j;
        EXPECT_NEAR(read.im, written.im, tolerance) << "point " << j;
    }
    EXPECT_EQ(state->key_log_count, 3);
    EXPECT_EQ(state->key_log[3].key, 184);
    EXPECT_EQ(state->key_log[3].node_ordinal, -1);
    // The values lost digits in the first writing, but writing the rounded ones again must give
    // the same text, so repeated saving does not let a design drift.
    EXPECT_EQ(saved_text(), first);
}

// The shipped file has to be in exactly the form the writer produces; an edit by hand that changes
// only spacing or a comment fails here.
TEST_F(RoundTrip, ShippedSetupFileReadsAndWritesItself) {
    const std::string shipped = contents_of(QUIB_SHIPPED_SETUP);
    load("setup.qib", shipped, true);
    EXPECT_TRUE(file.board_ok);
    EXPECT_EQ(saved_text(), shipped);
}

// Compares the setup file in the program's folder with the shipped one, so a stale copy there is
// noticed.
TEST(ShippedSetupFile, LiesBesideTheProgram) {
    EXPECT_EQ(contents_of(QUIB_PROGRAM_FOLDER "/setup.qib"), contents_of(QUIB_SHIPPED_SETUP));
}

// Artwork format 3, the Gerber files, is read and written as the others are; the line's
// comment stays the one every older file has.
TEST_F(FileTest, TheGerberArtworkFormatIsWrittenBackWithTheLinesOwnComment) {
    load("gerber.qib",
         text_of({"\\b", "o 3", "zd 50 Ohms", "fd 5 GHz", "er 9.8", "h 0.635 mm", "s 25.4 mm", "c 0 mm", "r 0.01 mm",
                  "a 0 mm", "p 4"}),
         true);
    EXPECT_EQ(state->board.artwork_format, ArtworkFormat::gerber_files);
    // With p 4 the pitch is 0.2117 / 4, about 0.0529 mm; the LaserJet's would be about 0.0423 mm.
    EXPECT_NEAR(state->derived.dot_pitch_x_mm, 0.2117 / 4, 1e-12) << "not the LaserJet's pitch";
    EXPECT_NE(circuit_file_text(*state).find("\r\no      3     {artwork output format: 0 dot-matrix, 1 LaserJet, 2 "
                                             "HPGL file}\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace quib::test
