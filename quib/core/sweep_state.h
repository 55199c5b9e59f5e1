// The swept quantity, the sweep's points and the results it stores.
#pragma once

#include <array>
#include <vector>

#include "core/network.h"
#include "core/plot_field_index.h"
#include "core/records.h"
#include "core/reduction_plan.h"

namespace quib {

// The four plotted S-parameters' result lists and the curve nodes, allocated once.
struct FieldCursors {
    SweepPoint* first = nullptr;
    SweepPoint* last_computed = nullptr;
    SweepPoint* current = nullptr;
    SweepPoint* at_fd = nullptr;
};

struct SweepResults {
    std::array<std::vector<SweepPoint>, s_field_count> points;
    std::array<FieldCursors, s_field_count> cursors{};
    std::vector<CurveNode> curve;
    SweepPoint* head(int field) { return points[field].empty() ? nullptr : points[field].data(); }
};

// The points of a sweep; frequencies are in the unit of fd's prefix.
struct SweepValues {
    double start = 0.0;
    double step = 0.0;
    int last_index = 0;
    int current_index = 0;
    double frequency = 0.0;  // the current analysis frequency
    double fd_over_df = 10.0;
};

// The sweep and its results: the part of the state the sweep, the plot and the files share.
struct SweepState {
    SweepParameter sweep_parameter;
    bool sweep_mode = false;
    SweepValues sweep;
    // Board connectors 1 to 4 (index 0 unused) named as first or second subscript of an
    // enabled S field.
    std::array<bool, 5> needed_as_row{};
    std::array<bool, 5> needed_as_column{};
    JoinState join;
    SweepResults results;
    int max_points = 0;
    // Results exist (a sweep or the file's S-parameter section).
    bool sdata_present = false;
    bool analysis_valid = false;
    // The last sweep's first-point plan, kept only for a caller that asks (see KeptPlan).
    KeptPlan kept_plan;
};

// max_points + 1 result records for each S field, linked both ways, and as many curve nodes.
void allocate_sweep_results(SweepState& state, int max_points);

}  // namespace quib
