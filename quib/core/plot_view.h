// What the plot window keeps between keys: scales, the curve pen, saved markers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quib {

struct ProgramState;

// Pixels per x unit and per dB on the rectangular plot, and the margin (1 % of the dB range)
// within which a value beyond the dB limits is still drawn.
struct PlotScales {
    double x_scale = 0.0;
    double y_scale = 0.0;
    double db_tolerance = 0.0;
};

// Where a curve's last point was drawn, so that the next one is joined to it.
struct CurvePen {
    bool started = false;
    bool on_chart = false;
    double chart_x = 0.0;
    double chart_y = 0.0;
    double plot_x = 0.0;
    double plot_y = 0.0;
};

// A marker symbol on the screen with the pixels it covers.
struct SavedMarker {
    static constexpr int size = 9;  // the symbols reach 4 pixels from their centre
    bool shown = false;
    int x = 0;
    int y = 0;
    std::array<std::uint8_t, size * size> pixels{};
};

// What the plot window keeps between keys; the views themselves are drawn from it.
struct PlotView {
    PlotScales scales;
    bool admittance_chart = false;
    int marker_index = 0;
    // Field q's markers: on the chart (2q) and on the rectangular plot (2q + 1).
    std::array<SavedMarker, 8> markers{};
    std::array<CurvePen, 4> pens{};
    bool symbols = false;  // the points being drawn get their field's dot
    bool step_response = false;
    // The = key's read-out, as it stands in the message area until the area is cleared.
    std::array<std::string, 3> impedance_readout{};
    bool impedance_shown = false;
    // Ctrl+S, and the file name, which stands in the plot window's frame; whoever owns the
    // circuit file fills them in (attach_plot_window).
    std::function<void(ProgramState&)> save_circuit;
    std::function<void(ProgramState&)> show_file_name;
    // Ctrl+A for Gerber files, which name the circuit file in their note.
    std::function<void(ProgramState&)> gerber_files;
    // The o key: the design tuned to its goals file; filled in by whoever holds the optimiser
    // (the program's main), else o beeps.
    std::function<void(ProgramState&)> optimize;
    // The plot fields with their curve symbols and the marker's read-outs, where another
    // window's help text covered them.
    std::function<void(ProgramState&)> draw_fields;
};

}  // namespace quib
