// What stands in for the BIOS and DOS: clock ticks, sound, memory blocks, the printer.
#include "platform/services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

namespace quib {
namespace {

// The BIOS timer runs at 1193180 / 65536 Hz, which the program counts as 18.2 per second.
constexpr std::uint64_t ticks_per_10_s = 182;
// A block starts at offset 0 of a 64 KiB segment.
constexpr std::size_t segment_bytes = 65536;

constexpr DosVersion reported_dos_version{6, 22};

// A printer device is there or it is not: a missing one is offline, never a file to make in
// its place (where the device would appear once the printer is plugged in).
bool names_a_device(const std::string& path) {
    return path.starts_with("/dev/");
}

// A regular file, or none there yet, gets its job written beside it.
bool takes_a_job_beside(const std::string& path) {
    if (names_a_device(path)) {
        return false;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

}  // namespace

Clock::Clock(Backend& backend, const Screen& screen)
    : backend_(backend), screen_(screen), start_ms_(backend.now_ms()) {}

void Clock::delay_ms(int ms) {
    backend_.present(screen_);
    backend_.sleep_ms(ms);
}

std::uint32_t Clock::ticks() {
    const std::uint64_t elapsed_ms = backend_.now_ms() - start_ms_;
    return static_cast<std::uint32_t>(elapsed_ms * ticks_per_10_s / 10000);
}

Sound::Sound(Backend& backend) : backend_(backend) {}

void Sound::sound(int hz) {
    backend_.tone_on(hz);
}

void Sound::no_sound() {
    backend_.tone_off();
}

void MemoryBlock::Free::operator()(std::byte* p) const {
    std::free(p);
}

DosServices::DosServices(std::size_t arena_bytes, std::size_t heap_free_bytes)
    : arena_bytes_(arena_bytes), heap_free_bytes_(heap_free_bytes) {}

DosVersion DosServices::version() const {
    return reported_dos_version;
}

char DosServices::current_drive() const {
    return 'C';
}

std::uint64_t DosServices::free_disk_bytes() const {
    return free_disk_bytes(".");
}

std::uint64_t DosServices::free_disk_bytes(const std::string& folder) const {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::size_t DosServices::heap_free_bytes() const {
    return heap_free_bytes_;
}

std::size_t DosServices::largest_free_block() const {
    return arena_bytes_;
}

MemoryBlock DosServices::allocate(std::size_t size) const {
    MemoryBlock block;
    if (size == 0 || size > arena_bytes_) {
        return block;
    }
    // aligned_alloc wants a whole number of alignments.
    const std::size_t rounded = (size + segment_bytes - 1) / segment_bytes * segment_bytes;
    block.data.reset(static_cast<std::byte*>(std::aligned_alloc(segment_bytes, rounded)));
    if (block.data) {
        block.size = size;
    }
    return block;
}

Printer::Printer(std::string path) : path_(std::move(path)) {}

Printer::~Printer() {
    close();
}

bool Printer::ready() const {
    if (path_.empty() || !write_permitted(path_)) {
        return false;
    }
    // Without waiting: a pipe nobody reads would hold the open for ever.
    const int existing = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (existing >= 0) {
        ::close(existing);
        return true;
    }
    if (errno != ENOENT || names_a_device(path_)) {
        return false;
    }
    // A file that is not there yet: ready when it could be made, and asking leaves none behind.
    const int made = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0) {
        return false;
    }
    ::close(made);
    ::unlink(path_.c_str());
    return true;
}

bool Printer::initialise() {
    close();
    if (path_.empty()) {
        return false;
    }
    if (takes_a_job_beside(path_)) {
        job_open_ = job_.open(path_);
        return job_open_;
    }
    const int created = names_a_device(path_) ? 0 : O_CREAT;
    const int fd = ::open(path_.c_str(), O_WRONLY | created | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Opened without waiting; the bytes are written as a printer takes them, waiting.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        stream_ = ::fdopen(fd, "wb");
    }
    if (stream_ == nullptr) {
        ::close(fd);
        return false;
    }
    // A pipe whose reader goes away fails the write instead of ending the program.
    pipe_handler_before_ = std::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool Printer::write(const void* bytes, std::size_t count) {
    if (job_open_) {
        return job_.write(std::string_view(static_cast<const char*>(bytes), count));
    }
    if (stream_ == nullptr) {
        return false;
    }
    // Flushed at once, so a printer that goes away is noticed by the write that failed.
    return std::fwrite(bytes, 1, count, stream_) == count && std::fflush(stream_) == 0;
}

bool Printer::finish() {
    if (job_open_) {
        job_open_ = false;
        return job_.commit(Durability::unsynced) == ReplaceResult::written;
    }
    return close_stream();
}

void Printer::close() {
    if (job_open_) {
        job_open_ = false;
        job_.discard();
    }
    close_stream();
}

bool Printer::close_stream() {
    if (stream_ == nullptr) {
        return false;
    }
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (pipe_handler_before_ != SIG_ERR) {
        std::signal(SIGPIPE, pipe_handler_before_);
    }
    return closed;
}

}  // namespace quib
