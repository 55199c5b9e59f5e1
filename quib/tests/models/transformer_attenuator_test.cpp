// The ideal transformer's and the matched attenuator's matrices and refused rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "tests/models/part_model_fixture.h"

namespace quib::test {
namespace {

using TransformerAttenuatorTest = PartModelTest;

// The ideal n:1 transformer seen from zd on both sides: S11 = (n² − 1)/(n² + 1) = −S22 and
// S21 = S12 = 2n/(n² + 1), real at every frequency.
TEST_F(TransformerAttenuatorTest, TransformerMatrix) {
    struct Case {
        const char* description;
        double s11;
        double s21;
    };
    // For n = 2, S11 = (4 − 1)/(4 + 1) = 0.6 and S21 = 4/5 = 0.8. The comma in "0,5" is read as a
    // decimal point: n = 0.5 gives S11 = −0.75/1.25 = −0.6.
    const Case cases[] = {
        {"x 1", 0.0, 1.0},       {"x 2", 0.6, 0.8},  {"x 2:1", 0.6, 0.8},  // the unit is not read
        {"xformer 3", 0.8, 0.6}, {"x 0", -1.0, 0.0}, {"x -1", 0.0, -1.0},  // a phase-inverting transformer
        {"x 0,5", -0.6, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& entry = parsed(0, c.description);
        EXPECT_EQ(entry.ports, 2);
        EXPECT_EQ(entry.model.pitch, 0.0);
        EXPECT_DOUBLE_EQ(entry.model.width, state->derived.manhattan_length_mm);
        EXPECT_DOUBLE_EQ(entry.model.length, state->derived.manhattan_length_mm);
        for (const double f : {0.0, fd(), 3.0 * fd()}) {
            const std::array<Complex, 4> s = matrix_at(entry, f);
            EXPECT_DOUBLE_EQ(s[0].re, c.s11);
            EXPECT_DOUBLE_EQ(s[1].re, c.s21);
            EXPECT_DOUBLE_EQ(s[2].re, c.s21);
            EXPECT_DOUBLE_EQ(s[3].re, -c.s11);
            for (const Complex& value : s) {
                EXPECT_EQ(value.im, 0.0);
            }
        }
    }
}

// 10^(−A/20) through, matched at both ports.
TEST_F(TransformerAttenuatorTest, AttenuatorMatrix) {
    struct Case {
        const char* description;
        double s21;
    };
    // 3 dB gives 10^(−0.15) ≈ 0.708, and a number without a unit is taken as dB. Values of 99 and
    // −99 still parse, while 99.01 and ±100 are refused in the next test.
    const Case cases[] = {
        {"attenuator 3dB", 0.7079457843841379},   {"attenuator -3dB", 1.4125375446227544},  // a gain of 3 dB
        {"attenuator 3 dB", 0.7079457843841379},  {"attenuator 3DB", 0.7079457843841379},
        {"attenuator 3°B", 0.7079457843841379},  // how a circuit file gives "3DB" back
        {"attenuator 3", 0.7079457843841379},     {"a 99dB", std::pow(10.0, -99.0 / 20.0)},
        {"a -99dB", std::pow(10.0, 99.0 / 20.0)}, {"a 0dB", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& entry = parsed(0, c.description);
        EXPECT_EQ(entry.ports, 2);
        EXPECT_DOUBLE_EQ(entry.model.width, 2.0 * state->derived.manhattan_width_mm);
        EXPECT_DOUBLE_EQ(entry.model.length, 2.0 * state->derived.manhattan_width_mm);
        const std::array<Complex, 4> s = matrix_at(entry, fd());
        // The tolerance scales with the expected value, because S21 runs from about 1.1e-5 at 99
        // dB to about 8.9e4 at −99 dB.
        EXPECT_NEAR(s[1].re, c.s21, 1e-14 * c.s21);
        EXPECT_EQ(s[2].re, s[1].re);
        for (const std::size_t k : {0u, 3u}) {
            EXPECT_EQ(s[k].re, 0.0);
            EXPECT_EQ(s[k].im, 0.0);
        }
    }
}

TEST_F(TransformerAttenuatorTest, RefusedDescriptions) {
    expect_refused("x 2k", "No prefixes", "allowed for", "transformer");
    // The final M is the prefix mega of the 2.
    expect_refused("x 2 M", "No prefixes", "allowed for", "transformer");
    expect_refused("attenuator 3kdB", "No prefixes", "allowed for", "attenuator");
    expect_refused("attenuator 3 Ω", "Enter", "attenuation", "in dB");
    expect_refused("attenuator 3Q", "Enter", "attenuation", "in dB");
    // Removes the text left by the refusals above, so it cannot be mistaken for a message of the
    // rows that follow.
    state->messages.clear();
    for (const char* description : {"attenuator 100dB", "attenuator -100dB", "a 99.01"}) {
        SCOPED_TRACE(description);
        PartEntry& entry = row(3, description);
        EXPECT_FALSE(parse(entry));
        EXPECT_EQ(state->current_field, &entry);
        EXPECT_EQ(state->messages.line(1), "Attenuation");
        EXPECT_EQ(state->messages.line(2), "out of range");
    }
    for (const char* description : {"x", "attenuator dB"}) {
        SCOPED_TRACE(description);
        PartEntry& entry = row(3, description);
        EXPECT_FALSE(parse(entry));
        EXPECT_EQ(state->current_field, &entry);
        EXPECT_EQ(state->messages.line(2), "Number is missing");
    }
}

// Both are swept through z_even: quantity t for the ratio, a for the attenuation.
TEST_F(TransformerAttenuatorTest, SweptRatioAndAttenuation) {
    struct Case {
        const char* description;
        char quantity;
        const char* unit_label;
        double x;
        double s21;
    };
    // 20 dB gives 10^(−1) = 0.1, and −20 dB is a gain of 10. For n = 1e-37 the n² vanishes beside
    // 1, so 2n/(n² + 1) is just 2n.
    const Case cases[] = {
        {"x ?", 't', "n:1", 2.0, 0.8},
        {"x ?:1", 't', "n:1", 0.0, 1e-37 * 2.0},  // 0 is applied as 1e-37
        {"attenuator ?dB", 'a', "dB", 20.0, 0.1},
        {"attenuator ?", 'a', "dB", -20.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        clear_sweep(*state);
        PartEntry& entry = parsed(4, c.description);
        const SweepParameter& sweep = state->sweep_parameter;
        EXPECT_EQ(sweep.owner, &entry);
        EXPECT_EQ(sweep.quantity, c.quantity);
        EXPECT_EQ(sweep.unit_label, c.unit_label);
        // Both kinds hold 1 in z_even after the parse, until the sweep applies its first value.
        EXPECT_EQ(entry.model.z_even, 1.0);
        apply_sweep_value(*state, c.x);
        const std::array<Complex, 4> s = matrix_at(entry, fd());
        EXPECT_NEAR(s[1].re, c.s21, 1e-14 * c.s21);
    }
    clear_sweep(*state);
    // This row takes the one registration, so the transformer's "?" is refused although the owner
    // is of another kind.
    PartEntry& first = parsed(0, "lumped ?Ω");
    first.changed = false;
    expect_refused("x ?", "Parts list has", "multiple sweep", "parameters");
}

// A sweep far beyond what can be typed: the transformer reaches its limit, a gain that no
// number holds stops the analysis with the range message.
TEST_F(TransformerAttenuatorTest, SweptValuesBeyondNumbers) {
    PartEntry& transformer = parsed(0, "x ?");
    // n² would be 1e400, past the largest double of about 1.8e308, and infinity over infinity is
    // NaN. The expected cells are the limits of the formulas as n grows: S11 = 1, S21 = 0 and S22
    // = −1.
    apply_sweep_value(*state, 1e200);
    const std::array<Complex, 4> s = matrix_at(transformer, fd());
    EXPECT_EQ(s[0].re, 1.0);
    EXPECT_EQ(s[1].re, 0.0);
    EXPECT_EQ(s[3].re, -1.0);

    clear_sweep(*state);
    PartEntry& attenuator = parsed(1, "a ?dB");
    // −7000 dB asks for a factor of 10^350, which a double cannot hold.
    apply_sweep_value(*state, -7000.0);
    // Lowered first, so a raised flag after the call comes from this evaluation.
    state->error_flag = false;
    state->sweep.frequency = fd();
    eval_attenuator(*state, attenuator);
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(state->messages.line(1), "Attenuation");
    EXPECT_EQ(state->messages.line(2), "out of range");
}

}  // namespace
}  // namespace quib::test
