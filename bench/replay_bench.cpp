// Replaying a full key log: a long meander laid again on a 254 mm board.
#include <benchmark/benchmark.h>

#include <string>

#include "core/key_codes.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "tests/layout/layout_fixture.h"

namespace quib {
namespace {

constexpr int lays_per_row = 60;
constexpr int lays_between_steps = 10;

// The keys of a meander of 1 mm lines: rows of lays, with a step back and forward over the
// last part after every tenth, one line down between rows; as many keys as the log holds.
std::string meander_keys() {
    std::string keys = "a";
    int count = 1;
    const auto add = [&](const char* key) {
        if (count < key_log_capacity) {
            keys += ' ';
            keys += key;
            ++count;
        }
    };
    for (bool rightward = true; count < key_log_capacity; rightward = !rightward) {
        const char* forward = rightward ? "Right" : "Left";
        const char* back = rightward ? "Left" : "Right";
        for (int k = 1; k <= lays_per_row; ++k) {
            add(forward);
            if (k % lays_between_steps == 0) {
                add(back);
                add(forward);
            }
        }
        add("Down");
    }
    return keys;
}

// A long layout drawn once by its keys on a 254 mm board, so that its log can be replayed.
class LoggedMeander : public test::LayoutTest {
public:
    LoggedMeander() {
        test::LineBoard board;
        board.s = 254.0;
        use_board(board);
        set_part(0, "tline 50Ω 1mm");
        run_layout(meander_keys());
    }
    void TestBody() override {}
    ProgramState& program() { return *state; }
};

void BM_ReplayFullKeyLog(benchmark::State& bench) {
    LoggedMeander meander;
    ProgramState& state = meander.program();
    if (state.key_log_count != key_log_capacity || !state.messages.all_empty()) {
        bench.SkipWithError("the meander was not laid whole");
        return;
    }
    for (auto _ : bench) {
        state.last_key = key_code::f3;
        start_replay(state);
        state.current_window = window_layout;
        layout_window(state);
        if (state.last_key != key_code::f3 || !state.messages.all_empty()) {
            bench.SkipWithError("the replay stopped before the end of the log");
            return;
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * key_log_capacity);
}
BENCHMARK(BM_ReplayFullKeyLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
