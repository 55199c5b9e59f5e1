// The launch block: the path split, the mount and run lines, and what DOSBox cannot take.
#include "core/launch_block.h"

#include <gtest/gtest.h>

#include "fake_services.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// These tests check how a program's path, its parameters and the DOSBox options become the lines
// that mount its folder and run it. SplitProgramPath cuts the path into folder and file name, and
// BuildLaunchBlock turns the parts into a marked block of lines, or into an error text with no
// lines. The tables cover both outcomes, and two further tests pin the exact length limit of the
// mount line and the trimming of parameters.
TEST(LaunchBlock, APathSplitsAtItsLastSeparatorAndARootKeepsIt) {
    struct Case {
        const char* path;
        const char* folder;
        const char* file_name;
    };
    // Either slash counts as a separator, and the later one wins, so a mixed path is cut at
    // whichever comes last. A root keeps its separator, because "D:" or an empty folder would mean
    // something else than "D:\\" or "/". With no separator at all, a leading "D:" is dropped from
    // the file name and the folder is empty.
    const Case cases[] = {
        {"D:\\TOOLS\\CALC\\CALC1.EXE", "D:\\TOOLS\\CALC", "CALC1.EXE"},
        {"D:\\CALC.EXE", "D:\\", "CALC.EXE"},
        {"/home/u/dos/calc.exe", "/home/u/dos", "calc.exe"},
        {"/CALC.EXE", "/", "CALC.EXE"},
        {"/home/u/dos\\sub/GAME.BAT", "/home/u/dos\\sub", "GAME.BAT"},
        {"/home/u/dos/sub\\GAME.BAT", "/home/u/dos/sub", "GAME.BAT"},
        {"D:CALC.EXE", "", "CALC.EXE"},
        {"CALC.EXE", "", "CALC.EXE"},
        {"/home/u/a:b/x:y.com", "/home/u/a:b", "x:y.com"},  // a colon inside a Linux name is no drive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ProgramPath split = SplitProgramPath(QString::fromUtf8(c.path));
        EXPECT_EQ(split.Folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(split.FileName, QString::fromUtf8(c.file_name));
    }
}

// Sets only the two options that these tests vary; the others keep their defaults.
DOSBoxOptions Options(const char* drive, bool auto_close) {
    DOSBoxOptions options;
    options.DriveLetter = QString::fromUtf8(drive);
    options.AutoClose = auto_close;
    return options;
}

// The order of the lines matters: the drive must be mounted before it can be switched to, and the
// program is run by its bare name from there. "exit" comes last, so DOSBox closes only once the
// program has ended, and it is left out when AutoClose is off.
TEST(LaunchBlock, TheBlockMountsTheFolderSwitchesToItAndRunsTheProgram) {
    struct Case {
        const char* name;
        const char* path;
        QString parameters;
        DOSBoxOptions options;
        QStringList body;  // the lines between the two markers
    };
    // In a batch file %% stands for one percent sign, so "100% dos" is written as "100%% dos" to
    // reach DOSBox unchanged. The user's parameters are not doubled, so %PATH% stays a variable. A
    // batch file started without CALL would never return to the "exit" line. 125 characters plus
    // the blank before them make the 126 that DOS keeps after the name.
    const Case cases[] = {
        {"the example",
         "D:\\TOOLS\\CALC\\CALC1.EXE",
         "  /nosound  ",
         Options("C", true),
         {"mount C \"D:\\TOOLS\\CALC\"", "C:", "CALC1.EXE /nosound", "exit"}},
        {"AutoClose off",
         "/dos/calc/CALC1.EXE",
         "/nosound",
         Options("D", false),
         {"mount D \"/dos/calc\"", "D:", "CALC1.EXE /nosound"}},
        {"parameters of blanks only",
         "/dos/GAME.EXE",
         " \t ",
         Options("C", true),
         {"mount C \"/dos\"", "C:", "GAME.EXE", "exit"}},
        {"a root folder", "/GAME.EXE", "", Options("E", true), {"mount E \"/\"", "E:", "GAME.EXE", "exit"}},
        {"a drive's root", "D:\\GAME.EXE", "", Options("C", true), {"mount C \"D:\\\"", "C:", "GAME.EXE", "exit"}},
        {"percent signs in the path are doubled",
         "/home/u/100% dos/A%B.COM",
         "",
         Options("C", true),
         {"mount C \"/home/u/100%% dos\"", "C:", "A%%B.COM", "exit"}},
        {"percent signs in the parameters stay",
         "/dos/X.BAT",
         "%PATH% 50%",
         Options("C", true),
         {"mount C \"/dos\"", "C:", "CALL X.BAT %PATH% 50%", "exit"}},
        {"a name longer than DOS names as stored",
         "/dos/LongProgramName.exe",
         "",
         Options("C", true),
         {"mount C \"/dos\"", "C:", "LongProgramName.exe", "exit"}},
        {"a batch file is called, so that it comes back to exit",
         "/dos/HELLO.BAT",
         " abc ",
         Options("C", true),
         {"mount C \"/dos\"", "C:", "CALL HELLO.BAT abc", "exit"}},
        {"in any case", "/dos/hello.Bat", "", Options("C", false), {"mount C \"/dos\"", "C:", "CALL hello.Bat"}},
        {"only a batch file", "/dos/BAT.COM", "", Options("C", true), {"mount C \"/dos\"", "C:", "BAT.COM", "exit"}},
        {"the longest parameters DOS takes",
         "/dos/A.EXE",
         QString(125, u'p'),
         Options("C", true),
         {"mount C \"/dos\"", "C:", "A.EXE " + QString(125, u'p'), "exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchBlock block = BuildLaunchBlock(QString::fromUtf8(c.path), c.parameters, c.options);
        EXPECT_EQ(block.Error, QString());
        // An empty line comes first, then the opening marker, so the mount line has index 2, the
        // drive index 3 and the program index 4.
        const QStringList expected =
            QStringList{"", "# Begin Lanvrick code"} + c.body + QStringList{"# End Lanvrick code"};
        EXPECT_EQ(block.Lines, expected);
    }
}

// A quote would end the quoted folder early, and a line break would make the rest of the text a
// command line of its own, so both are refused rather than altered. Each refusal names the part at
// fault: folder, file name or parameters.
TEST(LaunchBlock, APathOrParametersThatDOSBoxCannotTakeAreRefusedWithAMessage) {
    // The text `mount C "` takes 9 bytes, the folder 229 and the closing quote 1, which makes 239,
    // one above the limit.
    const QString long_folder = QStringLiteral("/") + QString(228, u'd');  // mount line of 239 bytes
    struct Case {
        const char* name;
        QString path;
        QString parameters;
        // Only the beginning is compared, since some messages go on with the path or further
        // advice.
        const char* message_start;
    };
    // Where a name breaks several rules, the table fixes which is reported: "A.EXE\ndel *.*" also
    // has a blank, but the line break is named. In the last row the folder has 215 characters, and
    // its 14 percent signs are written twice, so it takes 229 bytes and the line reaches 239. With
    // 126 characters of parameters, the blank before them makes 127, one too many.
    const Case cases[] = {
        {"a double quote in the folder", QStringLiteral("/dos/\"x\"/A.EXE"), QString(),
         "Cannot mount the application's folder in DOSBox: its path contains a double quote"},
        {"a line feed in the folder", QStringLiteral("/dos/a\nexit\n/A.EXE"), QString(),
         "Cannot mount the application's folder in DOSBox: its path contains a double quote"},
        {"a carriage return in the folder", QStringLiteral("/dos/a\rb/A.EXE"), QString(),
         "Cannot mount the application's folder in DOSBox: its path contains a double quote"},
        {"a line feed in the file name", QStringLiteral("/dos/A.EXE\ndel *.*"), QString(),
         "Cannot start the application in DOSBox: its file name contains a line break."},
        {"a line feed inside the parameters", QStringLiteral("/dos/A.EXE"), QStringLiteral("-x\ndel *.*"),
         "Cannot start the application in DOSBox: its parameters contain a line break."},
        {"a carriage return inside the parameters", QStringLiteral("/dos/A.EXE"), QStringLiteral("-x\rdel"),
         "Cannot start the application in DOSBox: its parameters contain a line break."},
        {"a mount line too long", long_folder + QStringLiteral("/A.EXE"), QString(),
         "Cannot mount the application's folder in DOSBox: its path is too long (the mount line may have at most "
         "238 bytes).\r\n/ddd"},
        {"a blank in the file name", QStringLiteral("/dos/MY PROG.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take a blank in a program's name.\r\n/dos/MY PROG.COM"},
        {"a tab in the file name", QStringLiteral("/dos/MY\tPROG.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take a control character in a program's name."},
        {"a redirection in the file name", QStringLiteral("/dos/A>B.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take the character '>' in a program's name."},
        {"a pipe in the file name", QStringLiteral("/dos/A|B.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take the character '|' in a program's name."},
        {"a drive's colon in the file name", QStringLiteral("/dos/A:B.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take the character ':' in a program's name."},
        {"a separator of DOS in the file name", QStringLiteral("/dos/A=B.COM"), QString(),
         "Cannot start the application in DOSBox: DOS cannot take the character '=' in a program's name."},
        {"parameters one longer than DOS takes", QStringLiteral("/dos/A.EXE"), QString(126, u'p'),
         "The parameters are too long for DOS: it keeps 126 characters after the program's name"},
        {"percent signs count twice",
         QStringLiteral("/") + QString(200, u'd') + QString(14, u'%') + QStringLiteral("/A.EXE"), QString(),
         "Cannot mount the application's folder in DOSBox: its path is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchBlock block = BuildLaunchBlock(c.path, c.parameters, Options("C", true));
        // A refused block has no lines at all, so a caller cannot write half of one.
        EXPECT_TRUE(block.Lines.isEmpty());
        EXPECT_TRUE(block.Error.startsWith(QString::fromUtf8(c.message_start))) << block.Error.toStdString();
    }
}

TEST(LaunchBlock, TheLongestMountLineDOSBoxTakesIsStillWritten) {
    // One character less than in the refused case: 9 + 228 + 1 = 238 bytes, exactly the limit.
    const QString folder = QStringLiteral("/") + QString(227, u'd');  // mount line of 238 bytes
    const LaunchBlock block = BuildLaunchBlock(folder + QStringLiteral("/A.EXE"), QString(), Options("C", true));
    ASSERT_EQ(block.Error, QString());
    // Measured in UTF-8 bytes, as the limit is; a character beyond ASCII counts for more than one.
    EXPECT_EQ(block.Lines[2].toUtf8().size(), kMaxMountLineBytes);
}

// Trimming comes before the search for line breaks, so a break at the end, such as one pasted
// along with the text, does no harm, while one in the middle is refused.
TEST(LaunchBlock, ParametersEndingInALineBreakAreTrimmedNotRefused) {
    const LaunchBlock block =
        BuildLaunchBlock(QStringLiteral("/dos/A.EXE"), QStringLiteral(" -x\r\n"), Options("C", false));
    EXPECT_EQ(block.Error, QString());
    // value() gives an empty string when the line is missing, so a refused block fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(block.Lines.value(4), QStringLiteral("A.EXE -x"));
}

}  // namespace
}  // namespace lanvrick
