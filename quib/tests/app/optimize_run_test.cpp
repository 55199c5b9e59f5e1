// `quib --optimize` run as a program: known answers, the written design, refusals, Ctrl+C.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/test_designs.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

const std::string program = QUIB_PROGRAM;

// The numbers of parts row `row` (0 for a) of a circuit file's text, as written.
std::vector<double> row_numbers(const std::string& file_text, int row) {
    const std::vector<std::string> lines = lines_of(file_text);
    std::size_t parts = 0;
    while (parts < lines.size() && lines[parts].rfind("\\p", 0) != 0) {
        ++parts;
    }
    std::vector<double> numbers;
    if (parts + 1 + static_cast<std::size_t>(row) >= lines.size()) {
        return numbers;
    }
    const std::string text = lines[parts + 1 + static_cast<std::size_t>(row)];
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stod(it->str()));
    }
    return numbers;
}

// |Sij| in dB of every line of an --analyze CSV with one parameter.
std::vector<double> levels_db(const std::string& csv) {
    std::vector<double> levels;
    for (const std::string& line : lines_of(csv)) {
        double f = 0.0;
        double re = 0.0;
        double im = 0.0;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf", &f, &re, &im) == 3) {
            levels.push_back(20.0 * std::log10(std::hypot(re, im)));
        }
    }
    return levels;
}

// The cell of the table line that starts with `label`: column 0 before, 1 after (cells are
// parted by two blanks or more).
std::string table_cell(const std::string& table, const std::string& label, int column) {
    for (const std::string& line : lines_of(table)) {
        if (line.rfind(label + "  ", 0) == 0) {
            const std::string rest = line.substr(label.size());
            const std::regex gap("  +");
            std::vector<std::string> cells;
            for (auto it = std::sregex_token_iterator(rest.begin(), rest.end(), gap, -1);
                 it != std::sregex_token_iterator(); ++it) {
                if (!it->str().empty()) {
                    cells.push_back(it->str());
                }
            }
            return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : "";
        }
    }
    return {};
}

class OptimizeRun : public ::testing::Test {
protected:
    ProgramRun run(std::vector<std::string> arguments) const {
        RunOptions options;
        options.working_folder = folder.file("");
        options.without_display = true;
        arguments.insert(arguments.begin(), "--optimize");
        return run_program(program, arguments, options);
    }
    ProgramRun analyse(const std::vector<std::string>& arguments) const {
        RunOptions options;
        options.working_folder = folder.file("");
        options.without_display = true;
        return run_program(program, arguments, options);
    }
    std::string copy_design(const std::string& name) const {
        std::ofstream(folder.file(name), std::ios::binary) << file_text(design(name));
        return folder.file(name);
    }

    TempFolder folder;
};

// Goals that cannot be met exactly, so the optimum is one point; the answers come from the
// textbooks, not from this program: the quarter-wave transformer's √(50·100) Ω; the L-match
// of 10 + j20 Ω at 1 GHz, series C = 1/(ω·40 Ω) and shunt L = 1/(ω·0.04 S) (both 3.9789 nH or
// pF); the open stub's notch where it is a quarter wave, 90°·2/2.5 = 72° at fd = 2 GHz.
TEST_F(OptimizeRun, FindsTheKnownAnswers) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> arguments;
        int row;
        int position;  // from 1
        double expected;
        double tolerance;
    };
    const double l_match = 1.0 / (2.0 * M_PI * 1e9 * 40.0) * 1e12;
    const Case cases[] = {
        {"quarter-wave transformer, a1",
         "optimize_quarter_wave.qib",
         {"--vary", "a1=20:120", "--goal", "S11<-200dB@fd"},
         0,
         1,
         std::sqrt(50.0 * 100.0),
         0.05},
        {"L-match, shunt L",
         "optimize_l_match.qib",
         {"--vary", "a1=1:10nH", "--vary", "b1=1:10pF", "--goal", "S11<-200dB@1"},
         0,
         1,
         l_match,
         0.005 * l_match},
        {"L-match, series C",
         "optimize_l_match.qib",
         {"--vary", "a1=1:10nH", "--vary", "b1=1:10pF", "--goal", "S11<-200dB@1"},
         1,
         1,
         l_match,
         0.005 * l_match},
        {"stub notch moved to 2.5 GHz",
         "stub_filter.qib",
         {"--vary", "b2=30:150", "--goal", "S21<-300dB@2.5"},
         1,
         2,
         72.0,
         0.01},
        {"global method, quarter wave",
         "optimize_quarter_wave.qib",
         {"--vary", "a1=20:120", "--goal", "S11<-200dB@fd", "--method", "global", "--jobs", "2"},
         0,
         1,
         std::sqrt(50.0 * 100.0),
         0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{copy_design(c.file), "--out", "tuned.qib"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun result = run(arguments);
        // Goals of -200 dB and below are missed by a little, which says so.
        EXPECT_TRUE(result.exit_code == 8 || result.exit_code == 0) << result.standard_error;
        const std::vector<double> numbers = row_numbers(file_text(folder.file("tuned.qib")), c.row);
        ASSERT_GE(numbers.size(), static_cast<std::size_t>(c.position)) << result.standard_output;
        EXPECT_NEAR(numbers[static_cast<std::size_t>(c.position - 1)], c.expected, c.tolerance);
    }
}

// The two-section transformer 50 → 200 Ω below −25 dB over 40 % about fd, checked by
// --analyze of the written design at many more points than the goal sweep had.
TEST_F(OptimizeRun, TwoSectionTransformerHoldsItsBand) {
    const ProgramRun result = run({copy_design("optimize_two_section.qib"), "--vary", "a1=30:250", "--vary",
                                   "b1=30:250", "--goal", "S11<-25dB@1.6:2.4"});
    ASSERT_EQ(result.exit_code, 0) << result.standard_error << result.standard_output;
    const ProgramRun check = analyse({"--analyze", "optimize_two_section-opt.qib", "--fl", "1.6", "--fu", "2.4",
                                      "--points", "401", "--params", "S11"});
    ASSERT_EQ(check.exit_code, 0) << check.standard_error;
    const std::vector<double> levels = levels_db(check.standard_output);
    ASSERT_EQ(levels.size(), 401u);
    for (const double level : levels) {
        EXPECT_LT(level, -25.0);
    }
    // The design was not written over: the input is as it was.
    EXPECT_EQ(file_text(folder.file("optimize_two_section.qib")), file_text(design("optimize_two_section.qib")));
}

// Numbers tied to one value move as one: both sections of the transformer get the same
// impedance, the best one line of twice the length can give (between 50 and 200 ohms).
TEST_F(OptimizeRun, TiedNumbersMoveAsOne) {
    const ProgramRun result = run({copy_design("optimize_two_section.qib"), "--out", "tied.qib", "--vary",
                                   "a1,b1=30:250", "--goal", "S11<-25dB@1.6:2.4"});
    ASSERT_EQ(result.exit_code, 8) << result.standard_error;
    const std::string text = file_text(folder.file("tied.qib"));
    const std::vector<double> first = row_numbers(text, 0);
    const std::vector<double> second = row_numbers(text, 1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0], second[0]);
    EXPECT_GT(first[0], 50.0);
    EXPECT_LT(first[0], 200.0);
    EXPECT_EQ(second[1], 90.0);
}

// A start the program refuses (a line of 900° on a 100 mm board) is no end: the search
// leaves it for designs the program takes, and the one written is analysed.
TEST_F(OptimizeRun, InfeasibleStartMovesBackIntoTheFeasibleRegion) {
    const std::string start = copy_design("optimize_long_line.qib");
    ASSERT_EQ(analyse({"--analyze", start}).exit_code, 6);
    const ProgramRun result =
        run({start, "--out", "tuned.qib", "--vary", "a1=20:120", "--vary", "a2=10:1000", "--goal", "S11<-200dB@fd"});
    EXPECT_TRUE(result.exit_code == 8 || result.exit_code == 0) << result.standard_error;
    EXPECT_NE(result.standard_error.find("the design as read is refused (tline is longer than board size"),
              std::string::npos)
        << result.standard_error;
    EXPECT_EQ(table_cell(result.standard_output, "S11<-200dB@fd", 0), "refused") << result.standard_output;
    EXPECT_EQ(analyse({"--analyze", "tuned.qib"}).exit_code, 0);
    const std::vector<double> numbers = row_numbers(file_text(folder.file("tuned.qib")), 0);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NEAR(numbers[0], std::sqrt(5000.0), 0.05);
    EXPECT_NEAR(numbers[1], 90.0, 0.05);
}

// The error reported is the written design's: optimising the written file again without a
// step reports it as its start.
TEST_F(OptimizeRun, ReportsTheErrorOfTheDesignAsWritten) {
    const std::vector<std::string> goals{"--vary", "a1=1:10nH",          "--vary",   "b1=1:10pF",
                                         "--goal", "S11<-200dB@0.8:1.2", "--points", "7"};
    std::vector<std::string> first{copy_design("optimize_l_match.qib"), "--out", "tuned.qib"};
    first.insert(first.end(), goals.begin(), goals.end());
    const ProgramRun tuned = run(first);
    ASSERT_EQ(tuned.exit_code, 8) << tuned.standard_error;
    std::vector<std::string> again{"tuned.qib", "--out", "again.qib", "--evaluations", "1"};
    again.insert(again.end(), goals.begin(), goals.end());
    const ProgramRun check = run(again);
    ASSERT_EQ(check.exit_code, 8) << check.standard_error;
    EXPECT_EQ(table_cell(check.standard_output, "error", 0), table_cell(tuned.standard_output, "error", 1));
    EXPECT_FALSE(table_cell(tuned.standard_output, "error", 1).empty()) << tuned.standard_output;
    // The file's own sweep is stored with it, so the plot window shows the tuned curves.
    EXPECT_NE(file_text(folder.file("tuned.qib")).find("\\s{"), std::string::npos);
}

// The same inputs give the same design; the global method's threads do not change it.
TEST_F(OptimizeRun, SameInputsGiveTheSameDesignForAnyNumberOfJobs) {
    const std::string start = copy_design("optimize_two_section.qib");
    std::string first_table;
    for (const char* jobs : {"1", "3", "1"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun result =
            run({start, "--out", std::string("jobs") + jobs + ".qib", "--method", "global", "--jobs", jobs, "--vary",
                 "a1=30:250", "--vary", "b1=30:250", "--goal", "S11<-40dB@1.5:2.5", "--evaluations", "600"});
        ASSERT_EQ(result.exit_code, 8) << result.standard_error;
        // Everything but the time taken.
        const std::string table =
            std::regex_replace(result.standard_output, std::regex("[0-9.]+ s; written to .*"), "");
        if (first_table.empty()) {
            first_table = table;
        }
        EXPECT_EQ(table, first_table);
        EXPECT_EQ(file_text(folder.file(std::string("jobs") + jobs + ".qib")), file_text(folder.file("jobs1.qib")));
    }
}

// --seconds ends a search whose every evaluation is a long sweep: without it this one runs
// some 150 of them, with it a few; the design found by then is written.
TEST_F(OptimizeRun, SecondsLimitTheSearch) {
    const ProgramRun result =
        run({copy_design("optimize_two_section.qib"), "--out", "tuned.qib", "--vary", "a1=30:250", "--vary",
             "b1=30:250", "--goal", "S11<-200dB@1:3", "--points", "500000", "--seconds", "0.2"});
    ASSERT_EQ(result.exit_code, 8) << result.standard_error;
    const std::string evaluations =
        std::regex_replace(result.standard_output, std::regex("[^]*\\n([0-9]+) evaluations[^]*"), "$1");
    EXPECT_LT(std::stoi(evaluations), 20) << result.standard_output;
    EXPECT_EQ(analyse({"--analyze", "tuned.qib", "--points", "3"}).exit_code, 0);
}

// Without --goal and --vary they come from the design's goals file, in the command line's words.
TEST_F(OptimizeRun, ReadsTheGoalsFileWhenNoneAreGiven) {
    const std::string start = copy_design("optimize_quarter_wave.qib");
    std::ofstream(folder.file("optimize_quarter_wave.goals"))
        << "# quarter wave\n--vary a1=20:120\n\ngoal 'S11<-200dB@fd'\n";
    const ProgramRun result = run({start});
    EXPECT_EQ(result.exit_code, 8) << result.standard_error;
    const std::vector<double> numbers = row_numbers(file_text(folder.file("optimize_quarter_wave-opt.qib")), 0);
    ASSERT_FALSE(numbers.empty());
    EXPECT_NEAR(numbers[0], std::sqrt(5000.0), 0.05);
}

TEST_F(OptimizeRun, RefusalsSayWhyAndWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // after the design
        int exit_code;
        std::string stderr_line;  // the last line
    };
    const std::string start = copy_design("optimize_quarter_wave.qib");
    std::ofstream(folder.file("bad.goals")) << "vary a1=20:120\ngoal S11<-20\n";
    const Case cases[] = {
        {"an empty row",
         {"--vary", "d1=1:2", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary d1=1:2: d1: row d holds no part"},
        {"a number the row lacks",
         {"--vary", "a3=1:2", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary a3=1:2: a3: row a holds fewer than 3 numbers"},
        {"a row letter beyond r",
         {"--vary", "s1=1:2", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary names a number by its row letter a to r and its place in the row (a1 is the first number "
         "of row a), not 's1'"},
        {"reversed bounds",
         {"--vary", "a1=120:20", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary 'a1=120:20': the lower bound must lie below the upper one"},
        {"empty bounds",
         {"--vary", "a1=50:50", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary 'a1=50:50': the lower bound must lie below the upper one"},
        {"bounds in another unit",
         {"--vary", "a1=1nH:90nH", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary a1=1nH:90nH: a1 is written in \xCE\xA9, its bounds in nH"},
        {"bounds in the row's unit",
         {"--vary", "a1=60\xCE\xA9:120\xCE\xA9", "--goal", "S11<-20dB@fd"},
         2,
         "quib: --vary a1=60\xCE\xA9:120\xCE\xA9: a1 starts at 50, outside its bounds"},
        {"a goal that cannot be read",
         {"--vary", "a1=20:120", "--goal", "S11<-20@fd"},
         2,
         "quib: --goal 'S11<-20@fd': the level is a number of dB (a goal reads such as S21>-0.5dB@1:2, "
         "S11<-20dB@fd or S31=-3dB\xC2\xB1"
         "0.5@1.8:2.2,w=2)"},
        {"a goal on a connector not joined",
         {"--vary", "a1=20:120", "--goal", "S21>-1dB@fd"},
         6,
         "quib: --goal S21>-1dB@fd names connector 2, which is not joined to the circuit"},
        {"a goal beyond the sweep",
         {"--vary", "a1=20:120", "--goal", "S11<-1dB@5:6"},
         2,
         "quib: --goal S11<-1dB@5:6 holds no point of the sweep (1 to 3, 21 points): see --fl, --fu and --points"},
        {"goals without a value to vary",
         {"--goal", "S11<-20dB@fd"},
         2,
         "quib: no value to vary given (--vary, or a vary line in the goals file)"},
        {"neither, and no goals file",
         {},
         2,
         "quib: no --goal and --vary given, and no goals file " + folder.file("optimize_quarter_wave.goals") +
             " to read them from"},
        {"the output over the design",
         {"--vary", "a1=20:120", "--goal", "S11<-20dB@fd", "--out", start},
         2,
         "quib: --out names the design itself; the optimised design is written beside it, never over it"},
        {"an output that cannot be written",
         {"--vary", "a1=20:120", "--goal", "S11<-20dB@fd", "--out", "no/t.qib"},
         7,
         "quib: cannot write no/t.qib"},
        {"an option of --analyze",
         {"--vary", "a1=20:120", "--goal", "S11<-20dB@fd", "--all"},
         2,
         "quib: option --all needs --analyze FILE"},
    };
    const std::vector<std::string> inputs = folder.listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{start};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.standard_error;
        const std::vector<std::string> lines = lines_of(result.standard_error);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.stderr_line);
        EXPECT_EQ(result.standard_output, "");
        EXPECT_EQ(folder.listing(), inputs);
    }
    const ProgramRun missing = run({folder.file("none.qib"), "--vary", "a1=1:2", "--goal", "S11<-1dB@1"});
    EXPECT_EQ(missing.exit_code, 5);
    const std::string goals_design = folder.file("bad.qib");
    std::ofstream(goals_design, std::ios::binary) << file_text(start);
    const ProgramRun bad_goals = run({goals_design});
    EXPECT_EQ(bad_goals.exit_code, 2);
    EXPECT_EQ(lines_of(bad_goals.standard_error),
              std::vector<std::string>{"quib: " + folder.file("bad.goals") +
                                       ", line 2: --goal 'S11<-20': the level is a number of dB"});
}

// In the plot window o tunes the design to its goals file and shows the best design; h halts
// the search as it halts a sweep, keeping the best found so far (here the start).
TEST_F(OptimizeRun, PlotWindowKeyTunesTheDesignToItsGoalsFile) {
    const std::string start = copy_design("stub_filter.qib");
    std::ofstream(folder.file("stub_filter.goals"))
        << "vary b2=30:150\nvary c2=30:150\ngoal S21<-25dB@2.45:2.55\ngoal S21>-3dB@1.2:1.5\n";
    struct Case {
        const char* keys;
        bool tuned;
    };
    for (const Case& c : {Case{"F2 o", true}, Case{"F2 o ahead:h", false}}) {
        SCOPED_TRACE(c.keys);
        std::ofstream(folder.file("keys.txt")) << c.keys << " Ctrl+S \"tuned.qib\" Enter Esc Esc\n";
        const ProgramRun window = analyse({"--headless", "--keys", folder.file("keys.txt"), start});
        ASSERT_EQ(window.exit_code, 0) << window.standard_error;
        const std::vector<double> stub = row_numbers(file_text(folder.file("tuned.qib")), 1);
        ASSERT_EQ(stub.size(), 2u);
        if (!c.tuned) {
            EXPECT_EQ(stub[1], 90.0);
            continue;
        }
        EXPECT_NE(stub[1], 90.0);
        for (const auto& [range, below] : {std::pair{std::vector<std::string>{"2.45", "2.55"}, true},
                                           std::pair{std::vector<std::string>{"1.2", "1.5"}, false}}) {
            const ProgramRun check = analyse(
                {"--analyze", "tuned.qib", "--fl", range[0], "--fu", range[1], "--points", "21", "--params", "S21"});
            ASSERT_EQ(check.exit_code, 0) << check.standard_error;
            for (const double level : levels_db(check.standard_output)) {
                EXPECT_TRUE(below ? level < -25.0 + 1e-9 : level > -3.0 - 1e-9) << level;
            }
        }
    }
}

// Ctrl+C stops the search, and the best design found so far is written.
TEST_F(OptimizeRun, InterruptWritesTheBestDesignSoFar) {
    const std::string start = copy_design("optimize_two_section.qib");
    int error_pipe[2];
    ASSERT_EQ(::pipe(error_pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(error_pipe[1], STDERR_FILENO);
        ::close(error_pipe[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        if (::chdir(folder.file("").c_str()) != 0) {
            ::_exit(99);
        }
        // Long sweeps, so that the search is still on when the first progress line comes.
        const char* arguments[] = {program.c_str(),  "--optimize", start.c_str(), "--out",      "tuned.qib",
                                   "--vary",         "a1=30:250",  "--vary",      "b1=30:250",  "--goal",
                                   "S11<-200dB@1:3", "--points",   "200000",      "--progress", nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(arguments));
        ::_exit(98);
    }
    ::close(error_pipe[1]);
    std::string error_text;
    char buffer[256];
    bool interrupted = false;
    for (ssize_t n; (n = ::read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
        error_text.append(buffer, static_cast<std::size_t>(n));
        if (!interrupted && error_text.find("evaluations, best error") != std::string::npos) {
            ::kill(child, SIGINT);
            interrupted = true;
        }
    }
    ::close(error_pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(interrupted) << error_text;
    ASSERT_TRUE(WIFEXITED(status)) << error_text;
    EXPECT_EQ(WEXITSTATUS(status), 8) << error_text;
    EXPECT_NE(error_text.find("quib: stopped by Ctrl+C: the best design found so far is written"), std::string::npos);
    EXPECT_EQ(analyse({"--analyze", "tuned.qib", "--points", "3"}).exit_code, 0);
}

}  // namespace
}  // namespace quib::test
