// The printed artwork of small circuits, decoded back from the printer's bytes and compared
// dot for dot with the rectangles, connector paths and mitre cuts the circuit should give.
// On these boards one dot is one millimetre, so the numbers below are board millimetres.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {
namespace {

constexpr int last_column = 40;  // W of a 40 mm board at one dot per millimetre
constexpr int page_rows = 41;

struct CircuitCase {
    const char* name;
    double m;
    // Lays the circuit on the test's board and says what the page should show.
    std::function<void(ArtworkTest&, ExpectedPage&)> lay;
};

// Between connector 1 (0, 20) and connector 2 (40, 20), paths at the connectors' level.
void straight_line(ArtworkTest& test, ExpectedPage& page) {
    test.lay_straight_line();
    page.fill(10, 30, 18, 22);
    page.fill(0, 10, 19, 21);
    page.fill(30, 40, 19, 21);
}

void l_bend(ArtworkTest& test, ExpectedPage& page) {
    test.lay_l_bend();
    page.fill(10, 30, 18, 22);
    page.fill(28, 32, 20, 36);
    page.fill(0, 10, 19, 21);
}

void mitred_l_bend(ArtworkTest& test, ExpectedPage& page) {
    l_bend(test, page);
    // Legs of 2·m·w = 4.8, rounded to 5 dots, toward the two lines.
    page.cut_mitre(32, 18, 5, -1, +1);
}

// A stub down from the middle of a through line: three lines meet, nothing is cut, and the
// printers draw no ground.
void tee(ArtworkTest& test, ExpectedPage& page) {
    test.lay_tee_with_grounded_stub();
    page.fill(5, 25, 18, 22);
    page.fill(25, 35, 18, 22);
    page.fill(24, 26, 20, 30);
    page.fill(0, 5, 19, 21);
    page.fill(35, 40, 19, 21);
}

void coupled_pair(ArtworkTest& test, ExpectedPage& page) {
    test.lay_coupled_pair();
    page.fill(10, 26, 14, 16);
    page.fill(10, 26, 19, 21);
    page.fill(0, 10, 19, 21);
    page.fill(26, 40, 19, 21);
}

// A lumped element is not printed: only the paths to it.
void lumped_only(ArtworkTest& test, ExpectedPage& page) {
    test.set_model_row(0, 'l', 20, 3);
    CircuitBuilder circuit(test.program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.connector(2, 2);
    circuit.build();
    test.place(circuit, {{1, {10, 20}}, {2, {30, 20}}});
    page.fill(0, 10, 19, 21);
    page.fill(30, 40, 19, 21);
}

// 0.8 mm below the connector, within half the reference width: one straight path.
void node_level_with_connector(ArtworkTest& test, ExpectedPage& page) {
    test.set_model_row(0, 't', 20, 4);
    CircuitBuilder circuit(test.program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.build();
    test.place(circuit, {{1, {10, 20.8}}, {2, {30, 20.8}}});
    page.fill(10, 30, 19, 23);
    page.fill(0, 10, 19, 21);
}

// 10 mm below the connector: along its row to x = 10, then down to the node, with the
// path's own mitre at (11, 19); the line carries on straight down.
void node_below_connector(ArtworkTest& test, ExpectedPage& page) {
    test.set_model_row(0, 't', 10, 2);
    CircuitBuilder circuit(test.program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.build();
    test.place(circuit, {{1, {10, 30}}, {2, {10, 40}}});
    page.fill(0, 10, 19, 21);
    page.fill(9, 11, 20, 30);
    page.fill(9, 11, 30, 40);
    page.cut_mitre(11, 19, 2, -1, +1);
}

const CircuitCase circuit_cases[] = {
    {"straight_line", 0.6, straight_line},
    {"l_bend_m_0_6", 0.6, mitred_l_bend},
    {"l_bend_m_0", 0.0, l_bend},
    {"tee", 0.6, tee},
    {"coupled_pair", 0.6, coupled_pair},
    {"lumped_only", 0.6, lumped_only},
    {"node_level_with_connector", 0.6, node_level_with_connector},
    {"node_below_connector", 0.6, node_below_connector},
};

struct PrinterCase {
    const char* name;
    ArtworkFormat format;
    ArtworkPrinter printer;
};

void PrintTo(const CircuitCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const PrinterCase& c, std::ostream* out) {
    *out << c.name;
}

// The label lines as printed, without the blanks that place them.
std::vector<std::string> labels_of(const Printout& out) {
    std::vector<std::string> labels;
    for (const std::string& text : out.texts) {
        labels.push_back(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    }
    return labels;
}

const PrinterCase printer_cases[] = {
    {"laserjet", ArtworkFormat::laserjet, ArtworkPrinter::laserjet},
    {"dot_matrix", ArtworkFormat::dot_matrix, ArtworkPrinter::dot_matrix},
};

class ArtworkCircuitTest : public ArtworkTest,
                           public ::testing::WithParamInterface<std::tuple<CircuitCase, PrinterCase>> {};

TEST_P(ArtworkCircuitTest, PrintsTheShapesOfTheCircuit) {
    const auto& [circuit, printer] = GetParam();
    use_board(printer.format, 40, circuit.m);
    ExpectedPage page(last_column, page_rows);
    circuit.lay(*this, page);

    const Printout out = decode(print("Mask A", "rev 2"));

    ASSERT_EQ(out.error, "");
    EXPECT_EQ(state->messages.line(2), "Artwork completed");
    EXPECT_EQ(labels_of(out), (std::vector<std::string>{"Mask A", "rev 2"}));
    const int first_band = page.first_band_top(printer.printer);
    const int rows = static_cast<int>(out.raster.size());
    EXPECT_EQ(within_columns(out.raster, last_column), page.rows(first_band, rows))
        << "raster row 0 is page row " << first_band;
}

INSTANTIATE_TEST_SUITE_P(Circuits, ArtworkCircuitTest,
                         ::testing::Combine(::testing::ValuesIn(circuit_cases), ::testing::ValuesIn(printer_cases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The first band that reaches a shape starts the print and the bands go on until one starts
// 10 rows below the lowest shape: the straight line's lowest row is 22, so the bands at 16,
// 24 and 32 are printed.
TEST_F(ArtworkTest, PrintsFromTheFirstTouchedBandToTenRowsBelowTheLowestShape) {
    ExpectedPage page(last_column, page_rows);
    straight_line(*this, page);

    const Printout out = decode(print());

    EXPECT_EQ(out.raster.size(), 3u * 8u);
    ASSERT_FALSE(out.commands.empty());
    EXPECT_EQ(out.commands.front(), "E") << "nothing goes before the header";
    EXPECT_EQ(out.commands.back(), "E") << "the page is ejected at the end";
}

}  // namespace
}  // namespace quib::test
