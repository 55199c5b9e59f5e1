// Lumped elements, a transformer and an attenuator laid at their model sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models/lumped_elements.h"
#include "models/transformer_attenuator.h"
#include "platform/headless/png_file.h"
#include "tests/layout/layout_drawing_fixture.h"

namespace quib::test {
namespace {

// Lumped elements, a transformer and an attenuator laid by the keys on the 50 mm board of the
// drawing fixture (Manhattan width 2.5 mm), written as a PNG for people to look at.
class LumpedLayoutTest : public LayoutDrawingTest {
protected:
    LumpedLayoutTest() {
        add_lumped_kinds(state->part_kinds);
        add_transformer_attenuator_kinds(state->part_kinds);
    }
};

TEST_F(LumpedLayoutTest, PartsAreLaidAtTheirModelSizes) {
    set_part(0, "tline 50Ω 10mm");
    set_part(1, "lumped 10Ω 2nH 1pF");
    set_part(2, "lumped 50Ω ║ 2pF");
    set_part(3, "x 2");
    set_part(4, "attenuator 3dB");
    set_part(5, "lumped 3mm 5Ω");
    run_layout("a Left 1 Right b Right c Down = Up d Right e Right f Right 2");
    ASSERT_EQ(state->key_log_count, 17) << "every key was carried out";
    // From the centre: b is a 5 mm box, d and e are 5 mm squares and f a 3 mm line, so
    // connector 2 is joined at 25 + 5 + 5 + 5 + 3 mm.
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, 43.0);
    EXPECT_DOUBLE_EQ(state->cursor.y_mm, 25.0);
    // The outline of b along its top edge (1.25 mm above the centre line), the terminal dot
    // between d and e, and the grounded end of c 5 mm below b's end.
    expect_spots({{313, 107, 9}, {343, 112, 12}, {323, 132, 14}});

    const std::filesystem::path folder = QUIB_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const Image picture = render_screen(screen());
    std::string error;
    ASSERT_TRUE(write_png(picture, (folder / "layout_lumped.png").string(), error)) << error;
}

}  // namespace
}  // namespace quib::test
