// A program state on the VGA screen with a board and the line models, ready for the layout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/program_state.h"
#include "tests/core/core_fixture.h"
#include "tests/models/line_board.h"

namespace quib::test {

// A program state on a VGA graphics screen with the message hooks, the line models and a
// board (alumina microstrip, s = 25.4 mm, c = 0 unless a test sets another board), ready for
// the layout window.
class LayoutTest : public CoreTest {
protected:
    LayoutTest();

    // Replaces the board, derives its quantities again and starts an empty circuit on it.
    void use_board(const LineBoard& board);
    // Parses row k (0 for a) from its description, as leaving the parts window does; the
    // row is evaluated without error when the description is good.
    PartEntry& set_part(int k, std::string_view description);
    // Queues the keys of a key script ("Right Right Shift+Left 1 =") followed by F3, and
    // runs the layout window on them until it returns.
    void run_layout(std::string_view keys);
    // Queues keys without running anything.
    void queue_keys(std::string_view keys);

    // The recorded keys, in order.
    std::vector<std::uint8_t> logged_keys() const;
};

}  // namespace quib::test
