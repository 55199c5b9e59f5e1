// `quib --analyze` run as a program: refusals, device files, output as it comes, formats.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/test_designs.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Starts the built program with --analyze and checks what a caller sees: exit code, the lines on
// standard error, standard output and the files left in the folder. Each test writes its inputs
// into a temporary folder, mostly as copies of a known design with one line changed, and runs the
// program with that folder as its working folder. Where a test checks that nothing was left
// behind, it lists the folder after writing the inputs and compares the listing after the run, so
// inputs must not be added in between. Tables of cases carry a text for SCOPED_TRACE, which names
// the failing row.
const std::string program = QUIB_PROGRAM;

// A circuit file of the tests with one line of it replaced.
std::string edited(const std::string& name, const std::string& line, const std::string& replacement) {
    std::string text = file_text(design(name));
    // Only the first occurrence is replaced, so the line given must be long enough to be found
    // first at the place meant.
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    // When the line is missing the test has already been marked as failed, and the text goes back
    // unchanged. Passing npos to replace would throw instead.
    return at == std::string::npos ? text : text.replace(at, line.size(), replacement);
}

class AnalyzeRun : public ::testing::Test {
protected:
    // Takes the arguments as typed on the command line. Relative names such as out.csv and amp.s2p
    // refer to the test's folder, because that is where the program runs.
    ProgramRun analyse(std::vector<std::string> arguments) const {
        RunOptions options;
        options.working_folder = folder.file("");
        options.without_display = true;
        return run_program(program, arguments, options);
    }
    std::string write_design(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends exactly as given, \r\n in designs and \n in device
        // files. The stream is closed at the end of the statement, so the file is complete before
        // a run reads it; a file of the same name is overwritten.
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    TempFolder folder;
};

TEST_F(AnalyzeRun, RefusalsSayWhyInTheProgramsWordsAndLeaveNoOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // the output goes to out.* in the folder
        int exit_code;
        std::vector<std::string> stderr_lines;  // all of them, in order
    };
    // A negative impedance in the board lines. This one ends in the fatal error with exit code 3,
    // unlike the refusals of the analysis, which give 6.
    const std::string bad_board =
        write_design("bad_board.qib", edited("stub_filter.qib", "zd   50.000", "zd   -5.000"));
    const std::string bad_part =
        write_design("bad_part.qib", edited("stub_filter.qib", "tline 35O 90D", "tline 35X 90D"));
    // Keeps the text before the first \c, where the circuit section starts, so the file still has
    // its board and parts but no layout to replay.
    const std::string no_layout =
        write_design("no_layout.qib",
                     file_text(design("stub_filter.qib")).substr(0, file_text(design("stub_filter.qib")).find("\\c")));
    const std::string stub = file_text(design("stub_filter.qib"));
    const std::string parts_marker = "\\p{arts window}";
    // The insertion works on a copy of stub, because the unchanged text is needed again for the
    // files below. The unknown section goes right before the parts section, so that a valid
    // section follows it.
    const std::string improper =
        write_design("improper.qib", std::string(stub).insert(stub.find(parts_marker), "\\x{tra}\r\n"));
    // The part's text grows from 13 to 25 characters, beyond the 20 that the expected message
    // names.
    const std::string long_part =
        write_design("long_part.qib", edited("stub_filter.qib", "tline 50O 90D\r\n", "tline 50O 90D ! (abcdefg)\r\n"));
    // The section's first row, 1 1 0, is well formed. The second has the word "one" where a number
    // belongs, so the refusal must come from that row and not from the section as such.
    const std::string bad_s_line = write_design(
        "bad_s_line.qib",
        std::string(stub).insert(stub.find("\\c{ircuit}"), "\\s{parameters}\r\n   f   S21\r\n1 1 0\r\n2 one 0\r\n"));
    std::string long_log_text = stub;
    // With the stub filter's own keys, more than the 1999 the key log keeps.
    for (int k = 0; k < 1999; ++k) {
        long_log_text += "  97   1  a\r\n";
    }
    const std::string long_log = write_design("long_log.qib", long_log_text);
    // 1e-160 is positive and fits a double, so it is not refused as a bad board value like the
    // -5.000 above. The failure shows only in the results, which is why this case expects exit
    // code 6 and not 3.
    const std::string tiny_zd = write_design("tiny_zd.qib", edited("stub_filter.qib", "zd   50.000", "zd   1e-160"));
    const std::string notes = write_design("notes.txt", "some notes\r\non a filter\r\n");
    // The exit codes in this table follow the stage that refuses: 2 for the command line, 5 for a
    // file that cannot be found or read as written, 3 for the fatal board value and 6 for a
    // circuit or sweep that cannot be analyzed. The two point counts show the difference: 1000001
    // is over the option's own limit and gives 2, while 0 passes the option and is refused by the
    // analysis with 6.
    const Case cases[] = {
        {"a file without a section line",
         {"--analyze", notes, "--out", "out.csv"},
         5,
         {"Improper", "Quib file", "quib: the file was not read: no line starts a section: it is not a circuit file"}},
        {"an unknown section",
         {"--analyze", improper, "--out", "out.csv"},
         5,
         {"Improper", "Quib file", "quib: the file was not read as written: a section marker that no section has"}},
        {"a part longer than its row",
         {"--analyze", long_part, "--out", "out.csv"},
         5,
         {"Part a is longer", "than 20 characters",
          "quib: the file was not read as written: part a is longer than a row holds"}},
        {"an S-parameter line that cannot be read",
         {"--analyze", bad_s_line, "--out", "out.csv"},
         5,
         {"Improper", "Quib file", "quib: the file was not read as written: an S-parameter line cannot be read"}},
        {"a key log longer than the log keeps",
         {"--analyze", long_log, "--out", "out.csv"},
         5,
         {"Circuit is too", "complex for", "redraw",
          "quib: the file was not read as written: the circuit holds more keys than the log keeps (1999)"}},
        {"a normalising impedance that underflows the models",
         {"--analyze", tiny_zd, "--out", "out.csv"},
         6,
         {"Result not finite", "check board values"}},
        {"missing file",
         {"--analyze", folder.file("nowhere.qib"), "--out", "out.csv"},
         5,
         {"File not found", folder.file("nowhere.qib")}},
        {"missing file, .qib added",
         {"--analyze", folder.file("nowhere"), "--out", "out.csv"},
         5,
         {"File not found", folder.file("nowhere.qib")}},
        {"layout no longer replays",
         {"--analyze", design("changed_ring.qib"), "--out", "out.csv"},
         6,
         {"Circuit changed", "Edit part or", "erase circuit"}},
        {"field names an unjoined connector",
         {"--analyze", design("half_joined.qib"), "--out", "out.csv"},
         6,
         {"quib: S21 names connector 2, which is not joined to the circuit"}},
        {"field names a connector the board lacks",
         {"--analyze", design("half_joined.qib"), "--params", "S11,S31", "--out", "out.csv"},
         6,
         {"quib: S31 names connector 3, but the board has 2"}},
        {"no field can be swept",
         {"--analyze", design("half_joined.qib"), "--params", "S21", "--out", "out.csv"},
         6,
         {"No pair of Sij", "correspond to", "connected ports"}},
        {"Touchstone with an unjoined connector",
         {"--analyze", design("half_joined.qib"), "--out", "out.s2p"},
         6,
         {"quib: Touchstone output needs every board connector joined; connector 2 is not"}},
        {"Touchstone of a swept quantity",
         {"--analyze", design("swept_impedance.qib"), "--out", "out.s2p"},
         6,
         {"quib: part a sweeps a quantity, not the frequency: Touchstone holds frequency data only (use --format csv)"}},
        {"Touchstone of the wrong port count",
         {"--analyze", design("branch_coupler.qib"), "--out", "out.s2p"},
         6,
         {"quib: the board has 4 connectors, so its Touchstone file is .s4p, not .s2p"}},
        {"no points",
         {"--analyze", design("stub_filter.qib"), "--points", "0", "--out", "out.csv"},
         6,
         {"Invalid number", "of points"}},
        {"too many points",
         {"--analyze", design("stub_filter.qib"), "--points", "1000001", "--out", "out.csv"},
         2,
         {"quib: --points takes at most 1000000 points, not '1000001'"}},
        {"limits the wrong way round",
         {"--analyze", design("stub_filter.qib"), "--fl", "3", "--fu", "1", "--out", "out.csv"},
         6,
         {"Plot must have", "x_max > x_min"}},
        {"negative frequency",
         {"--analyze", design("stub_filter.qib"), "--fl", "-1", "--out", "out.csv"},
         6,
         {"Must have", "frequency >= 0"}},
        {"a part refused",
         {"--analyze", bad_part, "--out", "out.csv"},
         6,
         {"Invalid tline", "impedance unit", "Use y, z, S or Ω", "quib: part b cannot be used"}},
        {"no layout", {"--analyze", no_layout, "--out", "out.csv"}, 6, {"No circuit", "to analyze"}},
        {"bad board",
         {"--analyze", bad_board, "--out", "out.csv"},
         3,
         {"FATAL ERROR:", "Bad or invalid", "zd in .qib file"}},
        {"bad format",
         {"--analyze", design("stub_filter.qib"), "--format", "xml", "--out", "out.csv"},
         2,
         {"quib: --format is csv or touchstone, not 'xml'"}},
        {"bad points",
         {"--analyze", design("stub_filter.qib"), "--points", "2x", "--out", "out.csv"},
         2,
         {"quib: --points takes a whole number such as 201, not '2x'"}},
        {"bad limit",
         {"--analyze", design("stub_filter.qib"), "--fu", "1e9", "--out", "out.csv"},
         2,
         {"quib: --fu takes a number such as 0.5 (digits, a minus sign and a point), not '1e9'"}},
        {"bad parameter",
         {"--analyze", design("stub_filter.qib"), "--params", "S21,S5", "--out", "out.csv"},
         2,
         {"quib: --params takes names such as S21,S11 (S and two connectors 1 to 4), not 'S5'"}},
        {"five parameters",
         {"--analyze", design("stub_filter.qib"), "--params", "S11,S21,S12,S22,S11", "--out", "out.csv"},
         2,
         {"quib: --params takes at most four S-parameters, as the plot window does"}},
        {"parameters for Touchstone",
         {"--analyze", design("stub_filter.qib"), "--params", "S21", "--out", "out.s2p"},
         2,
         {"quib: --params does not apply to Touchstone output, which holds every Sij"}},
        {"two files",
         {"--analyze", design("stub_filter.qib"), "other.qib", "--out", "out.csv"},
         2,
         {"quib: --analyze takes one FILE; 'other.qib' is one too many"}},
        {"interactive option",
         {"--analyze", design("stub_filter.qib"), "--headless", "--out", "out.csv"},
         2,
         {"quib: option --headless is not used with --analyze"}},
        {"analysis option alone",
         {"--out", "out.csv"},
         2,
         {"quib: option --out needs --analyze FILE, --optimize FILE or --artwork gerber"}},
    };
    // Taken once all input files are written. Every case must leave exactly this listing, so an
    // out.csv, or a partial file under another name, fails the comparison.
    const std::vector<std::string> inputs = folder.listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = analyse(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.standard_error;
        // The whole list is compared, so an extra line, a missing one or a changed order fails as
        // well. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(lines_of(run.standard_error), c.stderr_lines);
        EXPECT_EQ(run.standard_output, "");
        EXPECT_EQ(folder.listing(), inputs);
    }
}

// Device rows name their files in the current folder; what the device reader refuses, and a
// sweep beyond the data, stop the analysis with the program's messages.
TEST_F(AnalyzeRun, DeviceFilesAreReadFromTheCurrentFolder) {
    // The design is copied into the working folder and later opened by its bare name, next to the
    // device files that its parts name.
    write_design("device_cascade.qib", file_text(design("device_cascade.qib")));
    // A Touchstone file in MHz with magnitude and angle pairs, normalised to 75 ohms. Each row
    // holds a frequency and four pairs, nine numbers in all. The data end at 4000 MHz, which is 4
    // GHz, so a sweep up to 4.5 runs past them.
    const std::string amp = "# MHz S MA R 75\n800 0.2 10 0.9 -40 0.1 5 0.3 20\n4000 0.3 30 0.7 -160 0.1 20 0.4 60\n";
    struct Case {
        const char* what;
        std::string amp_file;  // none written when empty
        std::vector<std::string> options;
        int exit_code;
        std::vector<std::string> stderr_lines;
    };
    const Case cases[] = {
        {"missing device file", "", {}, 6, {"File not found", "amp.s2p", "quib: part b cannot be used"}},
        {"Z-parameters",
         "# MHz Z MA R 75\n",
         {},
         6,
         {"Only S-parameter", "Touchstone files", "can be read", "quib: part b cannot be used"}},
        // The message lines of the window, and on standard error the line of the file too.
        {"a number missing",
         "# MHz S MA R 75\n800 0.2 10 0.9 -40 0.1 5 0.3 20\n2000 0.25 20 0.8 -90 0.1 12 0.35\n"
         "4000 0.3 30 0.7 -160 0.1 20 0.4 60\n",
         {},
         6,
         {"Extra or missing", "number in", "device file", "quib: part b cannot be used: line 3 of its device file"}},
        {"sweep beyond the data", amp, {"--fu", "4.5"}, 6, {"Frequency out of", "range given", "in device file"}},
        {"sweep within the data", amp, {}, 0, {}},
        // Segmented measurements repeat the frequency at the edge; the data go on after it.
        {"repeated frequency",
         "# MHz S MA R 75\n800 0.2 10 0.9 -40 0.1 5 0.3 20\n2000 0.25 20 0.8 -90 0.1 12 0.35 40\n"
         "2000 0.25 20 0.8 -90 0.1 12 0.35 40\n4000 0.3 30 0.7 -160 0.1 20 0.4 60\n",
         {},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so that an empty amp_file really means no file
        // whatever the order of the cases. The result is not looked at, since there may be nothing
        // to remove.
        std::remove(folder.file("amp.s2p").c_str());
        if (!c.amp_file.empty()) {
            write_design("amp.s2p", c.amp_file);
        }
        // Present in every case, so that amp.s2p is the only device file that changes between
        // them.
        write_design("gain.dev", "f s21\n0.5 0.9 0\n5 0.6 -90\n");
        std::vector<std::string> arguments{"--analyze", "device_cascade.qib", "--out", "out.csv"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = analyse(arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.standard_error;
        EXPECT_EQ(lines_of(run.standard_error), c.stderr_lines);
        // A successful case leaves its output; it is removed so that each case starts without one.
        std::remove(folder.file("out.csv").c_str());
    }
}

// The points are written as they come: a sweep that stops at a point beyond the device data
// leaves no file (not even the one beside the target), and on standard output the points
// before it, with a non-zero exit. The interactive program's limit of points does not apply.
TEST_F(AnalyzeRun, PointsAreWrittenAsTheyComeAndAFailedSweepLeavesNoFile) {
    write_design("device_cascade.qib", file_text(design("device_cascade.qib")));
    write_design("amp.s2p", "# MHz S MA R 75\n800 0.2 10 0.9 -40 0.1 5 0.3 20\n4000 0.3 30 0.7 -160 0.1 20 0.4 60\n");
    write_design("gain.dev", "f s21\n0.5 0.9 0\n5 0.6 -90\n");
    const std::vector<std::string> inputs = folder.listing();
    // Has no --out, so the same arguments serve twice: with a file added below, and as they stand
    // for standard output.
    const std::vector<std::string> beyond{"--analyze", "device_cascade.qib", "--fu", "4.5", "--points", "3000"};

    std::vector<std::string> to_file = beyond;
    to_file.insert(to_file.end(), {"--out", "out.csv"});
    const ProgramRun failed_to_file = analyse(to_file);
    EXPECT_EQ(failed_to_file.exit_code, 6);
    // The sweep had computed points before it failed, yet neither out.csv nor a file beside it may
    // remain.
    EXPECT_EQ(folder.listing(), inputs);

    const ProgramRun failed_to_output = analyse(beyond);
    EXPECT_EQ(failed_to_output.exit_code, 6);
    const std::vector<std::string> lines = lines_of(failed_to_output.standard_output);
    // A full sweep would give 3001 lines, the header and 3000 points. Fewer show that it stopped
    // early, and more than 1000 that the points before the stop were written.
    ASSERT_GT(lines.size(), 1000u);
    ASSERT_LT(lines.size(), 3001u);
    EXPECT_EQ(lines[0], "f [GHz],Re S21,Im S21,Re S11,Im S11");
    // Every point computed before the sweep left the data is there, up to the last one.
    const auto frequency_of = [](const std::string& line) { return std::stod(line.substr(0, line.find(','))); };
    // The points are evenly spaced, and 3000 points have 2999 gaps between them. lines[1] is the
    // first point, as lines[0] is the header. A sweep starting at 1, for example, would have a
    // step of 3.5 / 2999, about 0.00117.
    const double step = (4.5 - frequency_of(lines[1])) / 2999;
    EXPECT_LE(frequency_of(lines.back()), 4.0);
    // Together with the line above this pins the stop to one point: the last one written is still
    // within the data, which end at 4 GHz, and the next would be outside. A point lost from an
    // unflushed buffer would fail here.
    EXPECT_GT(frequency_of(lines.back()) + step, 4.0);

    const ProgramRun many = analyse({"--analyze", "device_cascade.qib", "--points", "3000"});
    EXPECT_EQ(many.exit_code, 0) << many.standard_error;
    // Without --fu the sweep keeps the file's own upper limit and stays within the data, so all
    // 3000 points and the header come out.
    EXPECT_EQ(lines_of(many.standard_output).size(), 3001u);
    EXPECT_EQ(folder.listing(), inputs);
}

// More parameters than the plot window's four come from the same single sweep.
TEST_F(AnalyzeRun, CsvGoesToStandardOutputWithTheFilesFieldsOrTheOnesAskedFor) {
    struct Case {
        const char* file;
        std::vector<std::string> options;
        std::string header;
        std::string first_row_start;  // the x value and what follows it
        std::size_t rows;
    };
    // 0.10000000000000001 is 0.1 with 17 significant digits, enough to read back the same double.
    // The comma in each row start belongs to the test: "1," does not match 1.5 or 10. Names given
    // as s22,S12 come out in capitals and in the order asked for. With --all, half_joined.qib
    // gives S11 alone, since its connector 2 is not joined, while the four connectors of
    // branch_coupler.qib give 4 * 4 = 16 parameters.
    const Case cases[] = {
        {"stub_filter.qib", {}, "f [GHz],Re S21,Im S21,Re S11,Im S11", "0.10000000000000001,", 77},
        {"stub_filter.qib", {"--params", "s22,S12"}, "f [GHz],Re S22,Im S22,Re S12,Im S12", "0.10000000000000001,", 77},
        {"stub_filter.qib",
         {"--all"},
         "f [GHz],Re S11,Im S11,Re S12,Im S12,Re S21,Im S21,Re S22,Im S22",
         "0.10000000000000001,",
         77},
        {"stub_filter.qib",
         {"--fl", "1", "--fu", "3", "--points", "3"},
         "f [GHz],Re S21,Im S21,Re S11,Im S11",
         "1,",
         3},
        {"half_joined.qib", {"--all"}, "f [GHz],Re S11,Im S11", "1,", 5},
        {"branch_coupler.qib",
         {"--all"},
         "f [GHz],Re S11,Im S11,Re S12,Im S12,Re S13,Im S13,Re S14,Im S14,Re S21,Im S21,Re S22,Im S22,Re S23,Im S23,"
         "Re S24,Im S24,Re S31,Im S31,Re S32,Im S32,Re S33,Im S33,Re S34,Im S34,Re S41,Im S41,Re S42,Im S42,Re S43,"
         "Im S43,Re S44,Im S44",
         "1,",
         21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.header + " " + std::to_string(c.rows));
        std::vector<std::string> arguments{"--analyze", design(c.file)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = analyse(arguments);
        ASSERT_EQ(run.exit_code, 0) << run.standard_error;
        EXPECT_EQ(run.standard_error, "");
        const std::vector<std::string> lines = lines_of(run.standard_output);
        // One line more than the points, for the header. The test must stop on a mismatch, because
        // lines[0] and lines[1] are read next.
        ASSERT_EQ(lines.size(), c.rows + 1);
        EXPECT_EQ(lines[0], c.header);
        // rfind with position 0 can match only at the very start, so this tests how the line
        // begins.
        EXPECT_EQ(lines[1].rfind(c.first_row_start, 0), 0u) << lines[1];
        // A line has one column more than it has commas: the header for S21 and S11 has 4 commas
        // and 5 columns, the x value and two pairs.
        const std::size_t columns = std::count(c.header.begin(), c.header.end(), ',') + 1;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            // std::count gives a signed number and columns is unsigned; the cast makes both sides
            // of the comparison signed.
            EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), ',') + 1, static_cast<long>(columns)) << lines[k];
        }
    }
}

// A hand-edited board line may use tabs where the program writes blanks.
TEST_F(AnalyzeRun, TabsInBoardLinesReadAsBlanks) {
    // Tabs stand before the name, before the value and before the unit, so each place where the
    // line may have blanks is tried.
    const std::string tabs =
        write_design("tabs.qib", edited("stub_filter.qib", "zd   50.000  Ohms", "\tzd\t50.000\tOhms"));
    const ProgramRun with_blanks = analyse({"--analyze", design("stub_filter.qib")});
    const ProgramRun with_tabs = analyse({"--analyze", tabs});
    ASSERT_EQ(with_tabs.exit_code, 0) << with_tabs.standard_error;
    // Comparing the complete output shows that the value was read as the same 50 ohms and not
    // merely accepted.
    EXPECT_EQ(with_tabs.standard_output, with_blanks.standard_output);
}

// Keys that name no layout command would restart, leave or end the replay; a hand-edited or
// damaged log that holds them is replayed without them.
TEST_F(AnalyzeRun, KeysThatNameNoLayoutCommandArePassedOverInTheKeyLog) {
    // The first number in a row of the key log is the key's code: 97 is a, 5 is Ctrl+E and 27 is
    // Esc. The rows are written in the log's own form, so they are read as keys like the others.
    const struct {
        const char* what;
        const char* lines;  // put into the log after its first key
    } cases[] = {
        {"Ctrl+E, which would restart the replay for ever", "   5   0\r\n"},
        {"F2, F3 and F4, which would leave the layout window", " 188   0\r\n 189   0\r\n 190   0\r\n"},
        {"F1", " 187   0\r\n"},
        {"two Escs, which would end the program", "  27   0\r\n  27   0\r\n"},
        {"F5 and F10", " 191   0\r\n 196   0\r\n"},
        {"codes no command uses", "   0   0\r\n 255   0\r\n   7   0\r\n"},
    };
    // The output of the unchanged design is the measure for all cases: a key that is passed over
    // must leave no trace in the numbers.
    const ProgramRun clean = analyse({"--analyze", design("stub_filter.qib")});
    ASSERT_EQ(clean.exit_code, 0) << clean.standard_error;
    const std::string first_key = "  97   0  a\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = file_text(design("stub_filter.qib"));
        const std::size_t at = text.find(first_key);
        // Without this stop a missing row would go unnoticed: npos plus the 13 characters of
        // first_key wraps round to 12, and the keys would be put near the start of the file.
        ASSERT_NE(at, std::string::npos);
        // Placed after the first key, the extra rows meet a replay that has begun and still has
        // keys to come, so ending or restarting it would change the circuit.
        text.insert(at + first_key.size(), c.lines);
        const ProgramRun run = analyse({"--analyze", write_design("hostile.qib", text)});
        EXPECT_EQ(run.exit_code, 0) << run.standard_error;
        EXPECT_EQ(run.standard_output, clean.standard_output);
    }
}

// At fd the open quarter-wave stub shorts the line: nothing comes through.
TEST_F(AnalyzeRun, TheOpenStubStopsTheBandAtFd) {
    // Two points put the sweep exactly on its limits, so the first row is at 2 GHz, the fd of the
    // stub filter.
    const ProgramRun run =
        analyse({"--analyze", design("stub_filter.qib"), "--fl", "2", "--fu", "3", "--points", "2", "--params", "S21"});
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    const std::vector<std::string> lines = lines_of(run.standard_output);
    ASSERT_EQ(lines.size(), 3u);
    // With S21 alone a row is frequency, real part, imaginary part. The real part starts after the
    // first comma, where std::stod stops at the next one; the imaginary part starts after the
    // last.
    const double re = std::stod(lines[1].substr(lines[1].find(',') + 1));
    const double im = std::stod(lines[1].substr(lines[1].rfind(',') + 1));
    // The sum of the two absolute values is never less than the magnitude, so this bounds S21
    // itself. The margin of 1e-9 leaves room for rounding, as the computed value need not be
    // exactly 0.
    EXPECT_LT(std::abs(re) + std::abs(im), 1e-9) << lines[1];
}

TEST_F(AnalyzeRun, TouchstoneOptionLineNamesTheFilesUnitOrScalesToGigahertz) {
    struct Case {
        const char* fd_line;  // the board's design frequency
        const char* fl;       // the sweep in that unit
        const char* fu;
        const char* option_line;
        const char* last_frequency;
    };
    // A Touchstone option line can name Hz, kHz, MHz or GHz but not THz. The THz design is
    // therefore written in GHz with its frequencies times 1000: 0.003 THz becomes 3. The other
    // units stay, and so do their numbers.
    const Case cases[] = {
        {"fd    2.000 GHz", "1", "3", "# GHZ S RI R 50", "3"},
        {"fd  900.000 MHz", "1000", "1500", "# MHZ S RI R 50", "1500"},
        {"fd    0.002 THz", "0.001", "0.003", "# GHZ S RI R 50", "3"},
        {"fd    2.000 kHz", "1", "3", "# KHZ S RI R 50", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fd_line);
        const std::string file = write_design("unit.qib", edited("stub_filter.qib", "fd    2.000 GHz", c.fd_line));
        // No --format is given; the .s2p ending of the output name selects Touchstone.
        const ProgramRun run =
            analyse({"--analyze", file, "--fl", c.fl, "--fu", c.fu, "--points", "2", "--out", "unit.s2p"});
        ASSERT_EQ(run.exit_code, 0) << run.standard_error;
        const std::vector<std::string> lines = lines_of(file_text(folder.file("unit.s2p")));
        // One line before the option line, the option line itself and the two points.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], c.option_line);
        EXPECT_EQ(lines[3].substr(0, lines[3].find(' ')), c.last_frequency);
        // Eight blanks separate nine numbers: the frequency and the real and imaginary parts of
        // the four parameters of a two-port.
        EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), ' '), 8) << lines[3];
    }
}

TEST_F(AnalyzeRun, AnOutputThatCannotBeCreatedIsReportedAndNothingIsLeft) {
    // The folder "missing" is never made, so creating the file fails with the system's own text
    // for a path that does not exist.
    const std::string target = folder.file("missing/out.csv");
    const ProgramRun run = analyse({"--analyze", design("stub_filter.qib"), "--out", target});
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(run.standard_error, "quib: cannot write " + target + ": No such file or directory\n");
    EXPECT_EQ(run.standard_output, "");
    EXPECT_TRUE(folder.listing().empty());
}

// A read-only target is not replaced (for root as well), and a named pipe is written into once
// its reader is there (here the reader opened it before the program started).
TEST_F(AnalyzeRun, AReadOnlyTargetIsRefusedAndAPipeWithAReaderGetsTheResult) {
    const std::string locked = folder.file("locked.csv");
    // The content has to be written before the permission is taken away on the next line. It also
    // serves as the mark that the target was not touched.
    std::ofstream(locked) << "older result";
    ::chmod(locked.c_str(), 0444);
    const ProgramRun refused = analyse({"--analyze", design("stub_filter.qib"), "--points", "3", "--out", locked});
    EXPECT_EQ(refused.exit_code, 7);
    EXPECT_EQ(refused.standard_error, "quib: cannot write " + locked + ": no write permission\n");
    EXPECT_EQ(file_text(locked), "older result");
    // The listing holds the old file alone, so no temporary file was left beside the refused
    // target.
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"locked.csv"});

    const std::string pipe = folder.file("results");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, which would hang the test here
    // because the program starts later. O_NONBLOCK returns at once, and it also keeps the read
    // below from waiting if nothing was written.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The pipe is read only after the program has ended, so its output must fit into the pipe's
    // buffer; three points do so easily. The open reader keeps the data there after the writer has
    // gone.
    const ProgramRun run = analyse({"--analyze", design("stub_filter.qib"), "--points", "3", "--out", pipe});
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    std::string taken(4096, '\0');
    const ssize_t got = ::read(reader, taken.data(), taken.size());
    ::close(reader);
    // Checked while still signed: a failed read gives -1, which the cast below would turn into a
    // huge size.
    ASSERT_GT(got, 0);
    taken.resize(static_cast<std::size_t>(got));
    // The header and three points, all taken by the single read of up to 4096 bytes.
    EXPECT_EQ(lines_of(taken).size(), 4u) << taken;
}

}  // namespace
}  // namespace quib::test
