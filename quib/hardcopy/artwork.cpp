// The artwork command: checks, printer readiness, labels, the band loop and the halt key.
#include "hardcopy/artwork.h"

#include <algorithm>

#include "core/halt_key.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "hardcopy/printer_bytes.h"
#include "hardcopy/rasterize_band.h"
#include "hardcopy/refusal.h"

namespace quib {
namespace {

// The widest artwork a page takes: 8 inches, in board millimetres times p. A product such as
// 1.6 times 127 comes out a hair above it in binary, so the test leaves room for that.
constexpr double widest_artwork_mm = 203.2;
constexpr double product_slack_mm = 1e-9;
constexpr int printer_tries = 10;
constexpr int printer_retry_ms = 1000;
constexpr double abandon_shown_s = 1.0;
constexpr double printer_ok_shown_s = 0.25;

ArtworkPrinter printer_of(const BoardState& state) {
    return state.board.artwork_format == ArtworkFormat::laserjet ? ArtworkPrinter::laserjet
                                                                 : ArtworkPrinter::dot_matrix;
}

std::string asked_label(ProgramState& state, std::string_view title, std::string_view prompt) {
    std::string answer = call_hook(state.hooks.ask, state, title, prompt);
    // Cuts a long answer to the capacity; the minimum keeps a short one from being padded with
    // null characters.
    answer.resize(std::min(answer.size(), label_capacity));
    return answer;
}

// The printer stream failed after printing began: the command stops and says so.
void report_printer_error(ProgramState& state) {
    state.platform.printer.close();
    refuse(state, {"Printer error", "Artwork stopped"});
}

// An empty byte string counts as sent, without a call to the printer.
bool send(ProgramState& state, const std::string& bytes) {
    return bytes.empty() || state.platform.printer.write(bytes.data(), bytes.size());
}

// The band loop; false when it stopped early (halt or printer error, already reported).
bool print_bands(ProgramState& state, ArtworkRun& run, const ArtworkLabels& labels) {
    ArtworkBand& band = run.band;
    while (band.more_bands) {
        // Tested before a band is begun, so a halt leaves the bands already sent whole.
        if (halt_key_pressed(state)) {
            state.platform.printer.close();
            show_lines(state, {"", "      HALT       "});
            return false;
        }
        band.start();
        rasterize_band(state, run);
        // The header waits for the first band in which a shape reaches past column 0, and goes out
        // before that band's own bytes. Clearing header_pending keeps it to one per page.
        if (band.band_right > 0 && band.header_pending) {
            if (!send(state, header_bytes(band, labels.label_1, labels.label_2))) {
                report_printer_error(state);
                return false;
            }
            band.header_pending = false;
        }
        if (!send(state, band_bytes(band))) {
            report_printer_error(state);
            return false;
        }
        // Comes after the send, because band_bytes still needs the band as it was rasterized.
        advance_after_band(band);
    }
    return true;
}

}  // namespace

int artwork_width(const Board& board, ArtworkPrinter printer) {
    const double extent_mm = board.p * board.value(BoardParam::s);
    const bool laserjet = printer == ArtworkPrinter::laserjet;
    const double dots_per_inch = laserjet ? 150.0 : 120.0;
    const long widest = laserjet ? 1200 : 960;
    return static_cast<int>(std::clamp(round_half_even(extent_mm * dots_per_inch / 25.4), 0L, widest));
}

bool printer_ready(ProgramState& state) {
    int failures = 0;
    while (!state.platform.printer.ready()) {
        show_lines(state, {"", " Printer Offline "});
        state.platform.clock.delay_ms(printer_retry_ms);
        // Counted after the delay, so the tenth failure gives up about ten seconds after the
        // first, without asking the printer again.
        if (++failures == printer_tries) {
            set_message(state, {"", "Abandoning Print "});
            show_message_for(state, abandon_shown_s);
            return false;
        }
    }
    set_message(state, {"", "   Printer OK    "});
    show_message_for(state, printer_ok_shown_s);
    return true;
}

bool ask_labels(ProgramState& state, std::string_view title, ArtworkLabels& labels) {
    if (!printer_ready(state)) {
        return false;
    }
    // The stream is opened only once the printer is ready, so giving up in printer_ready leaves
    // nothing to close.
    if (!state.platform.printer.initialise()) {
        report_printer_error(state);
        return false;
    }
    labels.label_1 = asked_label(state, title, " Enter label #1");
    labels.label_2 = asked_label(state, title, " Enter label #2");
    return true;
}

void artwork_command(ProgramState& state) {
    if (state.circuit_nets == nullptr) {
        refuse(state, {"No circuit", "to do artwork"});
        return;
    }
    const double p = state.board.p;
    if (p * state.board.value(BoardParam::s) > widest_artwork_mm + product_slack_mm) {
        refuse(state, {"Reduction ratio", "too large", "Edit .qib file"});
        return;
    }
    // A p of 0 or less gives no page width, and the dot pitches then still belong to an
    // earlier board's p (or to none, when no p was ever read).
    if (!(p > 0.0) || !(state.derived.dot_pitch_x_mm > 0.0 && state.derived.dot_pitch_y_mm > 0.0)) {
        refuse(state, {"Reduction ratio", "not set", "Edit .qib file"});
        return;
    }
    if (!mitering_fraction_usable(state)) {
        return;
    }
    const ArtworkPrinter printer = printer_of(state);
    ArtworkRun run(printer, artwork_width(state.board, printer));
    const std::string_view title = printer == ArtworkPrinter::laserjet ? "  LaserJet Art" : " Dot-Matrix Art";
    ArtworkLabels labels;
    if (!ask_labels(state, title, labels)) {
        return;
    }
    show_lines(state, {"", "Press h to halt"});
    if (!print_bands(state, run, labels)) {
        return;
    }
    if (printer == ArtworkPrinter::laserjet && !send(state, laserjet_reset_bytes())) {
        report_printer_error(state);
        return;
    }
    // A printer file takes the whole job only now; a halt or failure left the older one.
    if (!state.platform.printer.finish()) {
        report_printer_error(state);
        return;
    }
    show_lines(state, {"", "Artwork completed"});
}

}  // namespace quib
