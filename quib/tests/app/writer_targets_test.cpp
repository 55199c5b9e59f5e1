// Every writer of the program against the same hostile targets: read-only files, named pipes
// with and without a reader, temporaries left by a killed process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/analyze_output.h"
#include "files/circuit_file.h"
#include "hardcopy/artwork.h"
#include "hardcopy/hpgl.h"
#include "platform/headless/png_file.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {
namespace {

constexpr const char* old_text = "the older file";

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The number of a process that has ended: a child reaped at once.
pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// What a writer did with a target: whether it says it wrote, what it said, how long it waited.
struct Outcome {
    bool written = false;
    std::string said;
    std::uint64_t waited_ms = 0;
};

class WriterTargets : public ArtworkTest {
public:
    // A new program state with the printer given and a line laid on the board.
    void start(const std::string& printer) {
        use_printer(printer);
        lay_straight_line();
    }
    std::string messages() const {
        return std::string(state->messages.line(1)) + "|" + std::string(state->messages.line(2));
    }
    Outcome circuit_file(const std::string& target) {
        start(folder.file("printer.prn"));
        CircuitFile file;
        file.current_file_name.assign("start.qib");
        test_platform->type_text(target + "\r");
        const std::uint64_t before = test_platform->backend.clock_ms;
        save_circuit_file(*state, file);
        return {!state->error_flag, messages(), test_platform->backend.clock_ms - before};
    }
    Outcome hpgl(const std::string& target) {
        use_printer(folder.file("printer.prn"));
        use_board(ArtworkFormat::hpgl_file);
        state->board.p = 1.0;
        lay_straight_line();
        test_platform->type_text(target + "\r\r");
        const std::uint64_t before = test_platform->backend.clock_ms;
        hpgl_command(*state);
        return {state->messages.line(1) == "HP-GL data", messages(), test_platform->backend.clock_ms - before};
    }
    Outcome printer(const std::string& target) {
        start(target);
        shown_second_lines.clear();
        test_platform->type_text("\r\r");
        const std::uint64_t before = test_platform->backend.clock_ms;
        artwork_command(*state);
        const std::string last = shown_second_lines.empty() ? "" : shown_second_lines.back();
        return {last == "Artwork completed", last, test_platform->backend.clock_ms - before};
    }
    static Outcome analysis_result(const std::string& target) {
        Outcome outcome;
        ResultWriter writer(target, -1, [&outcome](int ms) { outcome.waited_ms += static_cast<std::uint64_t>(ms); });
        writer.text() = "f [GHz],Re S21,Im S21\n1,0.5,0\n";
        outcome.written = writer.finish(outcome.said);
        return outcome;
    }
    static Outcome screenshot(const std::string& target) {
        Outcome outcome;
        Image image;
        image.width = 2;
        image.height = 1;
        image.rgb = {0xFFFFFF, 0};
        outcome.written = write_png(image, target, outcome.said,
                                    [&outcome](int ms) { outcome.waited_ms += static_cast<std::uint64_t>(ms); });
        return outcome;
    }
};

struct Writer {
    const char* name;
    Outcome (*write)(WriterTargets& test, const std::string& target);
    const char* no_permission;  // what it says of a target it may not replace
    const char* no_reader;      // ... and of a pipe nobody reads
    std::uint64_t tries_ms;     // how long it tries a pipe nobody reads
};

// Targets as a user or a script may name them. The pipes are read, when they are, by a
// reader opened before the writer starts.
enum class Target { read_only, link_to_read_only, read_only_pipe_with_reader, pipe_without_reader, pipe_with_reader };

struct TargetCase {
    const char* what;
    Target kind;
};

// Makes the target (path) in its own folder; the reader of a pipe, or −1.
int make_target(Target kind, const std::string& folder, const std::string& path) {
    const auto pipe_read_by = [&](mode_t mode) {
        EXPECT_EQ(::mkfifo(path.c_str(), mode), 0);
        return ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    };
    switch (kind) {
    case Target::read_only:
        std::ofstream(path, std::ios::binary) << old_text;
        ::chmod(path.c_str(), 0444);
        return -1;
    case Target::link_to_read_only:
        std::ofstream(folder + "/real", std::ios::binary) << old_text;
        ::chmod((folder + "/real").c_str(), 0444);
        std::filesystem::create_symlink("real", path);
        return -1;
    case Target::read_only_pipe_with_reader: return pipe_read_by(0444);
    case Target::pipe_without_reader: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); return -1;
    case Target::pipe_with_reader: return pipe_read_by(0600);
    }
    return -1;
}

std::string drained(int reader) {
    std::string taken(1 << 16, '\0');
    const ssize_t got = ::read(reader, taken.data(), taken.size());
    taken.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return taken;
}

const Writer writers[] = {
    {"circuit file", [](WriterTargets& t, const std::string& p) { return t.circuit_file(p); }, "Invalid filename|",
     "Invalid filename|", 9000},
    {"HP-GL file", [](WriterTargets& t, const std::string& p) { return t.hpgl(p); }, "Invalid filename|",
     "Invalid filename|", 9000},
    {"analysis result", [](WriterTargets&, const std::string& p) { return WriterTargets::analysis_result(p); },
     ": no write permission", ": nothing reads the named pipe", 9000},
    {"screenshot", [](WriterTargets&, const std::string& p) { return WriterTargets::screenshot(p); },
     ": no write permission", ": nothing reads the named pipe", 9000},
    // The printer waits as the printer does: ten tries, then the message for a second.
    {"printer", [](WriterTargets& t, const std::string& p) { return t.printer(p); }, "Abandoning Print ",
     "Abandoning Print ", 11000},
};

// A target without write permission is never replaced, for root as well (these tests run as
// root in the build containers); a pipe is written into only once a reader has come.
TEST_F(WriterTargets, HostileTargetsAreRefusedOrWrittenIntoAndNothingIsLeftBeside) {
    const TargetCase targets[] = {
        {"a read-only file", Target::read_only},
        {"a link to a read-only file", Target::link_to_read_only},
        {"a read-only pipe with a reader", Target::read_only_pipe_with_reader},
        {"a pipe nobody reads", Target::pipe_without_reader},
        {"a pipe with a reader", Target::pipe_with_reader},
    };
    int n = 0;
    for (const TargetCase& target : targets) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + " to " + target.what);
            const std::string case_folder = folder.file("case" + std::to_string(++n));
            std::filesystem::create_directory(case_folder);
            const std::string path = case_folder + "/target.dat";
            const int reader = make_target(target.kind, case_folder, path);
            const std::vector<std::string> names_before = listing(case_folder);

            const Outcome outcome = writer.write(*this, path);

            EXPECT_EQ(listing(case_folder), names_before) << "nothing is left beside the target";
            switch (target.kind) {
            case Target::read_only:
            case Target::link_to_read_only:
            case Target::read_only_pipe_with_reader:
                EXPECT_FALSE(outcome.written);
                EXPECT_NE(outcome.said.find(writer.no_permission), std::string::npos) << outcome.said;
                if (target.kind != Target::read_only_pipe_with_reader) {
                    EXPECT_EQ(contents(path), old_text);
                }
                EXPECT_TRUE(reader < 0 || drained(reader).empty());
                break;
            case Target::pipe_without_reader:
                EXPECT_FALSE(outcome.written);
                EXPECT_NE(outcome.said.find(writer.no_reader), std::string::npos) << outcome.said;
                EXPECT_GE(outcome.waited_ms, writer.tries_ms) << "tried a second apart, on the writer's clock";
                EXPECT_LT(outcome.waited_ms, writer.tries_ms + 2000);
                break;
            case Target::pipe_with_reader:
                EXPECT_TRUE(outcome.written) << outcome.said;
                EXPECT_FALSE(drained(reader).empty());
                break;
            }
            EXPECT_TRUE(std::filesystem::is_fifo(path) == (target.kind >= Target::read_only_pipe_with_reader));
            if (reader >= 0) {
                ::close(reader);
            }
        }
    }
}

// A killed writer's temporaries are removed by the next write of that target; those of a
// process that still runs (here this test's own parent) are its own and stay.
TEST_F(WriterTargets, TheNextWriteRemovesTheTemporariesOfEndedProcesses) {
    int n = 0;
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string case_folder = folder.file("stale" + std::to_string(++n));
        std::filesystem::create_directory(case_folder);
        const std::string path = case_folder + "/target.dat";
        std::ofstream(path) << old_text;
        const std::string stale = "target.dat.quib-tmp-" + std::to_string(ended_process()) + "-a1B2c3";
        const std::string running = "target.dat.quib-tmp-" + std::to_string(::getppid()) + "-a1B2c3";
        const std::string others[] = {"target.dat.quib-tmp-x-a1B2c3", "other.quib-tmp-1-a1B2c3", "target.dat.XXXXXX"};
        for (const std::string& name : {stale, running}) {
            std::ofstream(case_folder + "/" + name) << "partial";
        }
        for (const std::string& name : others) {
            std::ofstream(case_folder + "/" + name) << "not a temporary of a dead process";
        }

        const Outcome outcome = writer.write(*this, path);

        EXPECT_TRUE(outcome.written) << outcome.said;
        EXPECT_NE(contents(path), old_text);
        std::vector<std::string> expected = {"target.dat", running, others[0], others[1], others[2]};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listing(case_folder), expected);
    }
}

}  // namespace
}  // namespace quib::test
