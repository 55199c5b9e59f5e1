// Parts whose signs are saved as letters read back as the same parts.
#include <string>

#include "models/lumped_elements.h"
#include "models/transformer_attenuator.h"
#include "tests/files/file_fixture.h"
#include "tests/models/line_board.h"

namespace quib::test {
namespace {

// The signs of lumped elements and attenuators are written as letters and read back as signs;
// the parts must come back as the same parts.
class SavedPartSigns : public FileTest {
protected:
    SavedPartSigns() {
        add_lumped_kinds(state->part_kinds);
        add_transformer_attenuator_kinds(state->part_kinds);
    }
};

TEST_F(SavedPartSigns, PartsReadBackFromTheirSavedLettersAreTheSameParts) {
    start_with_board();
    struct Case {
        const char* typed;
        const char* read_back;  // after a save and a read
    };
    const Case cases[] = {
        // The D of a capital "dB" comes back as the degree sign, which the attenuator takes
        // for decibels; a small d stays as it is.
        {"attenuator 3DB", "attenuator 3°B"},
        {"attenuator 3dB", "attenuator 3dB"},
        {"lumped 50Ω ║ 2pF", "lumped 50Ω ║ 2pF"},
        {"lumped 1µH 5mm", "lumped 1µH 5mm"},
    };
    for (int k = 0; k < parts_row_count; ++k) {
        set_row(*state, k, k < 4 ? cases[k].typed : "");
    }
    state->reparse_mode = true;
    evaluate_parts(*state);
    ASSERT_FALSE(state->error_flag) << state->messages.line(1) << " " << state->messages.line(2);
    PartModel typed[4];
    for (int k = 0; k < 4; ++k) {
        typed[k] = state->parts[k].model;
    }

    load("again.qib", saved_text(), false);
    EXPECT_FALSE(state->error_flag) << shown;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(cases[k].typed);
        const PartEntry& row = state->parts[k];
        EXPECT_EQ(row.text.view().substr(2), cp437(cases[k].read_back));
        EXPECT_TRUE(row.evaluated);
        EXPECT_EQ(row.model.z_even, typed[k].z_even);
        EXPECT_EQ(row.model.z_odd, typed[k].z_odd);
        EXPECT_EQ(row.model.wavelengths, typed[k].wavelengths);
        EXPECT_EQ(row.model.length, typed[k].length);
    }
}

}  // namespace
}  // namespace quib::test
