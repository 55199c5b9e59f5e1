// The layout drawing: board points to pixels, the whole layout, parts and connectors.
#pragma once

namespace quib {

struct ProgramState;
struct Net;

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// A board point in millimetres on the screen: the board area's origin plus x/kx and y/ky,
// rounded half to even.
PixelPoint board_to_pixel(const ProgramState& state, double x_mm, double y_mm);

// Clears the layout area and draws the window label, the board outline, the connectors and
// the whole circuit; creates the port nets of an empty circuit (the cursor then goes to the
// start point). Recomputes the cursor's pixel position.
void redraw_layout(ProgramState& state);
// One placed part, by its kind, with its row letter.
void draw_part(ProgramState& state, const Net& part_net);
// Connector n's box (5×5) in the colour and its digit.
void draw_connector(ProgramState& state, const Net& port_net, int colour);
// The path from the node to connector n, which is marked joined and drawn in colour 12.
void draw_path(ProgramState& state, const Net& node, int n);
void draw_ground_mark(ProgramState& state, double x_mm, double y_mm);
// The same mark with its top line's centre at a pixel.
void draw_ground_mark_at(ProgramState& state, PixelPoint at);

// The cross-shaped cursor at the cursor's pixel position; hiding writes the saved pixels back.
void show_layout_cursor(ProgramState& state);
void hide_layout_cursor(ProgramState& state);

}  // namespace quib
