// The temporary files writers make beside their targets, removed on an interruption.
#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text_files.h"

namespace quib {
namespace {

constexpr std::array<int, 3> interruptions = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view temporary_marker = ".quib-tmp-";
constexpr std::string_view unique_letters = "XXXXXX";

// A slot holds the name of one temporary file: free, being filled, or naming a file that a
// signal handler removes.
enum SlotState : int { slot_free, slot_filling, slot_live };

struct Slot {
    std::atomic<int> state{slot_free};
    char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

// A signal handler can reach only what lives at file scope, so the live temporaries and the
// actions they displaced are kept here; the program's own state stays in its state object.
// Two writers at once are the most the program has; the rest is margin.
constexpr std::size_t slot_count = 16;
std::array<Slot, slot_count> slots;
int live_count = 0;
std::array<struct sigaction, interruptions.size()> displaced{};
std::array<bool, interruptions.size()> handled{};

extern "C" void remove_temporaries_and_end(int signal) {
    for (Slot& slot : slots) {
        if (slot.state.load() == slot_live) {
            ::unlink(slot.path);
        }
    }
    // Ended by the same signal, so a caller sees what stopped the program (130, 143 ...); the
    // signal is held until this handler returns.
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal, &default_action, nullptr);
    ::raise(signal);
}

sigset_t interruption_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : interruptions) {
        sigaddset(&set, signal);
    }
    return set;
}

void take_interruptions() {
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_end;
    action.sa_mask = interruption_set();
    for (std::size_t k = 0; k < interruptions.size(); ++k) {
        ::sigaction(interruptions[k], nullptr, &displaced[k]);
        // A signal ignored on purpose (nohup, a background job) stays ignored.
        handled[k] = (displaced[k].sa_flags & SA_SIGINFO) != 0 || displaced[k].sa_handler != SIG_IGN;
        if (handled[k]) {
            ::sigaction(interruptions[k], &action, nullptr);
        }
    }
}

void give_back_interruptions() {
    for (std::size_t k = 0; k < interruptions.size(); ++k) {
        if (handled[k]) {
            ::sigaction(interruptions[k], &displaced[k], nullptr);
            handled[k] = false;
        }
    }
}

void release(Slot& slot) {
    slot.state.store(slot_free);
    if (--live_count == 0) {
        give_back_interruptions();
    }
}

// The part of a temporary's name after its prefix: a process number, a dash and six letters.
pid_t process_of(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != unique_letters.size()) {
        return -1;
    }
    pid_t pid = 0;
    for (const char digit : rest.substr(0, dash)) {
        if (digit < '0' || digit > '9' || pid > 99999999) {
            return -1;
        }
        pid = pid * 10 + (digit - '0');
    }
    return pid;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

InterruptionsHeld::InterruptionsHeld() {
    const sigset_t set = interruption_set();
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

InterruptionsHeld::~InterruptionsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

std::string temporary_prefix(const std::string& target) {
    return target + std::string(temporary_marker);
}

TemporaryFile::~TemporaryFile() {
    remove();
}

int TemporaryFile::create(const std::string& target) {
    const InterruptionsHeld held;
    remove();
    remove_stale_temporaries(target);
    const std::string name = temporary_prefix(target) + std::to_string(::getpid()) + "-" + std::string(unique_letters);
    if (name.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (std::size_t k = 0; k < slots.size(); ++k) {
        int expected = slot_free;
        if (!slots[k].state.compare_exchange_strong(expected, slot_filling)) {
            continue;
        }
        Slot& slot = slots[k];
        if (live_count++ == 0) {
            take_interruptions();
        }
        std::memcpy(slot.path, name.c_str(), name.size() + 1);
        const int fd = ::mkostemp(slot.path, O_CLOEXEC);
        if (fd < 0) {
            const int reason = errno;
            release(slot);
            errno = reason;
            return -1;
        }
        slot.state.store(slot_live);
        slot_ = static_cast<int>(k);
        return fd;
    }
    errno = EMFILE;
    return -1;
}

const char* TemporaryFile::path() const {
    return slot_ >= 0 ? slots[static_cast<std::size_t>(slot_)].path : "";
}

void TemporaryFile::renamed() {
    if (slot_ >= 0) {
        release(slots[static_cast<std::size_t>(slot_)]);
        slot_ = -1;
    }
}

void TemporaryFile::remove() {
    const InterruptionsHeld held;
    if (slot_ >= 0) {
        ::unlink(path());
        renamed();
    }
}

void remove_stale_temporaries(const std::string& target) {
    const std::string folder = folder_of(target);
    const std::string prefix = file_name_of(temporary_prefix(target));
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const pid_t own = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (!name.starts_with(prefix)) {
            continue;
        }
        const pid_t pid = process_of(name.substr(prefix.size()));
        if (pid <= 0 || pid == own || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        const std::string path = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(listing);
}

}  // namespace quib
