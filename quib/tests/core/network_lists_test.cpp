// Unlinking cells and connections from their lists, and the fatal path for missing ones.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/network.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Small linked lists are built by hand, elements are unlinked or looked up by position, and the
// links that remain are checked. Cells come from vectors owned by the fixture, while connections
// are local objects, so nothing here needs a whole circuit. The last test drives the same three
// routines with positions or connections that don't exist, and expects the fatal exit code
// together with the routine's name in the messages.
class NetworkListsTest : public CoreTest {
protected:
    // Cells 1 … n with values re = 1 … n, linked in order.
    SEntry* cell_list(int n) {
        // Both vectors get their full size before any address is taken, because growing them later
        // would leave the links dangling. A new call overwrites the cells, so a list from an
        // earlier call must no longer be used.
        cells.assign(static_cast<std::size_t>(n), SEntry{});
        values.assign(static_cast<std::size_t>(n), Complex{});
        for (int k = 0; k < n; ++k) {
            values[k].re = k + 1;
            cells[k].value = &values[k];
            cells[k].next = k + 1 < n ? &cells[k + 1] : nullptr;
        }
        return n > 0 ? &cells[0] : nullptr;
    }

    // Reads value without a null check, so it suits only lists whose cells all carry a value, as
    // those of cell_list do.
    static std::vector<double> contents(const SEntry* head) {
        std::vector<double> seen;
        for (; head != nullptr; head = head->next) {
            seen.push_back(head->value->re);
        }
        return seen;
    }

    std::vector<SEntry> cells;
    std::vector<Complex> values;
};

TEST_F(NetworkListsTest, RemovesTheCellAtAPosition) {
    struct Case {
        int k;
        std::vector<double> left;
    };
    const Case cases[] = {{1, {2, 3, 4}}, {2, {1, 3, 4}}, {4, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k = " << c.k);
        // Built anew for each case, since a removal changes the links.
        SEntry* head = cell_list(4);
        // For k = 2 the head stays and cell 1 is linked to cell 3, leaving 1, 3, 4; for k = 1 the
        // head variable itself moves on to cell 2.
        const SEntry* removed = get_s_and_remove(*state, c.k, head);
        EXPECT_EQ(removed->value->re, c.k);
        EXPECT_EQ(contents(head), c.left);
    }
}

TEST_F(NetworkListsTest, RemovesAndFindsConnections) {
    std::array<Connection, 3> cons{};
    Net net;
    net.connections = &cons[0];
    net.connection_count = 3;
    cons[0].next = &cons[1];
    cons[1].next = &cons[2];
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(get_kL_from_con(*state, net, &cons[k]), k + 1);
    }
    EXPECT_EQ(get_c_and_remove(*state, 2, net.connections), &cons[1]);
    EXPECT_EQ(net.connection_count, 3) << "the caller keeps the count";
    // The third connection moved up from position 3 to 2: positions follow the current links, not
    // the stored count.
    EXPECT_EQ(get_kL_from_con(*state, net, &cons[2]), 2);
    EXPECT_EQ(get_c_and_remove(*state, 1, net.connections), &cons[0]);
    EXPECT_EQ(net.connections, &cons[2]);
}

// A position or connection that is not there means the graph is broken: the program stops
// through the fatal path naming the routine.
TEST_F(NetworkListsTest, MissingElementsAreFatal) {
    struct Case {
        const char* name;
        // A std::function, because these lambdas capture the fixture and so can't become plain
        // function pointers.
        std::function<void()> call;
        const char* routine;
    };
    // Static, so the lambda can name it without capturing it; it is linked into no net.
    static Connection stranger;
    const Case cases[] = {
        {"cell past the end",
         [this] {
             SEntry* head = cell_list(2);
             get_s_and_remove(*state, 3, head);
         },
         "get_s_and_remove"},
        {"cell two past the end",
         [this] {
             SEntry* head = cell_list(2);
             // With two cells, position 3 is the null link after the last one, while position 4
             // would need a step beyond that null.
             get_s_and_remove(*state, 4, head);
         },
         "get_s_and_remove"},
        {"cell of an empty list",
         [this] {
             SEntry* head = nullptr;
             get_s_and_remove(*state, 1, head);
         },
         "get_s_and_remove"},
        {"cell at position 0",
         [this] {
             SEntry* head = cell_list(2);
             // Positions count from 1, so 0 names no cell even in a filled list.
             get_s_and_remove(*state, 0, head);
         },
         "get_s_and_remove"},
        {"connection past the end",
         [this] {
             Connection only;
             Connection* head = &only;
             get_c_and_remove(*state, 2, head);
         },
         "get_c_and_remove"},
        {"connection of an empty list",
         [this] {
             Connection* head = nullptr;
             get_c_and_remove(*state, 1, head);
         },
         "get_c_and_remove"},
        {"connection of another net",
         [this] {
             Connection only;
             Net net;
             net.connections = &only;
             get_kL_from_con(*state, net, &stranger);
         },
         "get_kL_from_con"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the lines checked below can only come from this case's call.
        state->messages.clear();
        EXPECT_EQ(exit_code_of([&] { c.call(); }), exit_fatal);
        EXPECT_EQ(state->messages.line(1), "FATAL ERROR:");
        EXPECT_EQ(state->messages.line(2), c.routine);
    }
}

}  // namespace
}  // namespace quib::test
