// The drawn circuit's shapes in board millimetres, as the HP-GL file and the Gerber files take them.
#pragma once

#include <vector>

namespace quib {

struct ProgramState;

enum class ShapeKind {
    strip,  // copper: the rectangle from (x, y) to (x + dx, y + dy)
    mitre,  // cut: the right triangle with its right angle at (x, y) and legs dx across, dy down
};

// One shape; the extents and legs are signed, as the line runs from its terminal 1.
struct ArtworkShape {
    ShapeKind kind = ShapeKind::strip;
    double x_mm = 0.0;
    double y_mm = 0.0;
    double dx_mm = 0.0;
    double dy_mm = 0.0;
};

// Every shape of the drawn circuit in walk order: for a junction node its mitre (when it has
// one) and the paths to its board connectors (one or two strips and their bend's mitre); for a
// line part its strip, and the second line's strip of a coupled pair. Lumped elements,
// transformers, attenuators and devices have none. Sets the nodes' direction sums and corner
// flags on the way, as the printers do.
std::vector<ArtworkShape> artwork_shapes(ProgramState& state);

}  // namespace quib
