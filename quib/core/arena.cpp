// The memory arena: one block, records placed in it, the fatal path when it runs out.
#include "core/arena.h"

#include <cstring>
#include <iostream>

#include "core/fatal.h"
#include "core/program_state.h"

namespace quib {
namespace {

// Hands out memory from a single block by moving two offsets: used rises as records are placed,
// top falls as backups are taken, and the space between them is free. arena_init has to run before
// anything else. A mark stores both offsets, so a release just sets them back and drops whatever
// came later.
constexpr std::size_t record_alignment = 8;

// The third message line doubles as the "already warned" flag, so further allocations near the
// limit stay silent while it stands. Only in the plot window does the warning return to its
// caller.
void warn_exhausted(ProgramState& state) {
    if (state.messages.line(3) == " Exhausted ") {
        return;
    }
    clear_message(state);
    set_message(state, {"  DANGER!  ", "  Memory   ", " Exhausted "});
    if (state.current_window == window_plot) {
        show_message(state);
        state.platform.clock.delay_ms(1500);
        return;
    }
    fatal_error(state);
}

}  // namespace

void arena_init(ProgramState& state) {
    const DosServices& dos = state.platform.dos;
    Arena& arena = state.arena;
    std::size_t size = dos.largest_free_block();
    while (size > 0 && !arena.obtained()) {
        --size;
        if (size < static_cast<std::size_t>(arena_reserve_bytes)) {
            break;
        }
        arena.block = dos.allocate(size);
    }
    // arena_alloc finds segment boundaries from offsets alone, which is right only if the base
    // itself lies on one.
    const bool segment_aligned =
        arena.obtained() && reinterpret_cast<std::uintptr_t>(arena.base()) % arena_segment_bytes == 0;
    if (!segment_aligned) {
        arena.block = MemoryBlock{};
        std::cout << "Memory allocation error!!" << std::endl;
        // A failure must not end as a success: the fatal exit code, not 0.
        state.platform.end_program(exit_fatal);
    }
    arena.top = static_cast<std::int64_t>(arena.block.size);
    arena.used = 0;
}

void* arena_alloc(ProgramState& state, std::size_t size) {
    Arena& arena = state.arena;
    // Records holding doubles must not sit at odd addresses.
    const auto rounded = static_cast<std::int64_t>((size + record_alignment - 1) / record_alignment * record_alignment);
    // With used at 65520, a 24-byte record would end at 65544, so used first moves up 16 bytes to
    // 65536; a 16-byte record ends exactly on the boundary and stays.
    const std::int64_t offset_in_segment = arena.used % arena_segment_bytes;
    if (offset_in_segment != 0 && offset_in_segment + rounded > arena_segment_bytes) {
        arena.used += arena_segment_bytes - offset_in_segment;
    }
    if (arena.used + rounded > arena.top) {
        // Handing out memory that overlaps the backups would corrupt the saved circuit.
        set_message(state, {});
        // The message was emptied first so that an earlier warning does not suppress this one. In
        // the plot window the warning returns, and fatal_error must then stop the allocation.
        warn_exhausted(state);
        fatal_error(state);
    }
    void* address = arena.base() + arena.used;
    arena.used += rounded;
    if (rounded > 0 && arena.used + arena_reserve_bytes >= arena.top) {
        warn_exhausted(state);
    }
    return address;
}

void arena_mark(const Arena& arena, ArenaMark& mark) {
    mark.top = arena.top;
    mark.used = arena.used;
}

void arena_release(Arena& arena, const ArenaMark& mark) {
    arena.top = mark.top;
    arena.used = mark.used;
}

// With a stretch of 2000 bytes and top at 60000, saving lowers top to 58000 and keeps that offset
// in the backup. Restoring takes its length from start and end again, so they must be the same
// marks as when saving; the backup stays filled and can be restored repeatedly.
void arena_save_or_restore(Arena& arena, const ArenaMark& start, const ArenaMark& end, ArenaMark& backup) {
    const std::int64_t stretch = end.used - start.used;
    if (backup.empty()) {
        if (arena.used + stretch + arena_reserve_bytes >= arena.top) {
            return;
        }
        arena.top -= stretch;
        backup.used = arena.top;
        backup.top = arena.top;
        std::memcpy(arena.base() + arena.top, arena.base() + start.used, static_cast<std::size_t>(stretch));
        return;
    }
    std::memcpy(arena.base() + start.used, arena.base() + backup.used, static_cast<std::size_t>(stretch));
}

void arena_restart_region(Arena& arena, ArenaMark& mark) {
    // Releasing to an empty mark would set used to -1.
    if (!mark.empty()) {
        arena_release(arena, mark);
    }
    arena_mark(arena, mark);
}

std::int64_t arena_free(const Arena& arena) {
    return arena.top - arena.used;
}

bool arena_has_room(const Arena& arena, std::int64_t bytes) {
    constexpr std::int64_t largest_record_bytes = 64;
    // Each boundary can waste less than one record: 100000 bytes allow for two, adding 128.
    const std::int64_t padding = (bytes / arena_segment_bytes + 1) * largest_record_bytes;
    return arena_free(arena) > bytes + padding + arena_reserve_bytes;
}

bool arena_nearly_full(const Arena& arena) {
    return arena_free(arena) < arena_reserve_bytes;
}

}  // namespace quib
