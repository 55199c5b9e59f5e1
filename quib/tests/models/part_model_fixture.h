// The line fixture with the lumped element, the transformer and the attenuator added.
#pragma once

#include <complex>
#include <string>

#include "models/lumped_elements.h"
#include "models/transformer_attenuator.h"
#include "tests/models/line_model_fixture.h"

namespace quib::test {

// The line fixture with the lumped element, the transformer and the attenuator added.
class PartModelTest : public LineModelTest {
protected:
    PartModelTest() {
        add_lumped_kinds(state->part_kinds);
        add_transformer_attenuator_kinds(state->part_kinds);
    }

    // A row that must fail, with the message lines it must leave.
    void expect_refused(std::string_view description, std::string_view line1, std::string_view line2,
                        std::string_view line3) {
        SCOPED_TRACE(description);
        PartEntry& entry = row(3, description);
        state->current_field = nullptr;
        EXPECT_FALSE(parse(entry));
        EXPECT_EQ(state->current_field, &entry);
        EXPECT_EQ(state->messages.line(1), line1);
        EXPECT_EQ(state->messages.line(2), line2);
        EXPECT_EQ(state->messages.line(3), line3);
    }
};

inline std::complex<double> as_std(const Complex& value) {
    return {value.re, value.im};
}

}  // namespace quib::test
