// The sweep registry: registration, design omega, unit labels, a second owner refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/cp437_signs.h"
#include "core/model_constants.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "tests/models/line_model_fixture.h"

namespace quib::test {
namespace {

using SweepRegistryTest = LineModelTest;

// register_sweep is called straight on the row, without a parse, so the record checked here comes
// from the call's arguments, the row's place in the parts list and the board's fd.
TEST_F(SweepRegistryTest, RegistrationFillsTheRecordAndEntersSweepMode) {
    PartEntry& owner = row(1, "tline ?Ω 90°");
    register_sweep(*state, owner, 'z', ' ', ohm_sign);
    const SweepParameter& sweep = state->sweep_parameter;
    EXPECT_FALSE(state->error_flag);
    EXPECT_TRUE(sweep.active);
    EXPECT_TRUE(state->sweep_mode);
    EXPECT_TRUE(owner.swept);
    EXPECT_EQ(sweep.owner, &owner);
    EXPECT_EQ(sweep.quantity, 'z');
    EXPECT_EQ(sweep.unit, ohm_sign);
    // The letter follows the row's index, counted from a: row 1 gives "Part b", and parts[4] in
    // the label test below gives "Part e".
    EXPECT_EQ(sweep.label, "Part b");
    EXPECT_DOUBLE_EQ(sweep.design_omega, model_constant::pi * 2.0 * 5e9);

    // The reference taken above still names the state's own record, so the checks below see it
    // emptied in place.
    clear_sweep(*state);
    EXPECT_FALSE(sweep.active);
    EXPECT_FALSE(state->sweep_mode);
    EXPECT_EQ(sweep.owner, nullptr);
    EXPECT_TRUE(sweep.unit_label.empty());
    EXPECT_EQ(sweep.quantity_index, 0);
}

TEST_F(SweepRegistryTest, DesignOmegaUsesThePrefixOfFd) {
    // 800 with the prefix M means 800e6 Hz. Both board fields are set before the registration,
    // because design_omega is worked out from them there and would otherwise keep the fixture's 5
    // GHz.
    state->board.value(BoardParam::fd) = 800.0;
    state->board.fd_prefix = 'M';
    register_sweep(*state, row(0, "x ?"), 't', ' ', '?');
    EXPECT_DOUBLE_EQ(state->sweep_parameter.design_omega, model_constant::pi * 2.0 * 800e6);
}

TEST_F(SweepRegistryTest, UnitLabels) {
    struct Case {
        char quantity;
        char prefix;
        char unit;
        int index;
        std::string label;
    };
    // A label is the prefix followed by the unit, while F and H come from the quantity. The index
    // matters for j: 2 is the sum growing with f and gives "j", 3 is the one falling as 1/f and
    // gives "-j", yet F at index 3 gets no sign.
    const Case cases[] = {
        {'z', ' ', ohm_sign, 0, std::string(1, ohm_sign)},
        {'z', 'k', ohm_sign, 0, std::string("k") + ohm_sign},
        {'z', ' ', 'S', 0, "S"},
        {'z', 'x', 'Z', 0, "Z"},  // not a prefix letter: left out
        {'l', ' ', degree_sign, 0, std::string(1, degree_sign)},
        {'l', 'm', 'm', 0, "mm"},
        {'l', ' ', 'h', 0, "h"},
        {'Q', ' ', 'Q', 0, "Q"},
        {'z', ' ', 'e', 0, ""},  // an unknown unit is not shown
        {'H', 'n', 'H', 2, "nH"},
        {'F', 'p', 'F', 3, "pF"},
        {'F', static_cast<char>(0xE6), 'F', 3, std::string(1, static_cast<char>(0xE6)) + "F"},
        {'j', ' ', ohm_sign, 2, std::string("j") + ohm_sign},
        {'j', ' ', ohm_sign, 3, std::string("-j") + ohm_sign},
        {'j', 'k', ohm_sign, 3, std::string("-jk") + ohm_sign},
        {'a', ' ', 'd', 0, "dB"},
        {'t', ' ', '?', 0, "n:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("quantity ") + c.quantity + " unit label " + c.label);
        clear_sweep(*state);
        register_sweep(*state, state->parts[4], c.quantity, c.prefix, c.unit);
        // The label is checked only after the index is set, since for a j quantity the sign cannot
        // be known from the registration's arguments alone.
        set_sweep_index(*state, c.index);
        EXPECT_EQ(state->sweep_parameter.unit_label, c.label);
        EXPECT_EQ(state->sweep_parameter.quantity_index, c.index);
        EXPECT_EQ(state->sweep_parameter.label, "Part e");
    }
}

// A second swept quantity is refused; the first owner is read again, so it registers anew.
TEST_F(SweepRegistryTest, SecondRegistrationIsRefused) {
    PartEntry& first = row(0, "tline ?Ω 90°");
    PartEntry& second = row(1, "qline 50Ω 90° ?Q");
    register_sweep(*state, first, 'z', ' ', ohm_sign);
    // Cleared by hand, so that finding it true at the end proves the refused registration marked
    // the first owner for another reading.
    first.changed = false;
    // Set beforehand for the same reason: the refusal must take the mark off the second row, not
    // merely fail to set it.
    second.swept = true;
    register_sweep(*state, second, 'Q', ' ', 'Q');
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(state->messages.line(1), "Parts list has");
    EXPECT_EQ(state->messages.line(2), "multiple sweep");
    EXPECT_EQ(state->messages.line(3), "parameters");
    EXPECT_TRUE(first.changed);
    EXPECT_FALSE(second.swept);
    // The refusal leaves no owner at all: the first registration is dropped along with the second,
    // and sweep mode ends until a row registers again.
    EXPECT_FALSE(state->sweep_parameter.active);
    EXPECT_FALSE(state->sweep_mode);
}

// The same refusal reached through the parses: the second row fails and becomes current.
TEST_F(SweepRegistryTest, SecondSweptRowFailsItsParse) {
    // The second mark stands in turn for a length in degrees, a quality factor and a length in h,
    // so each of these paths through a line's parse must pass the refusal on.
    for (const char* description : {"qline 50Ω ?°", "qline 50Ω 90° ?Q", "tline 50Ω ?h"}) {
        SCOPED_TRACE(description);
        clear_sweep(*state);
        PartEntry& first = parsed(0, "tline ?Ω 90°");
        first.changed = false;
        PartEntry& second = row(1, description);
        EXPECT_FALSE(parse(second));
        EXPECT_EQ(state->messages.line(2), "multiple sweep");
        EXPECT_EQ(state->current_field, &second);
        EXPECT_TRUE(first.changed);
    }
}

TEST_F(SweepRegistryTest, ReleasedOnlyByItsChangedOwner) {
    struct Case {
        const char* name;
        bool release_owner;
        bool changed;
        bool stays;
    };
    // Two conditions must hold together for a release: the row owns the sweep, and it is marked
    // changed. Each of the last two cases drops one of them, and the registration must stay.
    const Case cases[] = {
        {"owner changed", true, true, false},
        {"owner unchanged", true, false, true},
        {"other row changed", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_sweep(*state);
        PartEntry& owner = row(2, "tline ?Ω 90°");
        PartEntry& other = row(3, "tline 50Ω 90°");
        register_sweep(*state, owner, 'z', ' ', ohm_sign);
        PartEntry& released = c.release_owner ? owner : other;
        released.changed = c.changed;
        release_sweep_of(*state, released);
        EXPECT_EQ(state->sweep_parameter.active, c.stays);
        EXPECT_EQ(state->sweep_mode, c.stays);
        // A released record must not keep pointing at its old row, so the owner goes back to null
        // together with the active flag.
        EXPECT_EQ(state->sweep_parameter.owner, c.stays ? &owner : nullptr);
    }
}

// Names the model field a case looks at, so that one table can cover impedances, lengths and
// losses.
enum class Field { z_even, wavelengths, alpha_c };

double field_of(const PartModel& model, Field field) {
    switch (field) {
    case Field::z_even: return model.z_even;
    case Field::wavelengths: return model.wavelengths;
    case Field::alpha_c: return model.alpha_c;
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return 0.0;
}

// Each owner kind and unit writes the swept value into its own field (zd = 50).
TEST_F(SweepRegistryTest, AppliedValueReachesTheOwnersField) {
    struct Case {
        char kind;
        char unit;
        char prefix;
        double first_factor;
        double x;
        Field field;
        double expected;
    };
    // Conductor loss for a Q of 40 on the row set up below: pi times its 0.25 wavelengths, over Q
    // times its line length of 5, about 0.00393.
    const double q_loss = model_constant::pi * 0.25 / (40.0 * 5.0);
    // Impedances end up in ohms: 40 mS is 1 / 0.04 = 25, 2 z is 2 * 50 = 100 and 2 y is 50 / 2 =
    // 25. Degrees are divided by 360. For m the first factor is wavelengths per millimetre, so
    // 0.002 m is 2 mm and gives 2 * 0.1 = 0.2; for h it multiplies x directly. Kinds x and a take
    // the value as it is.
    const Case cases[] = {
        {'t', ohm_sign, ' ', 0.0, 75.0, Field::z_even, 75.0},
        {'q', ohm_sign, 'k', 0.0, 0.05, Field::z_even, 50.0},
        {'t', 'S', ' ', 0.0, 0.02, Field::z_even, 50.0},
        {'q', 's', 'm', 0.0, 40.0, Field::z_even, 25.0},
        {'t', 'Z', ' ', 0.0, 2.0, Field::z_even, 100.0},
        {'q', 'z', ' ', 0.0, 0.5, Field::z_even, 25.0},
        {'t', 'Y', ' ', 0.0, 2.0, Field::z_even, 25.0},
        {'q', 'y', ' ', 0.0, 0.5, Field::z_even, 100.0},
        {'t', degree_sign, ' ', 0.0, 90.0, Field::wavelengths, 0.25},
        {'q', degree_sign, ' ', 0.0, 45.0, Field::wavelengths, 0.125},
        {'t', 'm', 'm', 0.1, 5.0, Field::wavelengths, 0.5},
        {'q', 'm', ' ', 0.1, 0.002, Field::wavelengths, 0.2},
        {'t', 'h', ' ', 0.2, 3.0, Field::wavelengths, 0.6},
        {'q', 'H', ' ', 0.2, 2.0, Field::wavelengths, 0.4},
        {'q', 'Q', ' ', 0.0, 40.0, Field::alpha_c, q_loss},
        {'q', 'Q', 'k', 0.0, 0.04, Field::alpha_c, q_loss},
        {'x', '?', ' ', 0.0, 3.0, Field::z_even, 3.0},
        {'a', 'd', ' ', 0.0, 6.0, Field::z_even, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + c.kind + " unit " + c.unit + " prefix " + c.prefix);
        clear_sweep(*state);
        PartEntry& owner = state->parts[5];
        owner.kind = c.kind;
        owner.model = PartModel{};
        // The quality factor cases need these two lengths, since the loss is worked out from them
        // when the value is applied.
        owner.model.wavelengths = 0.25;
        owner.model.line_length = 5.0;
        // A marker value: a swept Q must reset it to zero, and the other units must leave it
        // alone.
        owner.model.alpha_d = 1.0;
        register_sweep(*state, owner, 'z', c.prefix, c.unit);
        // Only the m and h cases carry a factor. The others pass 0.0 and still expect a nonzero
        // result, which shows that they do not use it.
        set_sweep_factors(*state, c.first_factor, 0.0);
        apply_sweep_value(*state, c.x);
        EXPECT_NEAR(field_of(owner.model, c.field), c.expected, 1e-12 * std::abs(c.expected));
        // A swept Q stands for the whole loss of the line, so it is held in alpha_c and the
        // dielectric part is cleared; otherwise that part would be added on top.
        if (c.field == Field::alpha_c) {
            EXPECT_EQ(owner.model.alpha_d, 0.0);
        } else {
            EXPECT_EQ(owner.model.alpha_d, 1.0);
        }
    }
}

// Zero is applied as one over the program's infinity, so no division by zero follows.
TEST_F(SweepRegistryTest, ZeroIsAppliedAsTheSmallestValue) {
    struct Case {
        char kind;
        char unit;
        Field field;
        double expected;
    };
    // With 1e-37 in place of zero the reciprocals stay finite: 0 S becomes 1e37 ohms, and 0 y
    // becomes 50 / 1e-37 = 5e38, which a double holds but a float would not.
    const Case cases[] = {
        {'t', ohm_sign, Field::z_even, 1e-37},  {'q', 'S', Field::z_even, 1e37},
        {'t', 'y', Field::z_even, 50.0 * 1e37}, {'q', 'Q', Field::alpha_c, model_constant::pi * 0.25 / (1e-37 * 5.0)},
        {'x', '?', Field::z_even, 1e-37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + c.kind + " unit " + c.unit);
        clear_sweep(*state);
        PartEntry& owner = state->parts[6];
        owner.kind = c.kind;
        owner.model = PartModel{};
        owner.model.wavelengths = 0.25;
        owner.model.line_length = 5.0;
        register_sweep(*state, owner, 'z', ' ', c.unit);
        apply_sweep_value(*state, 0.0);
        EXPECT_DOUBLE_EQ(field_of(owner.model, c.field), c.expected);
        // The record keeps the substituted value, not the zero that was passed in.
        EXPECT_DOUBLE_EQ(state->sweep_parameter.current_value, 1e-37);
    }
}

// A qline of no length has no loss to give, swept or parsed.
TEST_F(SweepRegistryTest, SweptQualityFactorOfAZeroLengthLineLeavesItLossless) {
    PartEntry& line = parsed(0, "qline 50Ω 0° ?Q");
    EXPECT_EQ(line.model.line_length, 0.0);
    // The usual formula would be 0 / 0 here, as both the wavelengths and the line length are zero,
    // and the result would spread through the matrix as not-a-number.
    apply_sweep_value(*state, 50.0);
    EXPECT_EQ(line.model.alpha_c, 0.0);
    const std::array<Complex, 4> s = matrix_at(line, fd());
    // A lossless line of no length is a plain through connection, so S21 is 1.
    EXPECT_LT(distance(s[1], Complex{1.0, 0.0}), 1e-15);
}

TEST_F(SweepRegistryTest, NothingIsAppliedWithoutARegistration) {
    PartEntry& line = parsed(0, "tline 50Ω 90°");
    apply_sweep_value(*state, 75.0);
    // The comparison is exact because the row must not be touched at all; a stray write would
    // leave 75.
    EXPECT_EQ(line.model.z_even, 50.0);
}

// The sweep drives a parsed row through the factors its parse set.
TEST_F(SweepRegistryTest, SweptLengthInMillimetresMatchesTheTypedLength) {
    struct Case {
        const char* swept;
        double x;
        const char* typed;
    };
    // In the second case the unit is metres, so 0.004 has to match a typed 4mm; in the first it is
    // millimetres and the number is the same on both sides.
    const Case cases[] = {
        {"qline 50Ω ?mm", 3.0, "qline 50Ω 3mm"}, {"qline 50Ω ? m", 0.004, "qline 50Ω 4mm"},
        {"qline 50Ω ?h", 2.0, "qline 50Ω 2h"},   {"tline 50Ω ?h", 2.0, "tline 50Ω 2h"},
        {"qline 50Ω ?°", 30.0, "qline 50Ω 30°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swept);
        clear_sweep(*state);
        PartEntry& swept = parsed(0, c.swept);
        apply_sweep_value(*state, c.x);
        // The typed row goes into another slot and has no sweep mark, so the swept row's result is
        // still there to compare.
        const PartEntry& typed = parsed(1, c.typed);
        EXPECT_NEAR(swept.model.wavelengths, typed.model.wavelengths, 1e-15);
    }
}

}  // namespace
}  // namespace quib::test
