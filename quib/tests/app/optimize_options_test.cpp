// The optimiser's option readers and the numbers it writes into parts rows.
#include <gtest/gtest.h>

#include <string>

#include "app/optimize_evaluate.h"
#include "app/optimize_options.h"
#include "app/optimize_rows.h"
#include "core/program_state.h"
#include "tests/support/test_platform.h"

namespace quib {
namespace {

// Follows the optimiser's text in both directions: option strings become Goal and VariedValue
// records, and computed numbers go back into parts rows. The readers return false with a message
// when a text does not fit, and read_goals_text applies the same forms to the lines of a file.
// Between the two, goal_miss_db tells how far a level is from its goal. The row tests then check
// how many digits fit and that a refused row stays as it was.
TEST(OptimizeOptions, GoalsAreReadWithTheirRelationLevelRangeAndWeight) {
    struct Case {
        const char* text;
        GoalRelation relation;
        double level_db;
        double tolerance_db;
        double f_low;
        double f_high;
        bool at_fd;
        double weight;
    };
    // A single frequency fills both ends, so "@2" gives 2 to 2, while "@fd" sets the flag and
    // leaves both at 0. Weight is 1 unless w= is given, and the dB after a tolerance may be left
    // out. The third text is split after \xB1 because a hex escape takes in all hex digits that
    // follow it, and the 0 of 0.5 would become part of it.
    const Case cases[] = {
        {"S21>-0.5dB@1:2", GoalRelation::above, -0.5, 0.0, 1.0, 2.0, false, 1.0},
        {"S11<-20dB@fd", GoalRelation::below, -20.0, 0.0, 0.0, 0.0, true, 1.0},
        {"S31=-3dB\xC2\xB1"
         "0.5@1.8:2.2,w=2",
         GoalRelation::within, -3.0, 0.5, 1.8, 2.2, false, 2.0},
        {"s42=-3dB+-1dB@2", GoalRelation::within, -3.0, 1.0, 2.0, 2.0, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Goal goal;
        std::string error;
        ASSERT_TRUE(read_goal(c.text, goal, error)) << error;
        EXPECT_EQ(goal.relation, c.relation);
        EXPECT_EQ(goal.level_db, c.level_db);
        EXPECT_EQ(goal.tolerance_db, c.tolerance_db);
        EXPECT_EQ(goal.f_low, c.f_low);
        EXPECT_EQ(goal.f_high, c.f_high);
        EXPECT_EQ(goal.at_fd, c.at_fd);
        EXPECT_EQ(goal.weight, c.weight);
    }
    // Each text breaks one rule, among them: a port of 5, no relation, a level without dB, no
    // frequency, a range that runs backwards, a tolerance on a < goal, a weight of 0, an unknown
    // key and a range without its upper end.
    for (const char* bad : {"S5<-1dB@1", "S11-1dB@1", "S11<-1@1", "S11<-1dB", "S11<-1dB@2:1", "S11<-1dB+-1@1",
                            "S11<-1dB@1,w=0", "S11<-1dB@1,x=2", "S11<1e3dB@1", "S11<-1dB@1:"}) {
        Goal goal;
        std::string error;
        EXPECT_FALSE(read_goal(bad, goal, error)) << bad;
        // The message has to quote the whole goal, so that the user can tell which of several was
        // refused.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(OptimizeOptions, VariedValuesNameRowNumbersAndTheirBounds) {
    VariedValue varied;
    std::string error;
    ASSERT_TRUE(read_varied_value("b1,c1=20:80", varied, error)) << error;
    // Rows count from 0 and the numbers within a row from 1: b1 is {1, 1}, and r12 further down is
    // {17, 12}.
    EXPECT_EQ(varied.numbers, (std::vector<RowNumberRef>{{1, 1}, {2, 1}}));
    EXPECT_EQ(varied.low, 20.0);
    EXPECT_EQ(varied.high, 80.0);
    EXPECT_TRUE(varied.suffix.empty());
    ASSERT_TRUE(read_varied_value("r12=1:10nH", varied, error)) << error;
    EXPECT_EQ(varied.numbers, (std::vector<RowNumberRef>{{17, 12}}));
    EXPECT_EQ(varied.suffix, "nH");
    // The bounds must differ and rise, so 1:1 is refused here although a goal may name a single
    // frequency. Units that disagree and a number named twice are refused too, as is row s, while
    // r is still read.
    for (const char* bad :
         {"a1", "a0=1:2", "s1=1:2", "a1=2:1", "a1=1:1", "a1=1", "a1=1pF:2nH", "a1,a1=1:2", "=1:2", "a1=x:2"}) {
        EXPECT_FALSE(read_varied_value(bad, varied, error)) << bad;
    }
}

TEST(OptimizeOptions, GoalsFileOfADesignAndItsLines) {
    // Only a dot after the last slash starts an extension: in "v1.0/design" the dot belongs to the
    // folder, so .goals is added at the end instead of replacing anything.
    EXPECT_EQ(goals_file_of("tuned.qib"), "tuned.goals");
    EXPECT_EQ(goals_file_of("v1.0/design"), "v1.0/design.goals");
    EXPECT_EQ(goals_file_of("/a/b.c/d.qib"), "/a/b.c/d.goals");
    OptimizeOptions options;
    std::string error;
    // Lines may be written as on the command line: leading dashes, indentation and shell quotes
    // are taken off, and comments, blank lines and Windows line ends do no harm.
    ASSERT_TRUE(
        read_goals_text("# tuned\r\n  --vary a1=20:120\r\ngoal 'S11<-20dB@1:2'\r\n\r\n", "t.goals", options, error))
        << error;
    ASSERT_EQ(options.varied.size(), 1u);
    ASSERT_EQ(options.goals.size(), 1u);
    EXPECT_EQ(options.goals[0].text, "S11<-20dB@1:2");
    EXPECT_FALSE(read_goals_text("vary a1=20:120\nmethod global\n", "t.goals", options, error));
    EXPECT_EQ(error, "t.goals, line 2: a line holds a goal or a varied value (goal S11<-20dB@1:2, vary a1=20:120)");
}

// The miss is the dB by which a level lies on the wrong side of the goal, 0 where it holds.
TEST(OptimizeGoals, MissIsTheDistanceToTheGoalInDb) {
    struct Case {
        const char* goal;
        double level_db;
        double miss_db;
    };
    // With -3 dB and a tolerance of 0.5, levels from -3.5 to -2.5 hold: -4.0 misses by 0.5 and
    // -1.5 by 1.0. Without a tolerance the distance to the level itself counts, so -3.25 misses by
    // 0.25.
    const Case cases[] = {
        {"S21>-1dB@1", -3.0, 2.0},      {"S21>-1dB@1", -0.5, 0.0},      {"S11<-20dB@1", -15.0, 5.0},
        {"S11<-20dB@1", -25.0, 0.0},    {"S31=-3dB+-0.5@1", -3.4, 0.0}, {"S31=-3dB+-0.5@1", -4.0, 0.5},
        {"S31=-3dB+-0.5@1", -1.5, 1.0}, {"S31=-3dB@1", -3.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        Goal goal;
        std::string error;
        ASSERT_TRUE(read_goal(c.goal, goal, error)) << error;
        EXPECT_DOUBLE_EQ(goal_miss_db(goal, c.level_db), c.miss_db);
    }
}

// A row keeps its 20 characters: the number gets the digits that fit, at most 10 significant.
TEST(OptimizeRows, NumbersAreWrittenWithTheDigitsThatFit) {
    struct Case {
        double value;
        std::size_t room;
        const char* text;  // empty: does not fit
    };
    // The room counts the point too: 70.7106… becomes "70.711" in 6 characters and "71" in 2,
    // rounded rather than cut. Digits before the point cannot be dropped, so 1234567 does not fit
    // in 6. A tiny negative number that rounds to nothing is written "0", without its sign.
    const Case cases[] = {
        {70.710678118654752, 20, "70.71067812"},
        {70.710678118654752, 6, "70.711"},
        {70.710678118654752, 2, "71"},
        {0.0039788735772973835, 20, "0.003978873577"},
        {1234567.0, 7, "1234567"},
        {1234567.0, 6, ""},
        {-5.25, 20, "-5.25"},
        {-0.0000001, 3, "0"},
        {90.0, 20, "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> text = row_number_text(c.value, c.room);
        EXPECT_EQ(text.value_or(""), c.text);
    }
    // Rows hold one byte per character, so the two-byte UTF-8 sign and the plain letter O both end
    // as the same single byte.
    EXPECT_EQ(row_suffix_of("\xCE\xA9"), "\xEA");
    EXPECT_EQ(row_suffix_of("O"), "\xEA");
    EXPECT_EQ(row_suffix_of("dB"), "d");
    EXPECT_EQ(row_suffix_of("\xC2\xB5m"), "\xE6m");
}

// The number is rewritten in place: the rest of the row, its prefix and unit stay, and a row
// that would grow past its 20 characters or read as other numbers is refused.
TEST(OptimizeRows, ANumberIsRewrittenInItsRowsOwnForm) {
    struct Case {
        const char* text;
        int position;
        double value;
        const char* written;  // empty: refused, the row unchanged
    };
    // The 20 characters start after the row letter and its space: "tline 70.710678", the unit, a
    // space, 90 and its unit make exactly 20, which is why the value stops at 8 digits. A negative
    // value may turn the + before 20j into a minus, yet -7 for the 20 of "50+20" is refused.
    // Position 3 in a row of two numbers is refused as well.
    const Case cases[] = {
        {"a tline 50\xEA 90\xF8", 1, 70.710678118654752, "a tline 70.710678\xEA 90\xF8"},
        {"a tline 50\xEA 90\xF8", 2, 45.5, "a tline 50\xEA 45.5\xF8"},
        {"a tline 50,5\xEA 90\xF8 (2)", 1, 60.0, "a tline 60\xEA 90\xF8 (2)"},
        {"b lumped 10\xEA+20j", 2, 30.0, "b lumped 10\xEA+30j"},
        {"b lumped 10\xEA+20j", 2, -30.0, "b lumped 10\xEA-30j"},
        {"c x 50+20", 2, 7.0, "c x 50+7"},
        {"c x 50+20", 2, -7.0, ""},
        {"d tline 50\xEA 90\xF8 12345", 3, 123456789.0, ""},
        {"d tline 50\xEA 90\xF8", 3, 1.0, ""},
    };
    // Declared before the state that is built on it, so it is destroyed after the state.
    test::TestPlatform platform;
    ProgramState state(platform.platform);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PartEntry row;
        row.text.assign(c.text);
        const bool written = write_row_number(state, row, c.position, c.value);
        EXPECT_EQ(written, *c.written != '\0');
        EXPECT_EQ(row.text.str(), written ? std::string(c.written) : std::string(c.text));
        // A refusal is told by the return value alone; the program's error flag must stay down in
        // both outcomes.
        EXPECT_FALSE(state.error_flag);
    }
}

}  // namespace
}  // namespace quib
