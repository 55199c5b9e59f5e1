// The sweep's result records allocated and linked.
#include "core/sweep_state.h"

namespace quib {

void allocate_sweep_results(SweepState& state, int max_points) {
    // One more than max_points, because the last index of a grid may equal max_points.
    const auto count = static_cast<std::size_t>(max_points) + 1;
    for (std::vector<SweepPoint>& list : state.results.points) {
        list.assign(count, SweepPoint{});
        link_list(list.data(), count);
    }
    // The lists above were refilled, so record pointers kept from an earlier sweep must not
    // outlive this call.
    state.results.cursors.fill(FieldCursors{});
    std::vector<CurveNode>& curve = state.results.curve;
    curve.assign(count, CurveNode{});
    link_list(curve.data(), count);
    state.max_points = max_points;
}

}  // namespace quib
