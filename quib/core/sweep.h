// The sweep: setting it up, running it over the drawn circuit, the results at each point.
#pragma once

#include <array>
#include <optional>

#include "core/complex.h"

namespace quib {

struct ProgramState;

// S(leaving, incident) of board connectors 1 to 4 (index 0 unused) as found in the reduced
// circuit at one point; exactly zero where the reduction found no path between the two.
using ConnectorValues = std::array<std::array<Complex, 5>, 5>;

// The number of points of an ordinary sweep as the plot settings read it, already known to
// fit the result lists (1 to max_points); empty when the points field holds no such number.
using PointCount = std::optional<int>;

// Validates the request and computes the grid (ordinary, of `points` points, refused when
// there is no count; or time-domain multiples of df = fd/(fd/df), which ignore it), the
// needed connectors and the enabled fields; error_flag and the message lines on failure.
// With state.hooks.point_reduced set, every joined connector is needed both ways, so that the
// reduction keeps every pair of them; an S field naming a joined pair is still required.
void setup_sweep(ProgramState& state, bool time_domain, PointCount points);
// Set-up, then the whole sweep over the drawn circuit, which is exactly as before afterwards
// (success, failure, halt or exhaustion); results go to the point lists of the enabled
// fields. With draw set, each stored point is handed to state.hooks.draw_point.
void run_sweep(ProgramState& state, bool time_domain, PointCount points, bool draw);
// Stores the current point of every enabled field from the connector values of the reduced
// circuit, then hands every pair of connectors to state.hooks.point_reduced when it is set.
void extract_results(ProgramState& state, const ConnectorValues& values, bool draw);

}  // namespace quib
