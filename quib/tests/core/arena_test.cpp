// The arena: its block, sizes and segments, marks, backups, save and restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "core/arena.h"
#include "core/fatal.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Checks the arena as a block filled from both ends: allocations raise `used` from the base, while
// a saved stretch lowers `top`. An `ArenaMark` records both limits, so releasing to it undoes
// allocations and backups together. The tests run on the fixture's initialised arena and compare
// offsets, `used` and `top` with hand-worked values. The later ones fill the block, where the
// current window decides between a warning and a fatal exit, and the last one builds its own state
// to let `arena_init` fail.
class ArenaTest : public CoreTest {
protected:
    Arena& arena() { return state->arena; }
    // Distance from the base, directly comparable with `used` and with the 65536-byte segment
    // boundaries, because the base itself is segment aligned.
    std::int64_t offset_of(const void* p) { return static_cast<const std::byte*>(p) - arena().base(); }
};

TEST_F(ArenaTest, BlockIsOneByteBelowTheLargestFreeBlockAndSegmentAligned) {
    EXPECT_EQ(arena().top, static_cast<std::int64_t>((1u << 20) - 1));
    EXPECT_EQ(arena().used, 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(arena().base()) % arena_segment_bytes, 0u);
}

// Each request is rounded before `used` advances: 3 takes 8 bytes, 9 takes 16 and 16 stays 16, so
// the blocks start at 0, 8 and 24 and end at 40.
TEST_F(ArenaTest, SizesRoundUpToEightBytes) {
    const void* a = arena_alloc(*state, 3);
    const void* b = arena_alloc(*state, 9);
    const void* c = arena_alloc(*state, 16);
    EXPECT_EQ(offset_of(a), 0);
    EXPECT_EQ(offset_of(b), 8);
    EXPECT_EQ(offset_of(c), 24);
    EXPECT_EQ(arena().used, 40);
}

TEST_F(ArenaTest, AllocationNeverStraddlesASegment) {
    struct Case {
        std::size_t size;
        std::int64_t expected_offset;
    };
    // After a first block of 65536 − 64 bytes, 64 bytes fit exactly; 72 move to the next segment.
    const Case cases[] = {{64, 65536 - 64}, {72, 65536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        // Taken anew in each pass and released at its end, so both cases begin at offset 0 and the
        // long first block lands in the same place.
        ArenaMark start;
        arena_mark(arena(), start);
        arena_alloc(*state, 65536 - 64);
        EXPECT_EQ(offset_of(arena_alloc(*state, c.size)), c.expected_offset);
        arena_release(arena(), start);
    }
}

TEST_F(ArenaTest, ReleaseToAMarkTakenBeforeABackupDiscardsTheBackup) {
    ArenaMark before;
    arena_mark(arena(), before);
    auto* value = static_cast<double*>(arena_alloc(*state, sizeof(double)));
    *value = 1.5;
    ArenaMark after;
    arena_mark(arena(), after);
    ArenaMark backup;
    // An empty `backup` makes this call save. The 8 bytes between the two marks are copied to the
    // upper end, which is why `top` drops below the value held in `before`.
    arena_save_or_restore(arena(), before, after, backup);
    ASSERT_FALSE(backup.empty());
    EXPECT_LT(arena().top, before.top);
    arena_release(arena(), before);
    EXPECT_EQ(arena().top, before.top);
    EXPECT_EQ(arena().used, before.used);
}

TEST_F(ArenaTest, SaveAndRestoreBringsTheStretchBack) {
    ArenaMark start;
    arena_mark(arena(), start);
    auto* values = static_cast<int*>(arena_alloc(*state, 4 * sizeof(int)));
    for (int k = 0; k < 4; ++k) {
        values[k] = k + 1;
    }
    ArenaMark end;
    arena_mark(arena(), end);
    ArenaMark backup;
    arena_save_or_restore(arena(), start, end, backup);
    // Wipes the live values, so the check below can pass only if the second call really copies
    // them back.
    std::memset(values, 0, 4 * sizeof(int));
    // The same call now restores, because `backup` was filled by the first one. The mark's state
    // alone selects the direction.
    arena_save_or_restore(arena(), start, end, backup);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(values[k], k + 1);
    }
}

TEST_F(ArenaTest, SaveMustLeaveTheReserveFree) {
    // top = 2^20 − 1; a stretch S from offset 0 is copied only when 2S + 1024 < top.
    struct Case {
        std::int64_t stretch;
        bool saved;
    };
    // The two stretches are 8 bytes apart, the arena's rounding step, and sit on either side of
    // the limit: 2 · 523768 + 1024 = 1048560 is below 1048575, while 2 · 523776 + 1024 = 1048576
    // is not.
    const Case cases[] = {{523768, true}, {523776, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stretch " << c.stretch);
        ArenaMark start;
        arena_mark(arena(), start);
        // Pieces of 8192 divide a 65536-byte segment evenly, so no gap is skipped at a boundary
        // and `used` grows by exactly the stretch. For 523768 that is 63 full pieces and a last
        // one of 7672 bytes.
        for (std::int64_t left = c.stretch; left > 0; left -= 8192) {
            arena_alloc(*state, static_cast<std::size_t>(std::min<std::int64_t>(left, 8192)));
        }
        ASSERT_EQ(arena().used, c.stretch);
        ArenaMark end;
        arena_mark(arena(), end);
        const std::int64_t top_before = arena().top;
        ArenaMark backup;
        arena_save_or_restore(arena(), start, end, backup);
        EXPECT_EQ(!backup.empty(), c.saved);
        // A refused save must leave `top` untouched; a successful one lowers it by exactly the
        // stretch, with no extra header or padding.
        EXPECT_EQ(arena().top, c.saved ? top_before - c.stretch : top_before);
        // Also gives back the room of the backup, so the next case starts with the whole block
        // again.
        arena_release(arena(), start);
    }
}

TEST_F(ArenaTest, RestartingARegionReleasesOnlyASetMark) {
    arena_alloc(*state, 64);
    ArenaMark circuit;  // empty: nothing is released, the mark is taken here
    arena_restart_region(arena(), circuit);
    EXPECT_EQ(circuit.used, 64);
    EXPECT_EQ(arena().used, 64);
    arena_alloc(*state, 128);
    // The mark is now set, so the 128 bytes allocated after it are dropped: `used` goes from 192
    // back to 64, and the mark is taken again at the same place.
    arena_restart_region(arena(), circuit);
    EXPECT_EQ(arena().used, 64);
    EXPECT_EQ(circuit.used, 64);
}

TEST_F(ArenaTest, ExhaustionWarnsOnceInThePlotWindow) {
    state->current_window = window_plot;
    int shown = 0;
    state->hooks.show_message = [&shown](ProgramState&) { ++shown; };
    // The allocation that makes the arena nearly full is the one that warns, so the loop ends with
    // a single message shown.
    while (!arena_nearly_full(arena())) {
        arena_alloc(*state, 256);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(state->messages.line(1), "  DANGER!  ");
    EXPECT_EQ(state->messages.line(2), "  Memory   ");
    EXPECT_EQ(state->messages.line(3), " Exhausted ");
    // The test clock stands at 1500 ms after the warning, so the wait is counted on the fake
    // backend.
    EXPECT_EQ(test_platform->backend.clock_ms, 1500u);
    arena_alloc(*state, 8);
    EXPECT_EQ(shown, 1);  // the message area still holds the warning
    // Emptying the message lines arms the warning again; the next allocation in the still nearly
    // full arena shows it a second time.
    state->messages.clear();
    arena_alloc(*state, 8);
    EXPECT_EQ(shown, 2);
}

TEST_F(ArenaTest, ExhaustionOutsideThePlotWindowIsFatal) {
    state->current_window = window_layout;
    const int code = exit_code_of([&] {
        // Ends only through the program exit that `exit_code_of` turns into a code.
        for (;;) {
            arena_alloc(*state, 256);
        }
    });
    EXPECT_EQ(code, exit_fatal);
    EXPECT_EQ(state->messages.line(1), "FATAL ERROR:");
    EXPECT_EQ(state->messages.line(3), " Exhausted ");
}

TEST_F(ArenaTest, AllocationPastTheTopNeverOverlapsBackups) {
    state->current_window = window_plot;
    const int code = exit_code_of([&] {
        for (;;) {
            arena_alloc(*state, 512);
            // Checked after each allocation, so the limit must hold at every step up to the fatal
            // one. On failure `ASSERT_LE` returns from the lambda, which also stops the endless
            // loop.
            ASSERT_LE(arena().used, arena().top);
        }
    });
    EXPECT_EQ(code, exit_fatal);
}

// Uses plain `TEST` because the `CoreTest` constructor calls `arena_init` itself, and the failure
// would strike before the test body could catch it.
TEST(ArenaInit, NoMemoryEndsWithAMessageAndTheFatalCode) {
    PlatformOptions options = TestPlatform::small_options();
    options.arena_bytes = 1000;  // below the reserve: nothing can be had
    TestPlatform test_platform(options);
    ProgramState state(test_platform.platform);
    ::testing::internal::CaptureStdout();
    // Stays −1 if `arena_init` returns normally, so a missing exit fails the comparison with
    // `exit_fatal`.
    int code = -1;
    try {
        arena_init(state);
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, exit_fatal);
    EXPECT_NE(output.find("Memory allocation error!!\n"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
