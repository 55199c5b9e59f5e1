#include <gtest/gtest.h>

#include "plot/plot_window.h"
#include "tests/plot/plot_fixture.h"

namespace quib::test {
namespace {

TEST_F(PlotTest, LookAtAFilter) {
    draw(stepped_impedance_low_pass(101));
    EXPECT_EQ(exit_code_of([&] { run_plot("p"); }), -1) << messages() << test_platform->text_row(1) << test_platform->text_row(2);
    save_screenshot("filter.png");
    EXPECT_EQ(messages(), "||");
}

}  // namespace
}  // namespace quib::test
