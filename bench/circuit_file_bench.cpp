// Writing and reading the largest circuit file: 18 parts, 1000 points of four S, a full key log.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/arena.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/transmission_lines.h"
#include "tests/support/test_platform.h"

namespace {

// Builds one design, keeps it both as a ProgramState and as a file on disk, and times turning the
// state into text and reading the file back. Both benchmarks share that design, and the reading
// one loads over the same state that the writing one formats. The length of the text made at
// construction is the byte count behind both throughput figures.
constexpr int points = 1000;

// The largest design a file holds: 18 parts, four S-parameters over 1000 points, 1999 keys.
struct LargeDesign {
    LargeDesign() : state(platform.platform) {
        quib::arena_init(state);
        quib::add_line_kinds(state.part_kinds);
        quib::allocate_sweep_results(state, points);
        char pattern[] = "/tmp/circuit-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            folder = pattern;
        }
        path = folder + "/large.qib";
        // The temporary stream closes at the end of the statement, so the settings are on disk
        // before read_circuit_file opens the path.
        std::ofstream(path, std::ios::binary)
            << "\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\n";
        quib::read_circuit_file(state, file, path, true);
        for (int k = 0; k < quib::parts_row_count; ++k) {
            state.parts[static_cast<std::size_t>(k)].text.assign(std::string{quib::parts_row_letters[k], ' '} +
                                                                 "tline 50\xEA " + std::to_string(10 + k) + "\xF8");
        }
        const char* fields[] = {"0", "-30", "0", "10", "Points 1000", "Smith radius 1.0", "S21", "S11", "S22", "S12"};
        for (int k = 0; k < quib::plot_field_count; ++k) {
            state.plot_fields[static_cast<std::size_t>(k)].text.assign(fields[k]);
        }
        state.sdata_present = true;
        state.sweep.start = 0.0;
        state.sweep.step = 0.01;
        state.sweep.last_index = points - 1;
        for (int field = 0; field < quib::s_field_count; ++field) {
            // The S-parameter rows come after the first six rows, so field 0 is row 6, S21, and
            // field 3 is row 9, S12.
            state.plot_fields[static_cast<std::size_t>(6 + field)].enabled = true;
            quib::SweepPoint* point = state.results.head(field);
            // Each field is a linked list walked in step with j, so it needs at least `points`
            // nodes. The values lie on a circle of radius 0.5, field f starting at f radians:
            // field 0 opens at re = 0.5, im = 0.
            for (int j = 0; j < points; ++j, point = point->next) {
                point->re = 0.5 * std::cos(j * 0.01 + field);
                point->im = 0.5 * std::sin(j * 0.01 + field);
                point->valid = true;
            }
        }
        // Slots run from 1 to the capacity, leaving slot 0 untouched; odd ones hold 205 and even
        // ones 't'.
        for (int k = 1; k <= quib::key_log_capacity; ++k) {
            state.key_log[static_cast<std::size_t>(k)] =
                quib::KeyLogEntry{static_cast<std::uint8_t>(k % 2 ? 205 : 't'), static_cast<std::int16_t>(k % 100)};
        }
        state.key_log_count = quib::key_log_capacity;
        text = quib::circuit_file_text(state);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    ~LargeDesign() {
        // rmdir removes only an empty folder, so the file goes first.
        std::remove(path.c_str());
        ::rmdir(folder.c_str());
    }

    quib::test::TestPlatform platform;
    quib::ProgramState state;
    quib::CircuitFile file;
    std::string folder;
    std::string path;
    std::string text;
};

// Built on the first call and destroyed at normal program exit, which is when the temporary folder
// goes.
LargeDesign& design() {
    static LargeDesign large;
    return large;
}

void write_large_file(benchmark::State& run) {
    LargeDesign& large = design();
    for (auto _ : run) {
        benchmark::DoNotOptimize(quib::circuit_file_text(large.state));
    }
    run.SetBytesProcessed(static_cast<long>(run.iterations() * large.text.size()));
    run.counters["file_bytes"] = static_cast<double>(large.text.size());
}
BENCHMARK(write_large_file)->Unit(benchmark::kMillisecond);

void read_large_file(benchmark::State& run) {
    LargeDesign& large = design();
    for (auto _ : run) {
        quib::read_circuit_file(large.state, large.file, large.path, false);
        benchmark::DoNotOptimize(large.state.key_log_count);
    }
    run.SetBytesProcessed(static_cast<long>(run.iterations() * large.text.size()));
}
BENCHMARK(read_large_file)->Unit(benchmark::kMillisecond);

}  // namespace
