// `choose_join`: the smallest result wins, ties go first, nothing when the arena is full.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/arena.h"
#include "tests/core/network_fixture.h"

namespace quib::test {
namespace {

class ChooseJoinTest : public NetworkTest {
protected:
    void prepare_all() {
        state->needed_as_row.fill(true);
        state->needed_as_column.fill(true);
        prepare_circuit(*state);
    }

    // The part nets in laying order.
    std::vector<Net*> part_nets() const {
        std::vector<Net*> nets;
        for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            if (!net->node) {
                nets.push_back(net);
            }
        }
        return nets;
    }

    static Connection* terminal(Net* net, int n) {
        Connection* con = net->connections;
        while (--n > 0) {
            con = con->next;
        }
        return con;
    }
};

TEST_F(ChooseJoinTest, TheSmallestResultWinsAndTiesGoToTheFirstCandidate) {
    struct Case {
        const char* name;
        std::function<void(CircuitBuilder&)> lay;
        // The expected choice: terminal n of the part laid k-th (from 0).
        int part_index;
        int terminal_number;
    };
    const Case cases[] = {
        // Three lines in a row between the connectors: both joins leave two terminals, the
        // first line's far end comes first.
        {"chain",
         [](CircuitBuilder& c) {
             c.connector(1, 1);
             c.part(0, {1, 2});
             c.part(0, {2, 3});
             c.part(0, {3, 4});
             c.connector(2, 4);
         },
         0, 2},
        // A tee: every join at the junction leaves three terminals; the open stub end, later in
        // the list, leaves one.
        {"tee with an open stub",
         [](CircuitBuilder& c) {
             c.connector(1, 1);
             c.part(0, {1, 2});
             c.part(0, {2, 3});
             c.connector(2, 3);
             c.part(0, {2, 4});
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line(0, "t 50Ω 90°");
        CircuitBuilder circuit(*state);
        c.lay(circuit);
        circuit.build();
        Net* expected_net = part_nets().at(static_cast<std::size_t>(c.part_index));
        prepare_all();
        ASSERT_TRUE(choose_join(*state));
        EXPECT_EQ(state->join.chosen, terminal(expected_net, c.terminal_number));
        EXPECT_EQ(state->join.a, expected_net);
        EXPECT_EQ(state->join.b, state->join.chosen->mate->net);
    }
}

TEST_F(ChooseJoinTest, NothingIsChosenWhenTheArenaIsNearlyFull) {
    line(0, "t 50Ω 90°");
    CircuitBuilder circuit(*state);
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.part(0, {2, 3});
    circuit.connector(2, 3);
    circuit.build();
    prepare_all();
    // The sweep runs in the plot window, where exhaustion warns and goes on.
    state->current_window = window_plot;
    while (!arena_nearly_full(state->arena)) {
        arena_alloc(*state, 512);
    }
    EXPECT_FALSE(choose_join(*state));
    EXPECT_EQ(state->join.chosen, nullptr);
}

}  // namespace
}  // namespace quib::test
