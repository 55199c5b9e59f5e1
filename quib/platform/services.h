// The BIOS and DOS services the program uses: clock, sound, memory, DOS calls, printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/replacing_file.h"
#include "platform/screen.h"

namespace quib {

// Delays and the BIOS timer tick (18.2 per second since the platform started).
class Clock {
public:
    Clock(Backend& backend, const Screen& screen);
    // Presents the screen, then waits.
    void delay_ms(int ms);
    std::uint32_t ticks();

private:
    Backend& backend_;
    const Screen& screen_;
    std::uint64_t start_ms_ = 0;
};

class Sound {
public:
    explicit Sound(Backend& backend);
    void sound(int hz);
    void no_sound();

private:
    Backend& backend_;
};

struct DosVersion {
    int major = 0;
    int minor = 0;
};

// Block of memory owned by the arena; 64 KiB aligned, so its first byte is at offset 0 of
// a segment.
struct MemoryBlock {
    struct Free {
        void operator()(std::byte* p) const;
    };
    std::unique_ptr<std::byte[], Free> data;
    std::size_t size = 0;
};

// What stands in for DOS and the DPMI host.
class DosServices {
public:
    DosServices(std::size_t arena_bytes, std::size_t heap_free_bytes);
    DosVersion version() const;
    // Drive letter of the current folder ('C': one drive on this platform).
    char current_drive() const;
    // Free bytes on the file system of the current folder; 0 when it cannot be asked.
    std::uint64_t free_disk_bytes() const;
    // Free bytes on the file system that holds the folder; 0 when it cannot be asked.
    std::uint64_t free_disk_bytes(const std::string& folder) const;
    // Bytes free on the general heap, as the start-up screen reports them.
    std::size_t heap_free_bytes() const;
    // Size of the largest block the host would give.
    std::size_t largest_free_block() const;
    // A block of exactly size bytes, or an empty block when size exceeds largest_free_block.
    MemoryBlock allocate(std::size_t size) const;

private:
    std::size_t arena_bytes_;
    std::size_t heap_free_bytes_;
};

// Printer 0 and the LPT1 byte stream, on a device or file named on the command line. A device
// or pipe takes the bytes as they come; a file gets a job written beside it, which takes its
// place only when the print is finished, so a halted or failed print leaves the older file.
class Printer {
public:
    explicit Printer(std::string path);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    // Ready when the path can be opened for writing (nothing is written by asking); a named
    // pipe nobody reads, or a file without write permission, is not ready.
    bool ready() const;
    // Opens the stream; false when it cannot be opened.
    bool initialise();
    // Appends bytes to the stream; false when it is not open or a write fails, as when the
    // reader of a pipe has gone.
    bool write(const void* bytes, std::size_t count);
    // Ends a print that completed: a file's job takes its place. False when that fails.
    bool finish();
    // Ends a print that stopped: a file's job is dropped.
    void close();

private:
    // Closes a device's or pipe's stream; false when none was open or the close failed.
    bool close_stream();

    std::string path_;
    ReplacingFile job_;
    bool job_open_ = false;
    std::FILE* stream_ = nullptr;
    // What a broken pipe did before the stream was opened; put back when it closes.
    void (*pipe_handler_before_)(int) = nullptr;
};

}  // namespace quib
