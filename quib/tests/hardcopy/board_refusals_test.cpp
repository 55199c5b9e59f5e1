// Board values no artwork can be drawn with, refused alike by the printers and the HP-GL file.

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hardcopy/artwork.h"
#include "hardcopy/hpgl.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {
namespace {

class BoardRefusals : public ArtworkTest {
protected:
    // The command of the format on a fresh state with the line laid, p and m set, the
    // answers typed (the HP-GL file's name and paper, or the two labels).
    void run(ArtworkFormat format, double m, std::optional<double> p = std::nullopt) {
        use_printer(printer_path);
        use_board(format, 40.0, m);
        if (format == ArtworkFormat::hpgl_file) {
            state->board.p = 1.0;
        }
        lay_straight_line();
        state->board.p = p.value_or(state->board.p);
        if (format == ArtworkFormat::hpgl_file) {
            test_platform->type_text(folder.file("plot.hpg") + "\r\r");
            hpgl_command(*state);
        } else {
            test_platform->type_text("\r\r");
            artwork_command(*state);
        }
    }
    std::vector<std::string> message() const {
        return {std::string(state->messages.line(1)), std::string(state->messages.line(2)),
                std::string(state->messages.line(3))};
    }
};

const ArtworkFormat every_format[] = {ArtworkFormat::laserjet, ArtworkFormat::dot_matrix, ArtworkFormat::hpgl_file};

// A ratio so large that the board's size in dots or plotter units overflows an integer is
// judged in floating point first: no garbage drawing is reported as written.
TEST_F(BoardRefusals, AHugeReductionRatioIsTooLargeForEveryFormat) {
    const std::vector<std::string> too_large = {"Reduction ratio", "too large", "Edit .qib file"};
    for (const ArtworkFormat format : every_format) {
        for (const double p : {1e17, 1e300, std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE("format " + std::to_string(static_cast<int>(format)) + ", p " + std::to_string(p));
            run(format, 0.6, p);
            EXPECT_EQ(message(), too_large);
            EXPECT_TRUE(state->error_flag);
            EXPECT_TRUE(folder.listing().empty()) << "no file and no printer job";
        }
    }
}

// The mitre cut takes m times a line's width off each leg of a bend: m of 1 or more cuts the
// lines away, a negative m notches them. Refused before anything is asked.
TEST_F(BoardRefusals, AMiteringFractionOutsideZeroToOneIsRefusedBeforeAnythingIsAsked) {
    const std::vector<std::string> refused = {"Mitering fraction", "must be 0<=m<1", "Edit .qib file"};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const ArtworkFormat format : every_format) {
        for (const double m : {1.0, 1.5, 100.0, -0.5, -1e-9, nan}) {
            SCOPED_TRACE("format " + std::to_string(static_cast<int>(format)) + ", m " + std::to_string(m));
            run(format, m);
            EXPECT_EQ(message(), refused);
            EXPECT_FALSE(test_platform->backend.pending_keys.empty()) << "nothing was asked";
            EXPECT_TRUE(folder.listing().empty()) << "no file and no printer job";
        }
        for (const double m : {0.0, 0.6, 0.999}) {
            SCOPED_TRACE("format " + std::to_string(static_cast<int>(format)) + ", m " + std::to_string(m));
            run(format, m);
            EXPECT_NE(message()[0], "Mitering fraction");
            EXPECT_FALSE(state->error_flag) << message()[0] << "|" << message()[1];
            std::filesystem::remove(folder.file("plot.hpg"));
            std::filesystem::remove(printer_path);
        }
    }
}

}  // namespace
}  // namespace quib::test
