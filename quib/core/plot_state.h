// The plot settings: the plot fields, their values and the plot's geometry.
#pragma once

#include <array>
#include <cstdint>

#include "core/plot_field_index.h"
#include "core/plot_view.h"
#include "core/records.h"

namespace quib {

struct PlotValues {
    double du = 0.0;
    double dl = 0.0;
    double fl = 0.0;
    double fu = 0.0;
    double smith_radius = 0.0;
    std::array<std::int16_t, s_field_count> first_subscript{};
    std::array<std::int16_t, s_field_count> second_subscript{};
};

// The plot settings and what the plot shows: the part of the state the plot window and the
// circuit file's plot section use.
struct PlotState {
    std::array<PartEntry, plot_field_count> plot_fields{};
    PlotValues plot;
    PlotView plot_view;
    // A frequency plot with its marker is on the screen; the Smith chart is enlarged.
    bool plot_shown = false;
    bool large_chart_shown = false;
};

}  // namespace quib
