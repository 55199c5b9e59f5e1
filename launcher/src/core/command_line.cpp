// The launcher's command line: --list, --run NAME, --help and --version, without a window.
#include "core/command_line.h"

#include "core/console_messages.h"
#include "core/launcher_session.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Carries out one command without a window and turns its outcome into an exit code. Help and
// version are answered before a session is made; --list and --run first need a session whose
// start-up succeeds. A listing goes to one stream and messages and complaints to the other, so the
// listing can be piped on its own. A run passes the entry found by name to DOSBoxRunner, which
// reports through the same ConsoleMessages object as the start-up.
constexpr char kHelp[] =
    "Usage: lanvrick --list\n"
    "       lanvrick --run NAME\n"
    "       lanvrick --help | --version\n"
    "\n"
    "Lanvrick keeps a catalogue of DOS applications and starts them in DOSBox.\n"
    "\n"
    "  --list      print the catalogue, one entry a line: group, a tab, name, a tab, path\n"
    "  --run NAME  run the first entry named exactly NAME, as Run Application does: the\n"
    "              program's folder is mounted as a DOS drive in a per-run \"dosbox.conf\"\n"
    "              written next to \"apps.txt\", and DOSBox is started on it\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Files: \"apps.txt\" and \"Lanvrick.ini\" are taken from the current folder, else from\n"
    "the program's folder (\"Lanvrick.ini\" as the program's name with \".ini\"), else from\n"
    "$XDG_CONFIG_HOME/Quendar/Lanvrick/ (default ~/.config/Quendar/Lanvrick/). The DOSBox\n"
    "folder is the DOSBoxFolder key in section [Preferences] of \"Lanvrick.ini\"; while it\n"
    "is not set, the first folder of PATH, /usr/bin or /usr/games that holds dosbox.\n"
    "Messages go to standard error with their caption. Exit status: 0 done, 1 the command\n"
    "could not be done, 2 wrong usage.\n";

// The command line has no screen; DOSBox then takes the desktop's own resolution.
class NoScreen : public ScreenInfo {
public:
    std::optional<QSize> PrimaryScreenSize() const override { return std::nullopt; }
};

// Text is written as UTF-8 whatever the locale, so names outside ASCII come out as the same bytes
// everywhere.
void Print(std::ostream& stream, const QString& text) {
    stream << text.toUtf8().toStdString();
}

ExitCode UsageError(std::ostream& err, const QString& complaint) {
    Print(err, QStringLiteral("lanvrick: ") + complaint + QStringLiteral("\nTry 'lanvrick --help'.\n"));
    return ExitCode::Usage;
}

void ListCatalogue(const AppCatalogue& catalogue, std::ostream& out) {
    const QStringList& groups = catalogue.GroupNames();
    for (const TAppEntry& entry : catalogue.Entries()) {
        // An index outside the list gives an empty group, so the line keeps its two tabs: with 3
        // groups, an entry with index 3 or -1 is printed as a tab, the name, a tab and the path.
        const QString group =
            (entry.GroupIndex >= 0 && entry.GroupIndex < groups.size()) ? groups[entry.GroupIndex] : QString();
        Print(out, group + u'\t' + entry.Name + u'\t' + entry.PathToExecutable + u'\n');
    }
}

}  // namespace

ExitCode RunCommandLine(const QStringList& arguments, const SystemPaths& paths, ProgramStarter& starter,
                        ConsoleProgramRunner& console, DocumentOpener& documents, std::ostream& out,
                        std::ostream& err) {
    // With no arguments value(0) gives an empty string, which matches no command and ends in the
    // usage error.
    const QString command = arguments.value(0);
    if (command == QStringLiteral("--help") && arguments.size() == 1) {
        out << kHelp;
        return ExitCode::Done;
    }
    if (command == QStringLiteral("--version") && arguments.size() == 1) {
        out << "lanvrick " LANVRICK_VERSION "\n";
        return ExitCode::Done;
    }
    // The counts must match exactly: "--list x" and "--run" without a name are usage errors, and a
    // name with blanks has to arrive as one argument, quoted in the shell.
    const bool list = command == QStringLiteral("--list") && arguments.size() == 1;
    const bool run = command == QStringLiteral("--run") && arguments.size() == 2;
    if (!list && !run) {
        return UsageError(err, QStringLiteral("cannot understand: ") + arguments.join(u' '));
    }

    ConsoleMessages messages(err);
    LauncherSession session(paths, messages);
    // ConsoleMessages does nothing on EndProgram, so a start-up that cannot go on is known here
    // only by its false result.
    if (!(list ? session.StartUpForListing() : session.StartUpWithoutWindow())) {
        return ExitCode::Failed;
    }
    if (list) {
        ListCatalogue(session.Catalogue(), out);
        // The entries that could be read are already printed; the failure code lets a script tell
        // a partial listing from a whole one.
        if (const std::optional<CatalogueDamage>& damage = session.Catalogue().Damage()) {
            Print(err, QStringLiteral("lanvrick: ") +
                           FormatResStr(ResStrs::DamagedDatabaseListed,
                                        {damage->Path, damage->Line, damage->Error, damage->FirstLineNotLoaded}) +
                           u'\n');
            return ExitCode::Failed;
        }
        return ExitCode::Done;
    }
    const QString& name = arguments[1];
    const int position = session.Catalogue().FindEntry(name);
    // Tested before the cast below, which would turn a negative position into a huge index.
    if (position < 0) {
        Print(err, QStringLiteral("lanvrick: no entry named \"") + name + QStringLiteral("\" in ") +
                       session.Catalogue().CatalogueFilePath() + u'\n');
        return ExitCode::Failed;
    }
    const TAppEntry& entry = session.Catalogue().Entries()[static_cast<std::size_t>(position)];
    // Needs a name of its own: the runner keeps only a reference to it, and a temporary would be
    // gone before the run.
    const NoScreen no_screen;
    DOSBoxRunner runner(session.Settings(), session.Catalogue(), {starter, console, documents, no_screen}, messages);
    // Start-up may have shown messages already, so the count is compared with this one and not
    // with zero: after one message at start-up, a count still at 1 means that the run showed none.
    const int shown_before = messages.ShownCount();
    if (!runner.RunSelectedApplication(entry.PathToExecutable, entry.Parameters, entry.Options)) {
        // A failure to start DOSBox itself shows no message box, but the caller must learn of it.
        if (messages.ShownCount() == shown_before) {
            Print(err, QStringLiteral("lanvrick: DOSBox could not be started from ") + runner.DOSBoxFolder() + u'\n');
        }
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

}  // namespace lanvrick
