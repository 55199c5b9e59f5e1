// `setup_sweep`: the request checked, the frequency grid, the needed connectors and fields.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/sweep.h"

namespace quib {
namespace {

constexpr double default_fd_over_df = 10.0;
constexpr double max_harmonic_ratio = 10000.0;
// fl/df this close to a whole number starts the grid on that harmonic.
constexpr double harmonic_snap = 0.001;

double board_fd(const BoardState& state) {
    return state.board.value(BoardParam::fd);
}

// The answer as a real, blanks around it allowed; false for anything that is not a number.
bool read_real(std::string_view text, double& value) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// fl to fu in (points − 1) equal steps.
void set_up_ordinary_grid(ProgramState& state, PointCount points) {
    state.error_flag = false;
    if (!points) {
        fail(state, {"Invalid number", "of points"});
        return;
    }
    SweepValues& sweep = state.sweep;
    sweep.last_index = *points - 1;
    sweep.start = state.plot.fl;
    // A single point keeps the step it had: there is no interval to divide.
    if (sweep.last_index != 0) {
        sweep.step = (state.plot.fu - state.plot.fl) / sweep.last_index;
    }
}

// Whole multiples of df = fd/(fd/df) from the first at or above fl to the last at or below fu.
void set_up_time_domain_grid(ProgramState& state) {
    state.error_flag = false;
    const std::string answer = call_hook(state.hooks.ask, state, "  Integer fd/df", "     <10>");
    double ratio = default_fd_over_df;
    if (!answer.empty() && !read_real(answer, ratio)) {
        fail(state, {"", "Invalid fd/df"});
        return;
    }
    if (ratio < 1.0) {
        fail(state, {"fd/df too small", "or negative"});
        return;
    }
    const double df = board_fd(state) / ratio;
    const double first_ratio = state.plot.fl / df;
    const double last_ratio = state.plot.fu / df;
    if (first_ratio >= max_harmonic_ratio || last_ratio >= max_harmonic_ratio) {
        fail(state, {"", "fd/df too large"});
        return;
    }
    const double nearest = std::round(first_ratio);
    const double first_harmonic =
        std::fabs(first_ratio - nearest) < harmonic_snap ? nearest : std::trunc(first_ratio) + 1.0;
    // Kept as a real until it is known to fit: fl or fu below zero can make it any size.
    const double last_index = std::trunc(last_ratio) - first_harmonic;
    if (last_index < 0.0) {
        fail(state, {"", "fd/df too small"});
        return;
    }
    if (last_index > state.max_points) {
        fail(state, {"", "fd/df too large"});
        return;
    }
    SweepValues& sweep = state.sweep;
    sweep.fd_over_df = ratio;
    sweep.step = df;
    sweep.start = first_harmonic * df;
    sweep.last_index = static_cast<int>(last_index);
}

// A field "Sij" is plotted when i and j are connectors of this board that are joined.
bool joined_connector(const LayoutState& state, int port) {
    return port >= 1 && port <= state.port_count && state.port_nets[port] != nullptr && state.port_nets[port]->node;
}

int digit_value(char ch) {
    return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

void enable_fields(ProgramState& state) {
    state.needed_as_row.fill(false);
    state.needed_as_column.fill(false);
    state.error_flag = true;
    for (int q = 0; q < s_field_count; ++q) {
        PartEntry& field = state.plot_fields[first_s_field + q];
        field.enabled = false;
        const std::string_view text = field.text.view();
        if (text.size() <= 2) {
            continue;
        }
        const int i = digit_value(text[1]);
        const int j = digit_value(text[2]);
        if (!joined_connector(state, i) || !joined_connector(state, j)) {
            continue;
        }
        state.plot.first_subscript[q] = static_cast<std::int16_t>(i);
        state.plot.second_subscript[q] = static_cast<std::int16_t>(j);
        state.needed_as_column[j] = true;
        state.needed_as_row[i] = true;
        field.enabled = true;
        state.error_flag = false;
    }
    if (state.error_flag) {
        state.current_field = &state.plot_fields[smith_radius_field];
        fail(state, {"No pair of Sij", "correspond to", "connected ports"});
        return;
    }
    // Whoever takes every pair at each point needs every joined connector kept both ways; the
    // fields name joined ones only, so this takes in all they need.
    if (state.hooks.point_reduced) {
        for (int port = 1; port <= state.port_count; ++port) {
            const bool joined = joined_connector(state, port);
            state.needed_as_row[port] = joined;
            state.needed_as_column[port] = joined;
        }
    }
}

}  // namespace

void setup_sweep(ProgramState& state, bool time_domain, PointCount points) {
    if (time_domain) {
        set_up_time_domain_grid(state);
    } else {
        set_up_ordinary_grid(state, points);
    }
    if (!state.error_flag) {
        enable_fields(state);
    }
}

}  // namespace quib
