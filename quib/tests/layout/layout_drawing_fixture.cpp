// Parts and nodes placed for the drawing tests, and glyphs and pixels compared.
#include "tests/layout/layout_drawing_fixture.h"

#include "core/circuit_graph.h"
#include "platform/font.h"

namespace quib::test {

LayoutDrawingTest::LayoutDrawingTest() {
    state->board_area_rows_px = 200;
    state->pixel_aspect = 1.0;
    LineBoard board;
    board.s = 50.0;
    board.h = 2.54;
    use_board(board);
}

PartEntry& LayoutDrawingTest::model_row(int k, char kind, int ports, double length_mm, double width_mm,
                                        double pitch_mm) {
    PartEntry& row = state->parts[static_cast<std::size_t>(k)];
    // The text is only a label made of the row letter, the kind and "part", such as "a tpart" for
    // row 0 and kind 't'. The sizes come from the model fields set below, not from this text.
    row.text.assign(std::string{parts_row_letters[k], ' ', kind, 'p', 'a', 'r', 't'});
    row.kind = kind;
    row.ports = static_cast<std::int16_t>(ports);
    row.model.length = length_mm;
    row.model.width = width_mm;
    row.model.pitch = pitch_mm;
    row.evaluated = true;
    row.changed = false;
    return row;
}

Net& LayoutDrawingTest::place(PartEntry& part, double x_mm, double y_mm, std::uint8_t direction) {
    // new_net and new_con are given no position, so the cursor has to be at the place before they
    // are called.
    state->cursor.x_mm = x_mm;
    state->cursor.y_mm = y_mm;
    state->cursor.direction = direction;
    state->current_part = &part;
    Net* part_net = new_net(*state, part.ports, false);
    Connection* first = new_con(*state, part_net, direction);
    first->part_port = 1;
    return *part_net;
}

Net& LayoutDrawingTest::node_at(double x_mm, double y_mm) {
    state->cursor.x_mm = x_mm;
    state->cursor.y_mm = y_mm;
    Net* node = new_net(*state, 1, true);
    new_con(*state, node, direction_right);
    return *node;
}

void LayoutDrawingTest::join(Net& node, int n) {
    // The new terminal belongs at the node, wherever the cursor was left before.
    state->cursor.x_mm = node.x_mm;
    state->cursor.y_mm = node.y_mm;
    // node_at creates the node with a count of 1 for its single terminal, so the first join makes
    // it 2.
    ++node.connection_count;
    Connection* terminal = new_con(*state, &node, direction_left);
    terminal->port_number = static_cast<std::int16_t>(n);
    ++node.port_field;
}

void LayoutDrawingTest::expect_glyph(char ch, int left, int top, int colour) const {
    const Glyph8& glyph = font_8x8()[static_cast<std::uint8_t>(ch)];
    int inked = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The highest bit is the leftmost pixel: column 0 tests 0x80 and column 7 tests 0x01.
            // Pixels without ink are not checked.
            if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0) {
                ++inked;
                EXPECT_EQ(pixel(left + column, top + row), colour)
                    << "glyph '" << ch << "' pixel (" << left + column << ", " << top + row << ")";
            }
        }
    }
    // A blank glyph would otherwise pass without a single pixel compared.
    EXPECT_GT(inked, 0) << "glyph '" << ch << "' has no ink";
}

int LayoutDrawingTest::differing_pixels(const Screen& a, const Screen& b) {
    int count = 0;
    // Both pictures must have the same size, since a's pixel count also bounds the reads from b.
    for (std::size_t k = 0; k < a.pixels.size(); ++k) {
        count += a.pixels[k] != b.pixels[k] ? 1 : 0;
    }
    return count;
}

}  // namespace quib::test
