// The program's own memory: one block, records growing up, saved copies down, marks to roll back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/services.h"

namespace quib {

inline constexpr std::int64_t arena_segment_bytes = 65536;
inline constexpr std::int64_t arena_reserve_bytes = 1024;

// (top, used) of the arena; used = −1 marks an empty mark. A backup's mark holds the start
// offset of the copy in its used word.
struct ArenaMark {
    std::int64_t top = 0;
    std::int64_t used = -1;
    bool empty() const { return used == -1; }
};

// The program's own memory: allocations grow up from the bottom, saved copies down from the
// top; nothing is freed one by one.
struct Arena {
    MemoryBlock block;
    std::int64_t used = 0;
    std::int64_t top = 0;

    std::byte* base() const { return block.data.get(); }
    bool obtained() const { return block.data != nullptr; }
};

struct ProgramState;

// Obtains the block from the host (largest free block less one byte, shrinking by one byte
// until an allocation succeeds). When none can be had, "Memory allocation error!!" goes to
// standard output and the program ends with exit code 3.
void arena_init(ProgramState& state);

// A block of size bytes rounded up to a multiple of 8 that never straddles a 64 KiB boundary.
// When fewer than the reserve bytes remain, the exhaustion warning is given.
void* arena_alloc(ProgramState& state, std::size_t size);

// Allocates a value-initialised record; records in the arena are trivially copyable so that a
// stretch can be saved and restored as bytes.
template <typename T>
T* arena_new(ProgramState& state) {
    static_assert(std::is_trivially_copyable_v<T>);
    return ::new (arena_alloc(state, sizeof(T))) T{};
}

void arena_mark(const Arena& arena, ArenaMark& mark);
// Releases everything allocated and every backup taken since the mark.
void arena_release(Arena& arena, const ArenaMark& mark);
// With an empty backup: copies the stretch between the used offsets of the two marks to the
// top (nothing happens, and the backup stays empty, when that would leave under the reserve
// free). With a filled backup: copies it back over the stretch.
void arena_save_or_restore(Arena& arena, const ArenaMark& start, const ArenaMark& end, ArenaMark& backup);
// Starts a region again at the same place: releases to the mark when it is set, then takes
// the mark anew (a new circuit at circuit_mark, device data read again at device_mark).
void arena_restart_region(Arena& arena, ArenaMark& mark);
std::int64_t arena_free(const Arena& arena);
// Whether records of at most 64 bytes each, `bytes` in all, can be allocated with the reserve
// still free afterwards, whatever the segment boundaries they are pushed past.
bool arena_has_room(const Arena& arena, std::int64_t bytes);
bool arena_nearly_full(const Arena& arena);

}  // namespace quib
