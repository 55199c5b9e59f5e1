// Directions, terminals and the tests the layout editor's files share.
#include "layout/layout_walk.h"

#include <cmath>

#include "core/program_state.h"

namespace quib {

// A value that is none of the four directions gives a step of 0, 0, so a caller multiplying by it
// stays where it is.
UnitSteps unit_steps(std::uint8_t direction) {
    UnitSteps steps;
    steps.dx = direction == direction_right ? 1.0 : direction == direction_left ? -1.0 : 0.0;
    steps.dy = direction == direction_down ? 1.0 : direction == direction_up ? -1.0 : 0.0;
    return steps;
}

std::uint8_t reversed(std::uint8_t direction) {
    switch (direction) {
    case direction_up: return direction_down;
    case direction_down: return direction_up;
    case direction_left: return direction_right;
    case direction_right: return direction_left;
    default: return direction;
    }
}

// The axes are tested apart, so the zone is a square: points 0.9 r apart in both x and y still
// match. The test is strict; a distance of exactly r does not match.
bool within_resolution(const BoardState& state, double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
    const double r = state.board.value(BoardParam::r);
    return std::fabs(x1_mm - x2_mm) < r && std::fabs(y1_mm - y2_mm) < r;
}

// A net without a part is a plain node; a part net carries its entry in `part`.
bool is_junction(const Net& net) {
    return net.part == nullptr;
}

bool is_coupled_line(const PartEntry& part) {
    return part.kind == 'c';
}

bool is_device(const PartEntry& part) {
    return part.kind == 'd' || part.kind == 'i';
}

int terminal_count(const Net& net) {
    int count = 0;
    for (const Connection* con = net.connections; con != nullptr; con = con->next) {
        ++count;
    }
    return count;
}

Connection* terminal_with_part_port(const Net& part_net, int part_port) {
    for (Connection* con = part_net.connections; con != nullptr; con = con->next) {
        if (con->part_port == part_port) {
            return con;
        }
    }
    return nullptr;
}

// Index 0 only fills the table so that ports 1 to 4 index it directly: 2 gives 4 and 4 gives 2.
// Any other port gives 0.
int coupled_partner_port(int part_port) {
    constexpr int partners[] = {0, 3, 4, 1, 2};
    return part_port >= 1 && part_port <= 4 ? partners[part_port] : 0;
}

// Only the net and the board position change here; the cursor's pixel position and direction stay
// as they were.
void put_cursor_on(LayoutState& state, Net& node) {
    state.cursor.net = &node;
    state.cursor.x_mm = node.x_mm;
    state.cursor.y_mm = node.y_mm;
}

bool drawing_live(const ProgramState& state) {
    return state.live_input || state.demonstration;
}

}  // namespace quib
