// `board_setup`: the board's derived values and labels after a board change.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/number_format.h"
#include "core/program_state.h"
#include "models/line_physics.h"

namespace quib {
namespace {

// The drawn width of a line of impedance zd; 0 when zd cannot be made, with the message lines
// and error_flag left for the board window to report.
double reference_width(ProgramState& state) {
    if (state.board.manhattan) {
        return state.derived.manhattan_width_mm;
    }
    // Clearing the flag first tells a failure of synth_width from one already pending; success
    // puts the earlier state back, failure leaves the flag set.
    const bool flagged_before = std::exchange(state.error_flag, false);
    const double width = synth_width(state, state.board.value(BoardParam::zd));
    if (state.error_flag) {
        return 0.0;
    }
    state.error_flag = flagged_before;
    return width + state.board.value(BoardParam::a);
}

// Half the reference width in whole units of the pitch; 0 for a pitch not yet known.
long half_width_in(double ref_width_mm, double pitch_mm) {
    // Ties go to the even number: a width of 5 mm on a pitch of 1 mm gives 2.5, hence 2.
    return pitch_mm == 0.0 ? 0 : round_half_even(0.5 * ref_width_mm / pitch_mm);
}

}  // namespace

void board_setup(ProgramState& state) {
    Board& board = state.board;
    BoardDerived& derived = state.derived;
    const double s = board.value(BoardParam::s);

    derived.screen_mm_per_px_y = s / state.board_area_rows_px;
    derived.screen_mm_per_px_x = derived.screen_mm_per_px_y * state.pixel_aspect;
    derived.manhattan_length_mm = 0.1 * s;
    derived.manhattan_width_mm = 0.05 * s;
    if (std::fabs(board.value(BoardParam::c)) > s) {
        board.value(BoardParam::c) = s;
    }

    // Has to follow the lines above: a Manhattan board takes its width from manhattan_width_mm,
    // and the pixel halves divide by the screen scales.
    derived.ref_width_mm = reference_width(state);
    derived.ref_half_dots_x = half_width_in(derived.ref_width_mm, derived.dot_pitch_x_mm);
    derived.ref_half_dots_y = half_width_in(derived.ref_width_mm, derived.dot_pitch_y_mm);
    derived.ref_half_px_x = half_width_in(derived.ref_width_mm, derived.screen_mm_per_px_x);
    derived.ref_half_px_y = half_width_in(derived.ref_width_mm, derived.screen_mm_per_px_y);

    const double f_d = fd_hz(state);
    derived.rs_fd_ohm = std::sqrt(model_constant::pi * f_d * model_constant::mu0_h_per_m / board.value(BoardParam::cd));
    derived.lambda_fd_mm = model_constant::speed_of_light_mm_per_s / f_d;

    for (PartEntry& row : state.parts) {
        row.changed = true;
    }
}

void rebuild_resolution_label(BoardState& state) {
    const BoardValueText& r = state.board.texts[static_cast<int>(BoardParam::r)];
    std::string_view value = r.value.view();
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    ShortString<9>& label = state.derived.resolution_label;
    label.assign(value);
    label.append(r.prefix.view());
    label.append("m");
}

void rebuild_artwork_dot_pitches(BoardState& state) {
    const double p = state.board.p;
    if (!(p > 0.0)) {
        return;
    }
    BoardDerived& derived = state.derived;
    if (state.board.artwork_format == ArtworkFormat::laserjet) {
        derived.dot_pitch_x_mm = 0.169333 / p;
        derived.dot_pitch_y_mm = 0.169333 / p;
    } else {
        derived.dot_pitch_x_mm = 0.2117 / p;
        derived.dot_pitch_y_mm = 0.1764 / p;
    }
}

}  // namespace quib
