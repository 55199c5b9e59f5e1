// Boards, parts and connectors laid for the artwork tests, in whole printer dots.
#include "tests/hardcopy/artwork_fixture.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "hardcopy/artwork.h"
#include "platform/graphics.h"
#include "screen/message_area.h"
#include "screen/screen_layouts.h"
#include "tests/models/line_board.h"

namespace quib::test {
namespace {

// Builds a program state that prints into a file, lays small circuits on its board, runs the
// artwork command and draws the page to compare with. use_printer replaces both platform and state
// and ends in use_board, so parts, circuits and board values set earlier are gone after it. Each
// lay function fills model rows, builds the circuit and only then calls place, which turns node
// points into part positions and terminal directions. print queues the labels, runs the command
// and reads the file back for decode, while ExpectedPage is filled by hand and gives the rows from
// first_band_top on.
constexpr double reference_width_mm = 2.0;
// p for which the printer's dot pitch across is exactly 1 mm.
constexpr double laserjet_unit_p = 0.169333;
constexpr double dot_matrix_unit_p = 0.2117;

// y grows downward. Any difference in x wins over y, so a slanted pair counts as level, and two
// equal points give up.
std::uint8_t direction_toward(const BoardPoint& from, const BoardPoint& to) {
    if (to.x_mm != from.x_mm) {
        return to.x_mm > from.x_mm ? direction_right : direction_left;
    }
    return to.y_mm > from.y_mm ? direction_down : direction_up;
}

std::uint8_t opposite(std::uint8_t direction) {
    switch (direction) {
    case direction_right: return direction_left;
    case direction_left: return direction_right;
    case direction_up: return direction_down;
    default: return direction_up;
    }
}

BoardPoint position_of(const Net& net) {
    return BoardPoint{net.x_mm, net.y_mm};
}

// As the layout joins a connector: level within w/2 straight out to the board edge, else up
// or down toward the connector's height.
std::uint8_t connector_direction(const Net& node, const Net& connector, int port) {
    // dy is positive when the node lies below the connector, so the line goes up. With w/2 = 1 mm,
    // a dy of 0.9 leaves straight for the edge, but exactly 1 already turns up or down.
    const double dy = node.y_mm - connector.y_mm;
    if (std::fabs(dy) < reference_width_mm / 2) {
        return port == 1 || port == 3 ? direction_left : direction_right;
    }
    return dy > 0 ? direction_up : direction_down;
}

Connection* terminal_of(const Net& part_net, int part_port) {
    for (Connection* con = part_net.connections; con != nullptr; con = con->next) {
        if (con->part_port == part_port) {
            return con;
        }
    }
    return nullptr;
}

// Ports 1 and 2 must both exist and be mated to nodes that already have their points, since
// nothing is checked here.
void place_part(Net& part_net) {
    const Connection* first = terminal_of(part_net, 1);
    const Connection* second = terminal_of(part_net, 2);
    const BoardPoint start = position_of(*first->mate->net);
    const std::uint8_t travel = direction_toward(start, position_of(*second->mate->net));
    part_net.x_mm = start.x_mm;
    part_net.y_mm = start.y_mm;
    for (Connection* con = part_net.connections; con != nullptr; con = con->next) {
        // A direction names the side of the node on which the part lies. For a line going right,
        // the odd ports at its start get right and the even ports at its end get left; both mates
        // carry the same value.
        con->direction = con->part_port % 2 == 1 ? travel : opposite(travel);
        con->mate->direction = con->direction;
    }
    if (part_net.second_line != nullptr) {
        const double pitch = part_net.part->model.pitch;
        const bool across_x = travel == direction_up || travel == direction_down;
        // The second line lies one pitch toward larger x or y, across the travel. The coupled pair
        // starts at (10, 15) going right with pitch 5, so its second line starts at (10, 20), on
        // node 3.
        part_net.second_line->x_mm = start.x_mm + (across_x ? pitch : 0.0);
        part_net.second_line->y_mm = start.y_mm + (across_x ? 0.0 : pitch);
    }
}

}  // namespace

ArtworkTest::ArtworkTest() {
    use_printer(folder.file("printer.prn"));
}

void ArtworkTest::use_printer(const std::string& path) {
    PlatformOptions options = TestPlatform::small_options();
    printer_path = path;
    options.printer_path = printer_path;
    // The state is built on the platform, so the old state must go before its platform is replaced
    // below.
    state.reset();
    test_platform = std::make_unique<TestPlatform>(options);
    state = std::make_unique<ProgramState>(test_platform->platform);
    arena_init(*state);
    Platform& platform = state->platform;
    platform.console.set_text_mode(text_mode_font8x8);
    platform.graphics.init(vga_driver, vga_hi_mode);
    install_message_hooks(*state);
    load_screen_layout(*state, vga_screen_layout());
    // Set after install_message_hooks, so that call cannot displace it. The list it fills belongs
    // to the fixture and is not cleared by use_printer, so it runs on over several prints.
    state->hooks.show_message = [this](ProgramState& s) {
        shown_second_lines.emplace_back(s.messages.line(2));
        draw_message(s);  // the screen's own drawing: show_message would call this hook again
    };
    use_board(ArtworkFormat::laserjet);
}

void ArtworkTest::use_board(ArtworkFormat format, double side_mm, double m) {
    LineBoard board;
    board.s = side_mm;
    set_up_board(*state, board);
    state->board.artwork_format = format;
    state->board.p = format == ArtworkFormat::dot_matrix ? dot_matrix_unit_p : laserjet_unit_p;
    state->board.m = m;
    // Needs the format and p set above. The overrides below must follow it, and a later rebuild
    // would need them again.
    rebuild_artwork_dot_pitches(*state);
    BoardDerived& derived = state->derived;
    // The dot-matrix printer's rows are 0.8333 of its columns; the test measures in dots.
    derived.dot_pitch_y_mm = derived.dot_pitch_x_mm;
    derived.ref_width_mm = reference_width_mm;
    // Half of 2 mm over a pitch of about 1 mm rounds to one dot.
    derived.ref_half_dots_x = std::lround(reference_width_mm / 2 / derived.dot_pitch_x_mm);
    derived.ref_half_dots_y = derived.ref_half_dots_x;
}

PartEntry& ArtworkTest::set_model_row(int k, char kind, double length_mm, double width_mm, double pitch_mm) {
    PartEntry& row = state->parts[static_cast<std::size_t>(k)];
    row.text.assign(std::string{parts_row_letters[k], ' ', kind});
    row.kind = kind;
    row.ports = kind == 'c' ? 4 : 2;
    row.model.length = length_mm;
    row.model.width = width_mm;
    row.model.pitch = pitch_mm;
    return row;
}

// A missing label ends only this function: the test is marked failed, but the calling lay function
// carries on with the board partly placed.
void ArtworkTest::place(const CircuitBuilder& circuit, const std::map<int, BoardPoint>& nodes) {
    for (const auto& [label, point] : nodes) {
        Net* node = circuit.node(label);
        ASSERT_NE(node, nullptr) << "no node " << label;
        node->x_mm = point.x_mm;
        node->y_mm = point.y_mm;
    }
    // Runs after all the points are set, because place_part reads them through the terminals'
    // mates.
    for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
        if (net->part != nullptr) {
            place_part(*net);
            continue;
        }
        for (Connection* con = net->connections; con != nullptr; con = con->next) {
            // Only connector terminals are set here; those mated to a part get their direction
            // from place_part.
            if (con->port_number > 0) {
                const Net& connector = *state->port_nets[static_cast<std::size_t>(con->port_number)];
                con->direction = connector_direction(*net, connector, con->port_number);
            }
        }
    }
}

void ArtworkTest::lay_straight_line() {
    set_model_row(0, 't', 20, 4);
    CircuitBuilder circuit(program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.connector(2, 2);
    circuit.build();
    place(circuit, {{1, {10, 20}}, {2, {30, 20}}});
}

void ArtworkTest::lay_l_bend() {
    set_model_row(0, 't', 20, 4);
    set_model_row(1, 't', 16, 4);
    CircuitBuilder circuit(program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.part(1, {2, 3});
    circuit.build();
    place(circuit, {{1, {10, 20}}, {2, {30, 20}}, {3, {30, 36}}});
}

void ArtworkTest::lay_tee_with_grounded_stub() {
    set_model_row(0, 't', 20, 4);
    set_model_row(1, 't', 10, 4);
    set_model_row(2, 't', 10, 2);
    CircuitBuilder circuit(program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    // Node 2 is shared by three parts, which makes the tee.
    circuit.part(1, {2, 3});
    circuit.part(2, {2, 4});
    circuit.connector(2, 3);
    circuit.ground(4);
    circuit.build();
    place(circuit, {{1, {5, 20}}, {2, {25, 20}}, {3, {35, 20}}, {4, {25, 30}}});
}

void ArtworkTest::lay_coupled_pair() {
    set_model_row(0, 'c', 16, 2, 5);
    CircuitBuilder circuit(program());
    circuit.part(0, {1, 2, 3, 4});
    circuit.connector(1, 3);
    circuit.connector(2, 4);
    circuit.build();
    // Nodes 3 and 4 must lie exactly one pitch below 1 and 2, because place_part derives the
    // second line from the pitch and not from these points.
    place(circuit, {{1, {10, 15}}, {2, {26, 15}}, {3, {10, 20}}, {4, {26, 20}}});
}

std::string ArtworkTest::print(const std::string& label_1, const std::string& label_2) {
    // The keys are queued first because the command reads them while it runs. If it refuses before
    // asking, they stay pending.
    test_platform->type_text(label_1 + "\r" + label_2 + "\r");
    artwork_command(*state);
    return printer_bytes();
}

// A file that does not exist reads as an empty string, which is how a test sees that nothing was
// printed.
std::string ArtworkTest::printer_bytes() const {
    std::ifstream in(printer_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Printout ArtworkTest::decode(const std::string& bytes) const {
    // Goes by the board's format at this moment, so it must not change between print and decode.
    return state->board.artwork_format == ArtworkFormat::laserjet ? decode_pcl(bytes) : decode_escp(bytes);
}

ExpectedPage::ExpectedPage(int last_column, int rows)
    : page_(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(last_column + 1), '.')) {}

void ExpectedPage::fill(int left, int right, int top, int bottom) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // The checked access makes a box that leaves the page throw instead of writing
            // elsewhere.
            page_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = '#';
        }
    }
}

void ExpectedPage::cut_mitre(int column, int row, int leg, int toward_columns, int toward_rows) {
    for (int down = 0; down < leg; ++down) {
        // Each row clears one dot less than the one before: a leg of 3 clears 3, 2 and 1 dots.
        for (int across = 0; across + down < leg; ++across) {
            page_.at(static_cast<std::size_t>(row + toward_rows * down))
                .at(static_cast<std::size_t>(column + toward_columns * across)) = '.';
        }
    }
}

int ExpectedPage::first_band_top(ArtworkPrinter printer) const {
    const bool laserjet = printer == ArtworkPrinter::laserjet;
    const int step = laserjet ? 1 : 2;
    int top = 0;
    for (int band = 0; top < static_cast<int>(page_.size()); ++band) {
        for (int k = 0; k < 8; ++k) {
            const auto row = static_cast<std::size_t>(top + step * k);
            // The search starts at column 1, since ink in column 0 alone does not start the print.
            if (row < page_.size() && page_[row].find('#', 1) != std::string::npos) {
                return top;
            }
        }
        // Dot-matrix passes take every second row and interlace: tops 0, 7, 16 and 23 cover rows 0
        // to 14, 7 to 21, 16 to 30 and 23 to 37.
        top += laserjet ? 8 : (band % 2 == 1 ? 9 : 7);
    }
    return -1;
}

// Rows below the page come back blank, as the last band may reach past it. first must not be
// negative, so the −1 of first_band_top cannot be passed on.
DotPicture ExpectedPage::rows(int first, int count) const {
    DotPicture picked;
    for (int row = first; row < first + count; ++row) {
        picked.push_back(row < static_cast<int>(page_.size()) ? page_[static_cast<std::size_t>(row)]
                                                              : std::string(page_.front().size(), '.'));
    }
    return picked;
}

DotPicture within_columns(const DotPicture& picture, int last_column) {
    const auto width = static_cast<std::size_t>(last_column + 1);
    DotPicture cut;
    for (const std::string& row : picture) {
        if (row.size() > width) {
            // An expectation, not an assertion, so each row with stray ink is reported and the cut
            // picture is still returned.
            EXPECT_EQ(row.find('#', width), std::string::npos) << "ink right of column " << last_column;
        }
        std::string kept = row.substr(0, std::min(row.size(), width));
        kept.resize(width, '.');
        cut.push_back(kept);
    }
    return cut;
}

}  // namespace quib::test
