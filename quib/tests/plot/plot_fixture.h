// A program state on the VGA screen with result lists, ready for the plot window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "tests/core/core_fixture.h"
#include "tests/crosscheck/line_circuits.h"

namespace quib::test {

// A program state on the VGA screen with the message hooks and the result lists, ready for
// the plot window; circuits are drawn from a table of ideal lines.
class PlotTest : public CoreTest {
protected:
    static constexpr int max_points = 1000;

    PlotTest();

    // The circuit drawn and the plot fields set from it (dB limits 0 and -40, Smith radius 1)
    // and placed on the screen.
    void draw(const LineCircuit& circuit);
    // Sets a plot field's text (0 du … 9 the fourth S field) and places the fields again.
    void set_field(int n, std::string_view text);
    // Queues the keys of a key script followed by F3 and runs the plot window until it
    // returns.
    void run_plot(std::string_view keys);
    void queue_keys(std::string_view keys);

    std::string messages() const;
    int pixel(int x, int y) const { return test_platform->platform.screen.pixel(x, y); }
    // The screen as a PNG under the build tree's screenshots folder, for a look.
    void save_screenshot(const std::string& name) const;
    std::size_t beeps() const { return test_platform->backend.tones.size(); }

    // A circuit file read as at start-up, with the plot window attached to it, and its layout
    // rebuilt from the recorded keys; false when it cannot be analysed.
    bool load_design(const std::string& path);
    CircuitFile file;
};

// The circuit of the speed measurement, with its layout recorded as keys.
inline const std::string reference_design = std::string(QUIB_SOURCE_DIR) + "/bench/analyze_reference.qib";

}  // namespace quib::test
