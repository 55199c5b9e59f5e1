// One artwork run's raster: the band and the connector paths, and the next band drawn.
#pragma once

#include <cstddef>
#include <vector>

#include "hardcopy/artwork_band.h"

namespace quib {

struct ProgramState;

// The path from one joined board connector to its node: along the connector's row, down or
// up the node's column, and the corner between them (a scratch record with two connections).
struct ConnectorShapes {
    ArtworkBox along_row{};
    ArtworkBox along_column{};
    Net corner;
    bool bent = false;  // the node is not level with the connector
};

// One artwork command's raster: the band and the connector paths, built at the first band
// and reused by every later one.
struct ArtworkRun {
    ArtworkRun(ArtworkPrinter printer, int artwork_width) : band(printer, artwork_width) {}

    ArtworkBand band;
    std::vector<ConnectorShapes> connectors;
};

// Moves to the next band and draws every shape into it: the line parts, the connector paths
// and the mitre cuts. The boxes are computed at the first band.
void rasterize_band(ProgramState& state, ArtworkRun& run);

}  // namespace quib
