// The markers saved and drawn at one sweep point, and their dB and degree read-outs.
#include "plot/markers.h"

#include <cmath>
#include <string>

#include "core/cp437_signs.h"
#include "core/model_constants.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "plot/curves.h"
#include "plot/plot_fields.h"
#include "screen/colours.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

using model_constant::pi;
// Shows one sweep index, plot_view.marker_index, as markers on both views and as text beside the
// fields. The markers array alternates the views: entry 2q is curve q on the chart, entry 2q + 1
// the same curve on the rectangular plot. Each marker keeps the pixels it covers, so show_markers
// can put the old ones back before drawing at the new index. Those saved pixels are only good
// while the picture beneath is unchanged; after a redraw the forget functions drop them without
// restoring. Stepping and moving change the index and then go through show_markers.
constexpr double zero_power = 1e-10;
constexpr double infinite_power = 1e10;
constexpr int label_colour = 7;
constexpr int value_colour = 2;

// The pixels must be read before the marker is drawn, or restoring would bring back the marker
// itself.
void save_and_draw(ProgramState& state, SavedMarker& marker, int x, int y, int curve) {
    const Screen& screen = state.platform.screen;
    marker = SavedMarker{true, x, y, {}};
    // The loops visit 2·half + 1 pixels each way, which equals size only when size is odd; an even
    // size would index past the array.
    constexpr int half = SavedMarker::size / 2;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            // Pixels off the screen are stored as 0 to keep the indexing regular, and restore
            // skips the same positions.
            const bool on_screen = px >= 0 && px < screen_width_px && py >= 0 && py < screen.height_px;
            marker.pixels[static_cast<std::size_t>((dy + half) * SavedMarker::size + dx + half)] =
                on_screen ? screen.pixel(px, py) : 0;
        }
    }
    draw_marker_in(state, curve_colour(curve, false), x, y, curve);
}

// Puts back what save_and_draw kept and clears shown, so a second call does nothing until the
// marker is drawn again.
void restore(ProgramState& state, SavedMarker& marker) {
    if (!marker.shown) {
        return;
    }
    Screen& screen = state.platform.screen;
    constexpr int half = SavedMarker::size / 2;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const int px = marker.x + dx;
            const int py = marker.y + dy;
            if (px >= 0 && px < screen_width_px && py >= 0 && py < screen.height_px) {
                screen.pixel(px, py) =
                    marker.pixels[static_cast<std::size_t>((dy + half) * SavedMarker::size + dx + half)];
            }
        }
    }
    // The pixels were written straight into the screen's memory, so the changed rectangle is
    // reported separately.
    state.platform.graphics.pixels_changed(marker.x - half, marker.y - half, marker.x + half, marker.y + half);
    marker.shown = false;
}

bool plotted(const ProgramState& state, int q) {
    return state.plot_fields[static_cast<std::size_t>(first_s_field + q)].enabled && !state.results.points[q].empty();
}

// Takes the first plotted curve that has an at_fd entry and returns the sweep index nearest fd:
// start 1, step 0.5 and fd 3 give (3 - 1)/0.5 = 4. Index 0 is the answer when no curve has such an
// entry or the index falls outside the sweep.
int design_frequency_index(const ProgramState& state) {
    for (int q = 0; q < s_field_count; ++q) {
        if (plotted(state, q) && state.results.cursors[q].at_fd != nullptr) {
            const SweepValues& sweep = state.sweep;
            const double index = std::round((state.board.value(BoardParam::fd) - sweep.start) / sweep.step);
            // The range is tested while the index is still a double, so an infinite or NaN
            // quotient gives 0 and never reaches the cast.
            return index >= 0.0 && index <= sweep.last_index ? static_cast<int>(index) : 0;
        }
    }
    return 0;
}

std::string readout_text(const ProgramState& state, const SweepPoint& point) {
    const bool ega = ega_screen(state);
    const double power = point.re * point.re + point.im * point.im;
    // The padding makes the short texts at least as long as a normal read-out, so they cover one
    // written in the same place before.
    const std::string blanks(ega ? 10 : 13, ' ');
    // The limits correspond to -100 dB and +100 dB; beyond them a sign replaces the number and no
    // angle is given. Zero power therefore never reaches the logarithm.
    if (power <= zero_power) {
        return "   0" + blanks;
    }
    if (power >= infinite_power) {
        return "   \xec" + blanks;
    }
    // For S = 0.5j the power is 0.25, which gives -6.02 dB and an angle of 90 degrees. The angle
    // runs from -180 to 180.
    const double db = 10.0 * std::log10(power);
    const double angle = std::atan2(point.im, point.re) * 180.0 / pi;
    return format_fixed(db, ega ? 6 : 7, ega ? 1 : 2) + "dB" + format_fixed(angle, ega ? 4 : 6, ega ? 0 : 1) +
           degree_sign;
}

void write_x_value(ProgramState& state) {
    const CellPosition at = marker_x_position(state);
    const CellArea area = plot_field_area(state);
    // The whole row of the field area is cleared first, because the label, value and unit can
    // differ in length from what stood there.
    clear_cells(state, area.left, at.row, area.right, at.row);
    const bool ega = ega_screen(state);
    const std::string value = format_fixed(marker_x(state), ega ? 7 : 8, ega ? 3 : 4);
    if (state.sweep_mode) {
        const std::string label(state.sweep_parameter.label.view());
        // Label, value and unit have different colours, so they are written separately, each
        // starting where the one before ends.
        write_at(state, at.column, at.row, label_colour, label);
        const int column = at.column + static_cast<int>(label.size());
        write_at(state, column, at.row, value_colour, value);
        write_at(state, column + static_cast<int>(value.size()), at.row, label_colour,
                 state.sweep_parameter.unit_label.view());
        return;
    }
    write_at(state, at.column, at.row, label_colour, "f");
    write_at(state, at.column + 1, at.row, value_colour, value);
    write_at(state, at.column + 1 + static_cast<int>(value.size()), at.row, label_colour,
             std::string(1, freq_unit(state.board)) + "Hz");
}

}  // namespace

// Returns null when the curve is not plotted or the index lies past the sweep. It does not look at
// the point's valid flag, so callers test that themselves. The pointer refers into the stored
// results and must not be kept across a change to them. A negative index is not tested here;
// step_marker and move_markers do not leave one.
const SweepPoint* marker_point(const ProgramState& state, int q) {
    if (!plotted(state, q) || state.plot_view.marker_index > state.sweep.last_index) {
        return nullptr;
    }
    return &state.results.points[q][static_cast<std::size_t>(state.plot_view.marker_index)];
}

double marker_x(const ProgramState& state) {
    return state.sweep.start + state.plot_view.marker_index * state.sweep.step;
}

// For use once the chart has been drawn anew: restoring would then paste old pixels over the new
// picture, so the even entries are only marked as not shown.
void forget_chart_markers(PlotState& state) {
    for (int q = 0; q < s_field_count; ++q) {
        state.plot_view.markers[static_cast<std::size_t>(2 * q)].shown = false;
    }
}

// The same for the odd entries, those on the rectangular plot.
void forget_plot_markers(PlotState& state) {
    for (int q = 0; q < s_field_count; ++q) {
        state.plot_view.markers[static_cast<std::size_t>(2 * q + 1)].shown = false;
    }
}

void write_marker_readouts(ProgramState& state) {
    if (!state.plot_shown) {
        return;
    }
    write_x_value(state);
    for (int q = 0; q < s_field_count; ++q) {
        const SweepPoint* point = marker_point(state, q);
        const PartEntry& field = s_field(state, q);
        if (point == nullptr || !point->valid) {
            continue;
        }
        // The read-out starts directly after the field's own text, in the colour of its curve.
        write_at(state, field.column + static_cast<int>(field.text.size()), field.row, curve_colour(q + 1, false),
                 readout_text(state, *point));
    }
}

void step_marker(ProgramState& state, int step) {
    if (!state.plot_shown) {
        return;
    }
    PlotView& view = state.plot_view;
    const int last = state.sweep.last_index;
    // Step 0 means a jump to the design frequency, and this path leaves the message area alone.
    if (step == 0) {
        view.marker_index = design_frequency_index(state);
    } else {
        view.marker_index += step;
        // Passing an end lands on the opposite end itself, without carrying the excess: with last
        // = 100, stepping 5 from 98 gives 0, not 2.
        if (view.marker_index > last) {
            view.marker_index = 0;
        } else if (view.marker_index < 0) {
            view.marker_index = last;
        }
        clear_message(state);
    }
    show_markers(state);
}

// Unlike step_marker, an index outside the sweep is ignored, not wrapped.
void move_markers(ProgramState& state, int index) {
    if (!state.plot_shown || index < 0 || index > state.sweep.last_index) {
        return;
    }
    state.plot_view.marker_index = index;
    clear_message(state);
    show_markers(state);
}

// Builds the marker's x value and one line for each curve with a valid point as a single text,
// with line breaks between the lines and none at the end.
std::string marker_readout_copy(const ProgramState& state) {
    if (!state.plot_shown) {
        return {};
    }
    const bool ega = ega_screen(state);
    const std::string value = format_fixed(marker_x(state), ega ? 7 : 8, ega ? 3 : 4);
    std::string text = state.sweep_mode ? std::string(state.sweep_parameter.label.view()) + value +
                                              std::string(state.sweep_parameter.unit_label.view())
                                        : "f" + value + " " + std::string(1, freq_unit(state.board)) + "Hz";
    for (int q = 0; q < s_field_count; ++q) {
        const SweepPoint* point = marker_point(state, q);
        if (point != nullptr && point->valid) {
            std::string readout = readout_text(state, *point);
            // Removes the padding that readout_text adds for the screen. Each read-out contains a
            // character other than a blank, so something is always left.
            readout.erase(readout.find_last_not_of(' ') + 1);
            text += "\n" + state.plot_fields[static_cast<std::size_t>(first_s_field + q)].text.str() + " " + readout;
        }
    }
    return text;
}

void show_markers(ProgramState& state) {
    if (!state.plot_shown) {
        return;
    }
    PlotView& view = state.plot_view;
    Graphics& graphics = state.platform.graphics;
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    // Restoring runs backwards through the drawing order. Where two markers overlap, the later one
    // saved pixels of the earlier; undoing it first brings the earlier marker back, whose own
    // pixels then uncover the curve. Going forwards would leave remnants on the screen.
    for (int k = static_cast<int>(view.markers.size()) - 1; k >= 0; --k) {
        restore(state, view.markers[static_cast<std::size_t>(k)]);
    }
    for (int q = 0; q < s_field_count; ++q) {
        const SweepPoint* point = marker_point(state, q);
        // The restoring loop has already cleared shown, so a curve skipped here simply has no
        // marker.
        if (point == nullptr || !point->valid) {
            continue;
        }
        const Complex s{point->re, point->im};
        const ChartSpot on_chart = chart_spot(state, s);
        if (on_chart.on_chart) {
            save_and_draw(state, view.markers[static_cast<std::size_t>(2 * q)],
                          static_cast<int>(round_half_even(on_chart.x)), static_cast<int>(round_half_even(on_chart.y)),
                          q + 1);
        }
        const PlotSpot on_plot = plot_spot(state, s);
        const double x = point_x(state, view.marker_index);
        const PixelArea& area = state.screen_layout.plot_area;
        // The sweep may reach beyond the plot's x limits, so the position is checked against the
        // left and right edges as well as the dB range.
        if (on_plot.shown && !state.large_chart_shown && x >= area.left && x <= area.right) {
            save_and_draw(state, view.markers[static_cast<std::size_t>(2 * q + 1)],
                          static_cast<int>(round_half_even(x)), static_cast<int>(round_half_even(on_plot.y)), q + 1);
        }
    }
    // The help text covers the fields; its going writes them again with these read-outs.
    if (!state.help_shown) {
        write_marker_readouts(state);
    }
}

}  // namespace quib
