// `evaluate_parts` with stand-in models: unknown kinds, parses, evaluations, device rows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/network.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Stand-in models that count their calls in the row's model fields.
void count_parse(ProgramState&, PartEntry& row) {
    // Counts parses. The tests read the total back through `parses`, so nothing else may write
    // this field.
    row.model.length += 1.0;
}
void count_evaluate(ProgramState&, PartEntry& row) {
    // Evaluations are counted in a different field from parses, so a test can tell which of the
    // two steps ran.
    row.model.width += 1.0;
}
void refuse(ProgramState& state, PartEntry&) {
    // A model has no return value; it refuses a row by raising this flag and leaving its text in
    // the messages.
    state.error_flag = true;
    state.messages.set(1, "Refused");
}

// Registers just enough kinds to reach each path: 'p', 'd' and 'i' parse and evaluate, 'e' has no
// evaluation function, and 'f' refuses both steps. Kinds not added here count as unknown. The
// message hook is replaced by a counter, so tests can check how often the user would be told.
class EvaluatePartsTest : public CoreTest {
protected:
    EvaluatePartsTest() {
        for (char kind : std::string_view{"pdi"}) {
            state->part_kinds.add(kind, PartKind{count_parse, count_evaluate});
        }
        state->part_kinds.add('e', PartKind{count_parse, nullptr});
        state->part_kinds.add('f', PartKind{refuse, refuse});
        state->hooks.show_message = [this](ProgramState&) { ++messages_shown; };
    }

    // Row k (0 for a) with a freshly edited description.
    PartEntry& edit(int k, std::string_view description) {
        PartEntry& row = state->parts[k];
        // The row keeps its letter in front of the description, so `edit(0, "p 1")` stores "a p 1"
        // and the kind is the first character after the blank.
        row.text.assign(std::string{parts_row_letters[k], ' '} + std::string(description));
        // Reread mode parses only rows marked as changed; without this the new text would be
        // ignored.
        row.changed = true;
        return row;
    }

    static int parses(const PartEntry& row) { return static_cast<int>(row.model.length); }
    static int evaluations(const PartEntry& row) { return static_cast<int>(row.model.width); }

    int messages_shown = 0;
};

TEST_F(EvaluatePartsTest, AKindWithoutAModelIsAnUnknownPart) {
    struct Case {
        bool reread;
        const char* description;
        const char* line1;
    };
    const Case cases[] = {
        {true, "z 1 2", "z is an"},    // no entry at all
        {true, "C 50 90", "c is an"},  // coupled lines not in the table yet, lower-cased
        {false, "e 1", "e is an"},     // a model that parses but cannot evaluate
        {true, "7 1", "7 is an"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        state->messages.clear();
        PartEntry& row = edit(0, c.description);
        // Kind 'e' parses without trouble, so the error can only appear in frequency mode. The row
        // is first read once and then marked as placed, because unplaced rows are not evaluated.
        if (!c.reread) {
            state->reparse_mode = true;
            evaluate_parts(*state);
            row.placements = 1;
        }
        state->reparse_mode = c.reread;
        // Cleared after the preparing pass, so only the call under test is counted.
        messages_shown = 0;
        evaluate_parts(*state);
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(state->messages.line(1), c.line1);
        EXPECT_EQ(state->messages.line(2), "unknown part");
        EXPECT_FALSE(row.evaluated);
        EXPECT_EQ(messages_shown, 1);
        // The same row serves the next case, which must not inherit the placement.
        row.placements = 0;
    }
}

TEST_F(EvaluatePartsTest, RereadParsesChangedRowsAndStopsAtTheFirstError) {
    state->current_window = window_parts;
    PartEntry& a = edit(0, "p 1");
    PartEntry& b = edit(1, "f 2");
    PartEntry& c = edit(2, "p 3");
    PartEntry& d = state->parts[3];
    d.text.assign("d");  // blank, unchanged
    state->reparse_mode = true;
    evaluate_parts(*state);
    EXPECT_EQ(parses(a), 1);
    EXPECT_FALSE(a.changed);
    EXPECT_TRUE(a.evaluated);
    EXPECT_EQ(a.kind, 'p');
    EXPECT_TRUE(b.changed) << "a refused row stays changed";
    // The current field is left on the refused row, the one whose text needs correcting.
    EXPECT_EQ(state->current_field, &b);
    EXPECT_EQ(parses(c), 0) << "the walk stops at the refused row";
    EXPECT_TRUE(c.changed);
    EXPECT_EQ(messages_shown, 1);

    // Blanking the refused row removes the error without parsing anything, so the walk now gets as
    // far as row c, which has stayed changed since the first pass.
    edit(1, "   ");
    evaluate_parts(*state);
    EXPECT_FALSE(state->error_flag);
    EXPECT_EQ(b.kind, ' ');
    EXPECT_FALSE(b.evaluated) << "a blank row";
    EXPECT_EQ(parses(c), 1);
    EXPECT_EQ(parses(a), 1) << "unchanged rows are not parsed again";
    EXPECT_EQ(messages_shown, 1);
}

TEST_F(EvaluatePartsTest, FrequencyModeEvaluatesPlacedRowsOnly) {
    PartEntry& a = edit(0, "p 1");
    PartEntry& b = edit(1, "p 2");
    state->reparse_mode = true;
    evaluate_parts(*state);
    // Set after the reread, so the row is already parsed when frequency mode begins. Two
    // placements still cost one evaluation per call: two calls give 2, not 4.
    a.placements = 2;
    state->reparse_mode = false;
    state->circuit_pending = false;
    evaluate_parts(*state);
    evaluate_parts(*state);
    EXPECT_EQ(evaluations(a), 2);
    EXPECT_EQ(evaluations(b), 0);
    EXPECT_EQ(parses(a), 1);
    EXPECT_FALSE(state->circuit_pending);
    EXPECT_FALSE(state->error_flag);
}

TEST_F(EvaluatePartsTest, AnEditedPlacedOrSteppedRowAsksForTheCircuitAgain) {
    struct Case {
        int placements;
        bool stepped;
        bool pending;
    };
    // Either a placement or a step is enough to ask for the circuit; an edit to a row with neither
    // leaves it as it is.
    const Case cases[] = {{0, false, false}, {1, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placements << " placed, stepped " << c.stepped);
        PartEntry& row = edit(0, "p 1");
        row.placements = static_cast<std::int16_t>(c.placements);
        row.stepped = c.stepped;
        // Cleared in every pass, so a request left by an earlier case cannot satisfy this one.
        state->circuit_pending = false;
        state->reparse_mode = true;
        evaluate_parts(*state);
        EXPECT_EQ(state->circuit_pending, c.pending);
    }
}

// Reading a device file again drops all device data above the device mark, with the circuit
// that lay above it, and makes every device row read its file again.
TEST_F(EvaluatePartsTest, AnEditedDeviceRowReadsEveryDeviceFileAgain) {
    PartEntry& first = edit(0, "d amp.s2p");
    PartEntry& second = edit(1, "i fet.s2p");
    PartEntry& line = edit(2, "p 1");
    state->reparse_mode = true;
    evaluate_parts(*state);
    ASSERT_FALSE(state->error_flag);
    // The first reread has set the device mark, and everything allocated from here on counts as
    // device data or circuit.
    const ArenaMark device_start = state->device_mark;
    EXPECT_FALSE(device_start.empty());
    arena_alloc(*state, 4096);  // device data and a circuit above it
    arena_mark(state->arena, state->circuit_mark);
    arena_alloc(*state, 4096);
    state->circuit_pending = false;

    // Only the first device row is edited. Dropping the data above the mark takes the second row's
    // data too, so that row has to be parsed again although its text is the same.
    edit(0, "d amp2.s2p");
    evaluate_parts(*state);
    EXPECT_EQ(state->arena.used, device_start.used) << "released to the device mark";
    EXPECT_EQ(state->device_mark.used, device_start.used);
    // The circuit mark pointed 4096 bytes above the device mark, into the part just released, so
    // it has to become empty. The circuit is then requested again even though no row is placed.
    EXPECT_TRUE(state->circuit_mark.empty());
    EXPECT_TRUE(state->circuit_pending);
    EXPECT_EQ(parses(first), 2);
    EXPECT_EQ(parses(second), 2) << "the unchanged device row is read again";
    // A row of kind 'p' is not a device row, so the release does not make it parse again.
    EXPECT_EQ(parses(line), 1);
    EXPECT_FALSE(second.changed);
}

}  // namespace
}  // namespace quib::test
