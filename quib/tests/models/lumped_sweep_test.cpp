// Every swept lumped form set to a value equals the row typed with it, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "tests/models/part_model_fixture.h"

namespace quib::test {
namespace {

class LumpedSweepTest : public PartModelTest {
protected:
    // The swept row set to x by the sweep and the typed row hold the same fields and matrix.
    void expect_same(std::string_view swept, std::string_view typed, double x) {
        SCOPED_TRACE(std::string(swept) + " at " + std::to_string(x) + " against " + std::string(typed));
        clear_sweep(*state);
        PartEntry& swept_row = parsed(0, swept);
        ASSERT_TRUE(state->sweep_parameter.active);
        apply_sweep_value(*state, x);
        const std::array<Complex, 4> from_sweep = matrix_at(swept_row, fd());
        PartEntry& typed_row = parsed(1, typed);
        EXPECT_FALSE(typed_row.swept);
        EXPECT_EQ(swept_row.model.z_even, typed_row.model.z_even);
        EXPECT_EQ(swept_row.model.z_odd, typed_row.model.z_odd);
        EXPECT_EQ(swept_row.model.wavelengths, typed_row.model.wavelengths);
        EXPECT_EQ(swept_row.model.lumped_form, typed_row.model.lumped_form);
        const std::array<Complex, 4> from_text = matrix_at(typed_row, fd());
        for (std::size_t k = 0; k < from_text.size(); ++k) {
            EXPECT_EQ(from_sweep[k].re, from_text[k].re) << "cell " << k;
            EXPECT_EQ(from_sweep[k].im, from_text[k].im) << "cell " << k;
        }
    }
};

// Every swept lumped form, in every unit, set by the sweep to x equals the same row typed
// with x, bit for bit: the sweep works a value out as the term scanner does, with the sign
// typed before the "?", and zd included for F and H terms in z and y units.
TEST_F(LumpedSweepTest, SweptRowEqualsTheRowTypedWithItsValue) {
    // "#" stands for the number ("?" in the swept row, x in the typed one), "U" for the unit.
    const char* forms[] = {"#U", "#kU", "-#U", "j#U", "-j#U", "#pF U", "#nH U", "#µF U", "#mH U", "-#pF U", "-#nH U"};
    const char* units[] = {"Ω", "z", "Z", "y", "Y", "S", "s"};
    const char* values[] = {"2.5", "0.3", "47"};
    for (const std::string form : forms) {
        for (const char* unit : units) {
            for (const char* value : values) {
                std::string swept = "lumped " + form;
                swept.replace(swept.find('U'), 1, unit);
                std::string typed = swept;
                swept.replace(swept.find('#'), 1, "?");
                typed.replace(typed.find('#'), 1, value);
                expect_same(swept, typed, std::stod(value));
            }
        }
    }
    // Without a unit the capacitance and inductance are in ohms.
    expect_same("lumped ?pF", "lumped 2.5pF", 2.5);
    expect_same("lumped ?nH", "lumped 2.5nH", 2.5);
    // A negative resistance swept or typed takes the same near-one factor.
    expect_same("lumped ?Ω", "lumped -5Ω", -5.0);
    expect_same("lumped ?S", "lumped -0.01S", -0.01);
    expect_same("lumped ?Ω 5mm", "lumped 7Ω 5mm", 7.0);
}

}  // namespace
}  // namespace quib::test
