// The board keys table: one row for every text and flag, and the range rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/board_keys.h"

namespace quib {
namespace {

// Each board text and each flag has exactly one row, and the text keys are the ones with units
// or plain numbers: a row added or dropped by mistake shows here.
TEST(BoardKeys, EveryTextAndEveryFlagHasOneRow) {
    // Multisets keep repeats, so a text or flag with two rows counts 2 instead of passing
    // unnoticed.
    std::multiset<int> params;
    std::multiset<int> keys;
    std::set<std::string> letters;
    for (const BoardKeyRow& row : board_key_rows) {
        SCOPED_TRACE(std::string(row.letters));
        EXPECT_TRUE(letters.insert(std::string(row.letters)).second);
        const bool text_kind = row.kind == BoardLineKind::unit || row.kind == BoardLineKind::plain ||
                               row.kind == BoardLineKind::scientific;
        EXPECT_EQ(row.param.has_value(), text_kind);
        if (row.param) {
            params.insert(static_cast<int>(*row.param));
            // Compares addresses: the lookup must return the table's own row, not an equal copy,
            // so the loop has to take rows by reference.
            EXPECT_EQ(&board_key_row(*row.param), &row);
        }
        if (row.key) {
            keys.insert(static_cast<int>(*row.key));
        }
        // Leaves at least one column after the letters, so two letters need three.
        EXPECT_GE(row.key_columns, static_cast<int>(row.letters.size()) + 1);
    }
    for (int k = 0; k < board_text_param_count; ++k) {
        EXPECT_EQ(params.count(k), 1u) << "text " << k;
    }
    for (int k = 0; k <= static_cast<int>(BoardKey::m); ++k) {
        EXPECT_EQ(keys.count(k), 1u) << "flag " << k;
    }
}

TEST(BoardKeys, RangeRules) {
    struct Case {
        BoardRange range;
        double value;
        bool in_range;
    };
    // Zero separates positive from non_negative, and below_one takes 0 but refuses 1.
    const Case cases[] = {
        {BoardRange::positive, 0.0, false},    {BoardRange::positive, 1e-9, true},
        {BoardRange::non_negative, 0.0, true}, {BoardRange::non_negative, -1e-9, false},
        {BoardRange::below_one, 0.0, true},    {BoardRange::below_one, 1.0, false},
        {BoardRange::below_one, -0.1, false},  {BoardRange::type_code, 2.0, true},
        {BoardRange::type_code, 3.0, false},   {BoardRange::type_code, -1.0, false},
        {BoardRange::display_code, 1.0, true}, {BoardRange::display_code, 2.0, false},
        {BoardRange::any, -5.0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board_value_in_range(c.value, c.range), c.in_range)
            << "range " << static_cast<int>(c.range) << " value " << c.value;
    }
}

}  // namespace
}  // namespace quib
