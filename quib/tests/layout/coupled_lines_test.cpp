// Coupled pairs laid from the end of another: on its centre line or turned beside it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/layout/layout_editor_fixture.h"

namespace quib::test {
namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Pair a (length 4, pitch 1) is laid first; pair b (length 3, pitch 0.6) continues from one
// of its ends. Along a, b shares a's centre line and joins both of a's end nodes; toward the
// side away from both of a's lines b turns and lies beside a.
class CoupledLinesTest : public EditorTest {
protected:
    struct Case {
        const char* name;
        const char* lay_a;  // from the centre, leaving the cursor at an end of a
        const char* lay_b;
        std::array<Point, 4> b_terminals;
        // The terminal of a whose node b's terminals 1 and 3 join; 0: a node a does not have.
        int t1_on;
        int t3_on;
    };

    void check(const Case& c) {
        SCOPED_TRACE(c.name);
        use_board(LineBoard{});
        model_row(0, 'c', 4, 4.0, 0.2, 1.0);
        model_row(1, 'c', 4, 3.0, 0.2, 0.6);
        run_layout(c.lay_a);
        ASSERT_EQ(part_nets().size(), 1u);
        const Net& a = *part_nets()[0];
        std::array<const Net*, 5> a_nodes{};
        for (int k = 1; k <= 4; ++k) {
            a_nodes[static_cast<std::size_t>(k)] = terminal(a, k)->mate->net;
        }
        run_layout(c.lay_b);
        EXPECT_EQ(messages(), "||");
        ASSERT_EQ(part_nets().size(), 2u);
        const Net& b = *part_nets()[1];
        for (int k = 1; k <= 4; ++k) {
            const Connection* t = terminal(b, k);
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->x_mm, c.b_terminals[static_cast<std::size_t>(k - 1)].x, 1e-12) << "terminal " << k;
            EXPECT_NEAR(t->y_mm, c.b_terminals[static_cast<std::size_t>(k - 1)].y, 1e-12) << "terminal " << k;
        }
        expect_joined(terminal(b, 1)->mate->net, a_nodes, c.t1_on, 1);
        expect_joined(terminal(b, 3)->mate->net, a_nodes, c.t3_on, 3);
        EXPECT_EQ(state->cursor.net, terminal(b, 4)->mate->net);
    }

    static void expect_joined(const Net* node, const std::array<const Net*, 5>& a_nodes, int on, int k) {
        if (on != 0) {
            EXPECT_EQ(node, a_nodes[static_cast<std::size_t>(on)]) << "terminal " << k << " on a's " << on;
            return;
        }
        for (int j = 1; j <= 4; ++j) {
            EXPECT_NE(node, a_nodes[static_cast<std::size_t>(j)]) << "terminal " << k << " on a's " << j;
        }
    }
};

// a laid right: terminals 1 (c0, c0), 2 (c0 + 4, c0), 3 (c0, c0 + 1), 4 (c0 + 4, c0 + 1),
// the cursor on 4; Up crosses to 2, Left steps back to 3 and Up from there crosses to 1.
TEST_F(CoupledLinesTest, HorizontalPairContinuesOnItsCentreLineOrTurnsBesideIt) {
    const double x4 = c0 + 4;
    const Case cases[] = {
        {"from 4, right: up by (Po + Pn)/2, A and B swapped",
         "Right",
         "b Right",
         {{{x4, c0 + 0.2}, {x4 + 3, c0 + 0.2}, {x4, c0 + 0.8}, {x4 + 3, c0 + 0.8}}},
         2,
         4},
        {"from 2, right: down by (Po − Pn)/2",
         "Right Up",
         "b Right",
         {{{x4, c0 + 0.2}, {x4 + 3, c0 + 0.2}, {x4, c0 + 0.8}, {x4 + 3, c0 + 0.8}}},
         2,
         4},
        {"from 1, left: down by (Po + Pn)/2, swapped",
         "Right Left Up",
         "b Left",
         {{{c0, c0 + 0.8}, {c0 - 3, c0 + 0.8}, {c0, c0 + 0.2}, {c0 - 3, c0 + 0.2}}},
         3,
         1},
        {"from 3, left: up by (Po − Pn)/2",
         "Right Left",
         "b Left",
         {{{c0, c0 + 0.8}, {c0 - 3, c0 + 0.8}, {c0, c0 + 0.2}, {c0 - 3, c0 + 0.2}}},
         3,
         1},
        {"from 2, up: turned right, raised by Pn",
         "Right Up",
         "b Up",
         {{{x4, c0 - 0.6}, {x4 + 3, c0 - 0.6}, {x4, c0}, {x4 + 3, c0}}},
         0,
         2},
        {"from 1, up: turned left",
         "Right Left Up",
         "b Up",
         {{{c0, c0}, {c0 - 3, c0}, {c0, c0 - 0.6}, {c0 - 3, c0 - 0.6}}},
         1,
         0},
        {"from 4, down: turned right",
         "Right",
         "b Down",
         {{{x4, c0 + 1}, {x4 + 3, c0 + 1}, {x4, c0 + 1.6}, {x4 + 3, c0 + 1.6}}},
         4,
         0},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// a laid down: terminals 1 (c0, c0), 2 (c0, c0 + 4), 3 (c0 + 1, c0), 4 (c0 + 1, c0 + 4), the
// cursor on 4; Left crosses to 2.
TEST_F(CoupledLinesTest, VerticalPairContinuesOnItsCentreLineOrTurnsBesideIt) {
    const double y4 = c0 + 4;
    const Case cases[] = {
        {"from 4, down: left by (Po + Pn)/2, swapped",
         "Down",
         "b Down",
         {{{c0 + 0.2, y4}, {c0 + 0.2, y4 + 3}, {c0 + 0.8, y4}, {c0 + 0.8, y4 + 3}}},
         2,
         4},
        {"from 2, down: right by (Po − Pn)/2",
         "Down Left",
         "b Down",
         {{{c0 + 0.2, y4}, {c0 + 0.2, y4 + 3}, {c0 + 0.8, y4}, {c0 + 0.8, y4 + 3}}},
         2,
         4},
        {"from 4, right: turned down",
         "Down",
         "b Right",
         {{{c0 + 1, y4}, {c0 + 1, y4 + 3}, {c0 + 1.6, y4}, {c0 + 1.6, y4 + 3}}},
         4,
         0},
        {"from 2, left: turned down, moved left by Pn",
         "Down Left",
         "b Left",
         {{{c0 - 0.6, y4}, {c0 - 0.6, y4 + 3}, {c0, y4}, {c0, y4 + 3}}},
         0,
         2},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Continuing a pair moves the cursor; a refused key must leave it where it was, or a replay of
// the keys that were recorded would start the next part elsewhere.
TEST_F(CoupledLinesTest, ARefusedContinuationLeavesTheCursorWhereItWas) {
    model_row(0, 'c', 4, 4.0, 0.2, 1.0);
    model_row(1, 'c', 4, 9.0, 0.2, 0.6);
    run_layout("Right b Right");
    EXPECT_EQ(messages(), "The part lies|outside the board|");
    EXPECT_EQ(part_nets().size(), 1u);
    EXPECT_NEAR(state->cursor.x_mm, c0 + 4, 1e-12);
    EXPECT_NEAR(state->cursor.y_mm, c0 + 1, 1e-12);
    EXPECT_EQ(state->cursor.net, node_at(c0 + 4, c0 + 1));
}

TEST_F(CoupledLinesTest, OtherPartsAreLaidFromTheCursorAsUsual) {
    model_row(0, 'c', 4, 4.0, 0.2, 1.0);
    model_row(1, 't', 2, 3.0, 0.2);
    run_layout("Right b Right");
    ASSERT_EQ(part_nets().size(), 2u);
    const Connection* t1 = terminal(*part_nets()[1], 1);
    EXPECT_NEAR(t1->x_mm, c0 + 4, 1e-12);
    EXPECT_NEAR(t1->y_mm, c0 + 1, 1e-12);
}

}  // namespace
}  // namespace quib::test
