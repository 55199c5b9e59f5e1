// The BIOS and DOS stand-ins: clock ticks, delays, DOS reports, memory, the printer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// Exercises the emulated clock, the DOS services and the printer through their public calls. Time
// comes from a fake backend whose clock the tests can set, so no clock test really waits. Printer
// tests work in a temporary folder and mostly judge the result by reading the file from disk, not
// by what the printer says of itself. A print job runs from initialise through write to finish,
// which puts the output in place, or to close, which abandons it.
std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Clock, CountsEighteenPointTwoTicksASecondFromItsStart) {
    struct Case {
        int delay_ms = 0;
        std::uint32_t ticks = 0;
    };
    // The rate is exactly 18.2 and part ticks are dropped: 54 ms is 0.98 of a tick and gives 0, 55
    // ms is 1.001 and gives 1, and an hour is 3600 × 18.2 = 65520.
    const Case cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65520}};
    for (const Case& row : cases) {
        FakeBackend backend;
        // This has to be set before the clock is built, because ticks count from that moment.
        // Counted from the backend's zero instead, the row without a delay would give 2246 ticks,
        // not 0.
        backend.clock_ms = 123456;  // the backend's clock started long before
        Screen screen;
        Clock clock(backend, screen);
        clock.delay_ms(row.delay_ms);
        EXPECT_EQ(clock.ticks(), row.ticks) << row.delay_ms << " ms";
    }
}

TEST(Clock, DelayPresentsTheScreenFirst) {
    FakeBackend backend;
    Screen screen;
    Clock clock(backend, screen);
    screen.cell(2, 2).ch = 'D';
    clock.delay_ms(100);
    EXPECT_EQ(backend.presents, 1);
    EXPECT_EQ(backend.last_presented.cell(2, 2).ch, 'D');
    EXPECT_EQ(backend.clock_ms, 100u);
}

TEST(DosServices, ReportsWhatItWasGiven) {
    const DosServices dos(5u << 20, 300000);
    EXPECT_GE(dos.version().major, 2);
    EXPECT_EQ(dos.current_drive(), 'C');
    EXPECT_EQ(dos.largest_free_block(), 5u << 20);
    EXPECT_EQ(dos.heap_free_bytes(), 300000u);
    EXPECT_GT(dos.free_disk_bytes(), 0u) << "the current folder is on a file system with room";
}

TEST(DosServices, AllocatesAlignedBlocksOfExactlyTheSizeUpToTheLimit) {
    // The limit is 196708 bytes, deliberately no multiple of 65536, so the largest request ends
    // partway through a 64 KB stretch.
    constexpr std::size_t limit = 3 * 65536 + 100;
    const DosServices dos(limit, 0);
    const std::size_t sizes[] = {1, 1000, 65535, 65536, 65537, limit};
    for (const std::size_t size : sizes) {
        MemoryBlock block = dos.allocate(size);
        ASSERT_TRUE(block.data) << size << " bytes";
        // The block reports the size asked for, not one rounded up to suit the alignment.
        EXPECT_EQ(block.size, size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data.get()) % 65536, 0u) << size << " bytes";
        // Every byte is usable (the sanitizers watch the last one).
        block.data[0] = std::byte{1};
        block.data[size - 1] = std::byte{2};
    }
}

TEST(DosServices, RefusesNothingAndMoreThanTheLargestBlock) {
    const DosServices dos(65536, 0);
    // A request for nothing is refused just like one that is a single byte over the limit. The
    // last size needs a size_t of more than 40 bits.
    const std::size_t sizes[] = {0, 65537, std::size_t{1} << 40};
    for (const std::size_t size : sizes) {
        const MemoryBlock block = dos.allocate(size);
        EXPECT_FALSE(block.data) << size << " bytes";
        EXPECT_EQ(block.size, 0u) << size << " bytes";
    }
}

class PrinterTest : public ::testing::Test {
protected:
    TempFolder folder;
    // The folder has to be declared above this member: members are initialised in the order of
    // declaration, and this initialiser calls it.
    std::string path = folder.file("lpt1.prn");
};

TEST_F(PrinterTest, WritesTheStreamIntoAFile) {
    Printer printer(path);
    EXPECT_TRUE(printer.ready());
    ASSERT_TRUE(printer.initialise());
    EXPECT_TRUE(printer.write("IN;", 3));
    EXPECT_TRUE(printer.write("PU0,0;", 6));
    EXPECT_TRUE(printer.finish());
    EXPECT_EQ(contents_of(path), "IN;PU0,0;");
    EXPECT_FALSE(printer.write("x", 1)) << "closed";
}

TEST_F(PrinterTest, AskingWhetherReadyChangesNoFile) {
    Printer printer(path);
    EXPECT_TRUE(printer.ready());
    EXPECT_FALSE(std::filesystem::exists(path)) << "asking left a file behind";
    write_file(path, "earlier output");
    EXPECT_TRUE(printer.ready());
    EXPECT_EQ(contents_of(path), "earlier output");
    ASSERT_TRUE(printer.initialise());
    // These bytes must not show at the path yet, since output only takes the older file's place at
    // finish.
    EXPECT_TRUE(printer.write("new", 3));
    printer.close();
    EXPECT_EQ(contents_of(path), "earlier output") << "a job that stopped leaves the older file";
    // The same printer can start a new job after a close.
    ASSERT_TRUE(printer.initialise());
    EXPECT_TRUE(printer.finish());
    EXPECT_EQ(contents_of(path), "") << "a finished job, even an empty one, replaces it";
    // The listing also proves that neither the abandoned job nor the finished one left a working
    // file in the folder.
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"lpt1.prn"});
}

TEST_F(PrinterTest, ABadPathIsNotReadyAndTakesNothing) {
    const std::string bad_paths[] = {folder.file("no-such-folder/lpt1.prn"), "", folder.file("")};
    for (const std::string& bad : bad_paths) {
        Printer printer(bad);
        EXPECT_FALSE(printer.ready()) << '"' << bad << '"';
        EXPECT_FALSE(printer.initialise()) << '"' << bad << '"';
        EXPECT_FALSE(printer.write("x", 1)) << '"' << bad << '"';
        // Closing has to be harmless even when no job could be started.
        printer.close();
    }
}

// A named pipe as the printer, read by a spooler: nobody reading it is offline at once, not
// a wait for ever, and a reader that goes away fails the write rather than ending the program.
TEST_F(PrinterTest, APipeWithoutAReaderIsOfflineAndAReaderGoneFailsTheWrite) {
    const std::string pipe = folder.file("spool");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Printer printer(pipe);
    EXPECT_FALSE(printer.ready());
    EXPECT_FALSE(printer.initialise());

    // Opening without blocking matters here: a plain open for reading would wait for a writer, and
    // the writer is this same thread.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(printer.ready());
    ASSERT_TRUE(printer.initialise());
    EXPECT_TRUE(printer.write("IN;", 3));
    char taken[4] = {};
    // Three bytes go into a zeroed array of four, so the text is still terminated for the
    // comparison below.
    EXPECT_EQ(::read(reader, taken, 3), 3);
    EXPECT_STREQ(taken, "IN;");
    ::close(reader);
    EXPECT_FALSE(printer.write("PU;", 3));
    printer.close();
    // signal returns the handler it replaces, so this call reads the setting as well as writing
    // it. The printer may change how SIGPIPE is handled during a write, but the default must be
    // back afterwards.
    EXPECT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL) << "a broken pipe is left as it was";
}

// An unplugged printer's device is missing: offline, and no file is made in its place.
TEST_F(PrinterTest, AMissingDeviceIsOfflineAndNotMade) {
    const std::string device = "/dev/quib-test-printer";
    ASSERT_FALSE(std::filesystem::exists(device));
    Printer printer(device);
    EXPECT_FALSE(printer.ready());
    EXPECT_FALSE(printer.initialise());
    printer.close();
    // The answer is kept before the cleanup, so that a file made by mistake is removed from /dev
    // even when the test fails.
    const bool made = std::filesystem::exists(device);
    std::filesystem::remove(device);
    EXPECT_FALSE(made);
}

TEST_F(PrinterTest, WriteBeforeInitialiseFails) {
    Printer printer(path);
    EXPECT_FALSE(printer.write("x", 1));
    // A refused write must not create the file as a side effect either.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace quib::test
