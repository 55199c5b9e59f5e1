// The artwork command's checks, its dialogue with the printer and the user, and the bytes
// it sends.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "hardcopy/artwork.h"
#include "hardcopy/printer_bytes.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {
namespace {

constexpr char esc = '\x1b';

// A line from connector 1 on the 40 mm test board: rows 18 to 22.
void lay_one_line(ArtworkTest& test) {
    // Length 20 and width 4: with both nodes at y = 20 the axis is row 20, and half the width
    // either side gives rows 18 to 22, columns 10 to 30.
    test.set_model_row(0, 't', 20, 4);
    CircuitBuilder circuit(test.program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    // The circuit has to be built before place(), which looks nodes up by label and walks the
    // state's list of nets.
    circuit.build();
    test.place(circuit, {{1, {10, 20}}, {2, {30, 20}}});
}

// An empty result covers both a printer file that was never created and one left empty, since
// printer_bytes() reads a file it cannot open as "".
TEST_F(ArtworkTest, RefusesWithoutACircuit) {
    const std::string bytes = print();

    EXPECT_EQ(state->messages.line(1), "No circuit");
    EXPECT_EQ(state->messages.line(2), "to do artwork");
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(bytes, "");
}

TEST_F(ArtworkTest, ArtworkWidthReachesTheWholePageAtExactlyEightInches) {
    struct Case {
        ArtworkFormat format;
        double p;
        double s;
        int width;
    } const cases[] = {
        {ArtworkFormat::laserjet, 8.0, 25.4, 1200},  {ArtworkFormat::dot_matrix, 8.0, 25.4, 960},
        {ArtworkFormat::laserjet, 4.0, 50.8, 1200},  {ArtworkFormat::laserjet, 1.0, 25.4, 150},
        {ArtworkFormat::dot_matrix, 1.0, 25.4, 120},
    };
    for (const Case& c : cases) {
        state->board.artwork_format = c.format;
        state->board.p = c.p;
        state->board.value(BoardParam::s) = c.s;
        const ArtworkPrinter printer =
            c.format == ArtworkFormat::laserjet ? ArtworkPrinter::laserjet : ArtworkPrinter::dot_matrix;
        EXPECT_EQ(artwork_width(state->board, printer), c.width) << "p " << c.p << " s " << c.s;
    }
}

TEST_F(ArtworkTest, PrintsABoardOfExactlyEightInchesAndRefusesALargerOne) {
    lay_one_line(*this);
    // 1.6 · 127 and 3.2 · 63.5 come out just above 203.2 in binary arithmetic.
    const double exact_pages[][2] = {{8.0, 25.4}, {1.6, 127.0}, {3.2, 63.5}};
    for (const auto& [p, s] : exact_pages) {
        state->board.p = p;
        state->board.value(BoardParam::s) = s;
        print();
        EXPECT_EQ(state->messages.line(2), "Artwork completed") << "p " << p << " s " << s;
    }
    // The loop leaves s at 63.5. Back at 25.4, p = 8.001 gives 203.2254 mm, a fortieth of a
    // millimetre over the limit, so the tolerance that admits the rounded products above must stay
    // smaller than that.
    state->board.value(BoardParam::s) = 25.4;

    state->board.p = 8.001;
    // Taken after the successful prints, so the comparison below notices appended bytes as well as
    // a file emptied by the refused run.
    const std::string before = printer_bytes();
    print();
    EXPECT_EQ(state->messages.line(1), "Reduction ratio");
    EXPECT_EQ(state->messages.line(2), "too large");
    EXPECT_EQ(state->messages.line(3), "Edit .qib file");
    EXPECT_EQ(printer_bytes(), before) << "nothing printed";
}

// A file read with p 0 or below leaves the dot pitches of the board before: nothing would
// fit on the page, yet the command would say it was done.
TEST_F(ArtworkTest, RefusesABoardWithoutAReductionRatio) {
    lay_one_line(*this);
    print();
    const std::string before = printer_bytes();
    // Without output from the first print, the comparisons in the loop could pass on two empty
    // files.
    ASSERT_NE(before, "");
    for (const double p : {0.0, -2.0}) {
        state->board.p = p;
        // Cleared in each round, or the flag left by the refusal at p = 0 would satisfy the check
        // for p = -2.
        state->error_flag = false;
        print();
        EXPECT_EQ(state->messages.line(1), "Reduction ratio") << "p " << p;
        EXPECT_EQ(state->messages.line(2), "not set");
        EXPECT_EQ(state->messages.line(3), "Edit .qib file");
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(printer_bytes(), before) << "nothing printed";
    }
}

TEST_F(ArtworkTest, HeadersAreTheBytesEachPrinterTakes) {
    const ArtworkBand laserjet(ArtworkPrinter::laserjet, 40);
    // The empty std::string comes first because esc is a char: esc + "E" alone would be pointer
    // arithmetic, not concatenation.
    const std::string expected_laserjet = std::string() + esc + "E" + esc + "&l0O" + esc + "&l2A" + esc + "(0U" + esc +
                                          "(s0p10h12v0s3b3T" + esc + "*p1110x1410YMask A" + esc +
                                          "*p1125x1460Yrev 2\r" + esc + "(s0B" + esc + "*p1160x1560Y" + esc + "*t150R" +
                                          esc + "*r1A";
    EXPECT_EQ(header_bytes(laserjet, "Mask A", "rev 2"), expected_laserjet);

    const ArtworkBand dot_matrix(ArtworkPrinter::dot_matrix, 40);
    const std::string expected_dot_matrix = std::string() + esc + "E" + esc + "G" + std::string(23, ' ') +
                                            "Mask A\r\n" + std::string(23, ' ') + "rev 2\r\n" + esc + "F" + esc + "H";
    EXPECT_EQ(header_bytes(dot_matrix, "Mask A", "rev 2"), expected_dot_matrix);
}

// The count is band_right / 8 rounded up, plus one, held to 1200 / 8 + 1 = 151. So 8 gives 1 + 1 =
// 2, 9 gives 2 + 1 = 3, and 5000, far beyond the band, still gives 151.
TEST_F(ArtworkTest, LaserJetRowsCarryTheBytesUpToTheLastTouchedColumnAndOneMore) {
    struct Case {
        int band_right;
        int bytes_per_row;
    } const cases[] = {{0, 1}, {7, 2}, {8, 2}, {9, 3}, {16, 3}, {1200, 151}, {1199, 151}, {5000, 151}};
    for (const Case& c : cases) {
        ArtworkBand band(ArtworkPrinter::laserjet, 1200);
        // A band whose header is pending yields no bytes at all, so the flag is cleared by hand
        // here.
        band.header_pending = false;
        band.band_right = c.band_right;
        const std::string row_command = std::string(1, esc) + "*b" + std::to_string(c.bytes_per_row) + "W";
        const std::string bytes = band_bytes(band);
        EXPECT_EQ(bytes.substr(0, row_command.size()), row_command) << "band_right " << c.band_right;
        // A band is eight rows, each with its own command. For band_right 9 the command is 5 bytes
        // and the data 3, so the band takes 8 · 8 = 64 bytes.
        EXPECT_EQ(bytes.size(), 8 * (row_command.size() + static_cast<std::size_t>(c.bytes_per_row)));
    }
}

// Two passes interlace: each prints every second row, so tops an odd distance apart fill each
// other's gaps. A row is 1.5/216 inch high, which makes 7 rows 10.5 and 9 rows 13.5. Feeding 11
// and then 13 adds up to exactly 24, the height of 16 rows, so no error builds up.
TEST_F(ArtworkTest, DotMatrixPassesFeedElevenAndThirteenTwoHundredSixteenthsInTurn) {
    ArtworkBand band(ArtworkPrinter::dot_matrix, 960);
    band.header_pending = false;
    std::vector<int> tops;
    for (int pass = 0; pass < 5; ++pass) {
        band.start();
        band.band_right = 300;
        band.band_top += band.band_advance;
        tops.push_back(band.band_top);
        const std::string bytes = band_bytes(band);
        ASSERT_EQ(bytes.size(), 4u + 301u + 1u + 3u);  // ESC L n1 n2, the columns, CR, ESC J n
        // Columns 0 to 300 are 301 columns, sent low byte first: 301 = 1 · 256 + 45, so n1 is 45
        // and n2 is 1.
        EXPECT_EQ(bytes.substr(0, 4), std::string() + esc + "L" + char(301 % 256) + char(301 / 256));
        EXPECT_EQ(bytes.back(), pass % 2 == 1 ? 13 : 11);
        advance_after_band(band);
    }
    // The steps are 7 and 9 in turn, matching the feeds of 11 and 13 sent at the end of each pass.
    EXPECT_EQ(tops, (std::vector<int>{0, 7, 16, 23, 32}));
}

TEST_F(ArtworkTest, NothingIsSentWhileTheHeaderIsPending) {
    ArtworkBand band(ArtworkPrinter::laserjet, 40);
    // With columns touched, the empty result can only come from the pending header, not from an
    // empty band.
    band.band_right = 30;
    EXPECT_EQ(band_bytes(band), "");
}

// A strip no wider than column 0 reaches the top band: it neither starts the header nor is
// printed; printing starts with the band of the next shape.
TEST_F(ArtworkTest, ABandTouchingOnlyColumnZeroDoesNotStartThePrint) {
    // Half of 0.4 mm rounds to 0 dots, so this vertical strip at x = 0 inks column 0 alone, in
    // rows 2 to 6 of the top band.
    set_model_row(0, 't', 4, 0.4);
    set_model_row(1, 't', 20, 4);
    CircuitBuilder circuit(program());
    circuit.part(0, {1, 2});
    circuit.part(1, {3, 4});
    circuit.build();
    place(circuit, {{1, {0, 2}}, {2, {0, 6}}, {3, {10, 20}}, {4, {30, 20}}});

    const Printout out = decode(print());

    ASSERT_EQ(out.error, "");
    ASSERT_FALSE(out.raster.empty());
    // The raster starts at the band of row 16: the line's rows 18 to 22 are its rows 2 to 6.
    EXPECT_EQ(out.raster.size(), 3u * 8u);
    EXPECT_EQ(out.raster[1].find('#'), std::string::npos);
    EXPECT_EQ(out.raster[2].find('#'), 10u);
}

TEST_F(ArtworkTest, CutsLabelsToTwentyTwoCharacters) {
    lay_one_line(*this);
    // The cut falls inside a word: "far to" ends at character 22 and the second "o" of "too" is
    // dropped.
    const Printout out = decode(print("A label that is far too long", "short"));
    ASSERT_EQ(out.texts.size(), 2u);
    EXPECT_EQ(out.texts[0], "A label that is far to");
}

TEST_F(ArtworkTest, GivesUpOnAnOfflinePrinterAfterTenTriesWithoutWaitingForReal) {
    // use_printer() replaces the platform and the state, so it must precede the circuit and the
    // typed keys, which would otherwise be lost.
    use_printer(folder.file("no-such-folder/printer.prn"));
    lay_one_line(*this);
    test_platform->type_text("label\r");

    artwork_command(*state);

    std::vector<std::string> expected(10, " Printer Offline ");
    expected.push_back("Abandoning Print ");
    EXPECT_EQ(shown_second_lines, expected);
    EXPECT_EQ(state->messages.line(2), "") << "the last message is cleared after a second";
    EXPECT_GE(test_platform->backend.clock_ms, 11000u) << "ten seconds of tries and one of the message, virtual";
    // The six keys are the five letters of "label" and the Return, all still waiting.
    EXPECT_EQ(test_platform->backend.pending_keys.size(), 6u) << "no label was asked for";
}

TEST_F(ArtworkTest, StopsWithPrinterErrorWhenThePrinterFailsWhilePrinting) {
    use_printer("/dev/full");  // takes every write and fails it: no space left
    lay_one_line(*this);
    test_platform->type_text("\r\r");

    // Called directly because print() would read the printer's file back, and /dev/full delivers
    // zero bytes without end.
    artwork_command(*state);

    EXPECT_EQ(state->messages.line(1), "Printer error");
    EXPECT_EQ(state->messages.line(2), "Artwork stopped");
    EXPECT_TRUE(state->error_flag);
    // Looks through every message shown, so a completion notice that was later overwritten would
    // still be found.
    EXPECT_EQ(std::count(shown_second_lines.begin(), shown_second_lines.end(), "Artwork completed"), 0);
}

// The bands go out as they are made: a pipe read by a spooler shows what came before the halt.
TEST_F(ArtworkTest, HaltsBetweenBandsOnH) {
    const std::string spool = folder.file("spool");
    ASSERT_EQ(::mkfifo(spool.c_str(), 0600), 0);
    const int reader = ::open(spool.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    use_printer(spool);
    lay_one_line(*this);
    // Three other keys beep and let the bands at rows 0, 8 and 16 through; h halts before 24.
    test_platform->type_text("\r\rxyzh");

    artwork_command(*state);

    std::string sent(65536, '\0');
    const ssize_t got = ::read(reader, sent.data(), sent.size());
    ::close(reader);
    sent.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const Printout out = decode(sent);
    EXPECT_EQ(state->messages.line(2), "      HALT       ");
    EXPECT_EQ(out.raster.size(), 8u) << "only the band at row 16 was printed";
    ASSERT_FALSE(out.commands.empty());
    EXPECT_NE(out.commands.back(), "E") << "no reset after a halt";
    // Every message shown beeps once; so did each of the three other keys.
    EXPECT_EQ(test_platform->backend.tones.size(), shown_second_lines.size() + 3);
}

// A printer file is sent on as a whole job (lp -o raw): only a completed print replaces it,
// and a halted one leaves the older job and no other file.
TEST_F(ArtworkTest, OnlyACompletedPrintReplacesThePrinterFile) {
    lay_one_line(*this);
    std::ofstream(printer_path, std::ios::binary) << "the older job";
    test_platform->type_text("\r\rxyzh");
    artwork_command(*state);
    EXPECT_EQ(state->messages.line(2), "      HALT       ");
    EXPECT_EQ(printer_bytes(), "the older job");
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"printer.prn"});

    const Printout out = decode(print());
    EXPECT_EQ(shown_second_lines.back(), "Artwork completed");
    ASSERT_FALSE(out.commands.empty());
    EXPECT_EQ(out.commands.back(), "E") << "the whole job, with its closing reset";
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"printer.prn"});
}

}  // namespace
}  // namespace quib::test
