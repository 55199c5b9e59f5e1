// The main window's exit on catalogues that cannot simply be saved: retry, save as, discard.
#include <QDir>
#include <QFile>
#include <optional>
#include <sstream>

#include "main_window_fixture.h"

namespace lanvrick {
namespace {

using test::MainWindowTest;

// The main window on catalogues that cannot simply be written back: damaged, read-only, or in a
// folder that refuses the save.
class CatalogueAtExit : public MainWindowTest {
protected:
    // A changed catalogue in a folder that refuses the save.
    void OpenChangedCatalogueInReadOnlyFolder() {
        // The catalogue is written, loaded and edited while the folder still accepts writes; only
        // then is the folder closed, so the first write to be refused is the one at the exit.
        WriteCatalogue({QStringLiteral("Games")}, {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
        // These are the bytes on disk before the edit. Tests compare the file with them to show
        // that the refused save, or a later one, did not touch it.
        original = test::ReadFile(CataloguePath());
        OpenWindow();
        AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
        // The folder's mode is changed before privileges are dropped. Both guards are needed,
        // since root could still write into a read-only folder.
        read_only.emplace(paths.CurrentFolder);
        unprivileged.emplace();
    }
    void AllowSaves() {
        // The guards are released in the reverse of the order they were set, privileges first.
        // Resetting an empty optional does nothing, so this may be called again after a test has
        // already released one of them.
        unprivileged.reset();
        read_only.reset();
    }
    // Answers the question after a failed save with `answers` in turn, checking that it is asked
    // while the window is still open and names the file and the reason.
    void Answer(std::vector<MessageAnswer> answers) {
        // `answers` is captured by value because the handler runs later, from window->close(),
        // when Answer has already returned.
        messages.respond = [this, answers](const test::RecordedMessage& message) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(message.Buttons, MessageButtons::RetrySaveAsDiscard);
            EXPECT_EQ(message.Text, QStringLiteral("Error on writing the database: ") + CataloguePath() +
                                        QStringLiteral(": Permission denied"));
            // The count goes up before it is used, so the first question has asked = 1 and takes
            // answers[0]. With one answer prepared, a second question has asked = 2, which is past
            // the end, and ends the retrying.
            const std::size_t asked = ++questions;
            if (asked > answers.size()) {
                AllowSaves();  // the test has gone wrong: let it end
                return MessageAnswer::Discard;
            }
            return answers[asked - 1];
        };
    }
    QStringList SavedNames(const QString& path) {
        // Reading the file through a new catalogue shows what is really on disk, not what the open
        // window holds in memory.
        AppCatalogue catalogue(paths, messages);
        catalogue.LoadCatalogue(path);
        QStringList names;
        for (const TAppEntry& entry : catalogue.Entries()) {
            names.append(entry.Name);
        }
        return names;
    }

    QByteArray original;
    // Declared before `unprivileged`, so it is destroyed after it. A test that stops early
    // therefore still undoes the guards in the right order.
    std::optional<test::ReadOnlyFolder> read_only;
    std::optional<test::AsUnprivilegedUser> unprivileged;
    std::size_t questions = 0;
};

TEST_F(CatalogueAtExit, AFailedSaveIsRetriedWhileTheWindowIsStillOpen) {
    OpenChangedCatalogueInReadOnlyFolder();
    messages.respond = [this](const test::RecordedMessage& message) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(message.Text, QStringLiteral("Error on writing the database: ") + CataloguePath() +
                                    QStringLiteral(": Permission denied"));
        // The first Retry meets a folder that is still closed and fails again. The second question
        // opens the folder before answering, so its Retry succeeds, which gives exactly two
        // questions.
        if (++questions == 2) {
            AllowSaves();
        }
        return MessageAnswer::Retry;
    };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions, 2u);
    EXPECT_EQ(SavedNames(CataloguePath()), QStringList({"Keen", "Calc"}));
}

TEST_F(CatalogueAtExit, SaveAsWritesTheEditsElsewhereAndDiscardGivesThemUp) {
    OpenChangedCatalogueInReadOnlyFolder();
    const QString elsewhere = root.File(QStringLiteral("elsewhere.txt"));
    files.save_answer = elsewhere;
    Answer({MessageAnswer::SaveAs});
    // The scratch folder is not the unprivileged user's; the save as such is what is checked.
    files.on_save = [this] { unprivileged.reset(); };
    EXPECT_TRUE(window->close());
    // A successful Save As settles the exit, so the question is not asked again.
    EXPECT_EQ(questions, 1u);
    ASSERT_EQ(files.save_requests.size(), 1u);
    // The file dialog is offered the catalogue's own path as its starting name.
    EXPECT_EQ(files.save_requests[0].FileName, CataloguePath());
    EXPECT_EQ(SavedNames(elsewhere), QStringList({"Keen", "Calc"}));
    // The folder must accept writes again here, because the second half of the test writes a fresh
    // catalogue into it.
    AllowSaves();
    EXPECT_EQ(test::ReadFile(CataloguePath()), original);

    // Answer picks its reply by this running count. Left at 1, it would make the next question
    // look like the second one, beyond the single prepared answer.
    questions = 0;
    OpenChangedCatalogueInReadOnlyFolder();
    Answer({MessageAnswer::Discard});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions, 1u);
    AllowSaves();
    // The folder is writable again by now, so a save during the shutdown would succeed and change
    // the file. The unchanged bytes show that none is attempted.
    CloseWindow();
    EXPECT_EQ(test::ReadFile(CataloguePath()), original) << "nothing is saved after Discard";
}

TEST_F(CatalogueAtExit, AnOptionsFileThatCannotBeWrittenIsNamedAndDiscardLeavesBothFiles) {
    TAppEntry keen = test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"));
    // The option gives the entry something to keep in the separate options file; the check that
    // this file is not empty guards the rest of the test.
    keen.Options.MemorySize = QStringLiteral("16");
    WriteCatalogue({QStringLiteral("Games")}, {keen});
    const QString options_path = paths.CurrentFolder + QStringLiteral("/apps.options.txt");
    const QByteArray catalogue_before = test::ReadFile(CataloguePath());
    const QByteArray options_before = test::ReadFile(options_path);
    ASSERT_FALSE(options_before.isEmpty());
    OpenWindow();
    AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
    // Only the options file is made read-only. The catalogue beside it could still be written, so
    // the test shows whether one file is saved without the other.
    ASSERT_TRUE(QFile::setPermissions(options_path, QFile::ReadOwner));
    std::vector<QString> asked;
    messages.respond = [&](const test::RecordedMessage& message) {
        asked.push_back(message.Text);
        return MessageAnswer::Discard;
    };
    EXPECT_TRUE(window->close());
    QFile::setPermissions(options_path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(asked, std::vector<QString>({QStringLiteral("Error on writing the database: ") + options_path +
                                           QStringLiteral(": Permission denied")}));
    // The catalogue must be unchanged too, although nothing stopped its own write. A new catalogue
    // next to old options would no longer match them.
    EXPECT_EQ(test::ReadFile(CataloguePath()), catalogue_before);
    EXPECT_EQ(test::ReadFile(options_path), options_before);
    CloseWindow();
    AppCatalogue reloaded(paths, messages);
    reloaded.LoadCatalogue(CataloguePath());
    // The options are attached in a step of their own after the load, so this is where a mismatch
    // between the two files would show.
    reloaded.AttachEntryOptions();
    ASSERT_EQ(reloaded.Entries().size(), 1u);
    EXPECT_EQ(reloaded.Entries()[0].Options.MemorySize, QStringLiteral("16")) << "the two files still belong together";
    // The handler is still installed while the files are reloaded, so any message from that load
    // would have raised this count to 2.
    EXPECT_EQ(asked.size(), 1u) << "nothing was set aside";
}

TEST_F(CatalogueAtExit, NoChoiceKeepsTheWindowOpenWithItsEdits) {
    OpenChangedCatalogueInReadOnlyFolder();
    // The Cancel answers the first close, which then returns false and leaves the edits marked as
    // unsaved. Once the folder accepts writes, the second close saves them.
    Answer({MessageAnswer::Cancel, MessageAnswer::Retry});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Catalogue().CatalogueModified());
    AllowSaves();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(SavedNames(CataloguePath()), QStringList({"Keen", "Calc"}));
}

TEST_F(CatalogueAtExit, ADamagedCatalogueLosesNoEntryToAnAddAndQuit) {
    // Doom's record ends in x where the other two end in 0. Loading keeps Keen, the entry before
    // the damage, and neither Doom nor the intact Duke after it.
    const QByteArray damaged =
        "Lanvrick-2\r\n1\r\nGames\r\n"
        "Keen\r\n/games/KEEN.EXE\r\n\r\n\r\n\r\n\r\n0\r\n"
        "Doom\r\n/games/DOOM.EXE\r\n\r\n\r\n\r\n\r\nx\r\n"
        "Duke\r\n/games/DUKE.EXE\r\n\r\n\r\n\r\n\r\n0\r\n";
    test::WriteFile(CataloguePath(), damaged);
    OpenWindow();
    EXPECT_EQ(MessagesSinceOpen(), 0u) << "the load itself stays silent";
    AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
    EXPECT_TRUE(window->close());

    const QString kept = CataloguePath() + QStringLiteral(".damaged");
    // The whole damaged file is set aside byte for byte before the new one replaces it, so Doom
    // and Duke can still be recovered from the copy. The single message names that copy.
    EXPECT_EQ(test::ReadFile(kept), damaged);
    ASSERT_EQ(MessagesSinceOpen(), 1u);
    EXPECT_EQ(messages.shown.back().Caption, QStringLiteral("Information"));
    EXPECT_TRUE(messages.shown.back().Text.contains(kept));
    QStringList saved;
    for (const TAppEntry& entry : SavedEntries()) {
        saved.append(entry.Name);
    }
    EXPECT_EQ(saved, QStringList({"Keen", "Calc"}));
}

TEST_F(MainWindowTest, ASecondWindowOnTheCatalogueOpensReadOnlyOrQuits) {
    WriteCatalogue({QStringLiteral("Games")}, {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
    const QByteArray original = test::ReadFile(CataloguePath());
    const MainServices services{messages, starter, console, documents, files, folders, input, screen};
    // This window stays open to the end of the test; its hold on the catalogue is what makes each
    // later window ask.
    TfmMain first(paths, services);
    ASSERT_TRUE(first.StartedUp());

    messages.answer = MessageAnswer::Quit;
    {
        // The inner block destroys the window that quit before the next one opens. A window
        // answered with Quit reports that it did not start and asks once for the program to end.
        TfmMain quitting(paths, services);
        EXPECT_FALSE(quitting.StartedUp());
        EXPECT_EQ(messages.end_program_calls, 1);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Buttons, MessageButtons::ReadOnlyQuit);
    }

    messages.answer = MessageAnswer::ReadOnly;
    OpenWindow();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (read-only)"))) << window->windowTitle().toStdString();
    EXPECT_FALSE(first.windowTitle().endsWith(QStringLiteral(" (read-only)")));
    // The edit is accepted in the read-only window but has nowhere to go: closing neither asks
    // about it nor writes it, and the file keeps its bytes.
    AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
    EXPECT_TRUE(window->close());
    CloseWindow();
    EXPECT_EQ(MessagesSinceOpen(), 0u) << "nothing asked or told at the close";
    EXPECT_EQ(test::ReadFile(CataloguePath()), original);
}

TEST_F(MainWindowTest, ACatalogueChangedElsewhereIsAskedAboutBeforeTheSave) {
    struct Case {
        const char* row;
        MessageAnswer answer;
        bool closes;
        QStringList catalogue;   // the entries of apps.txt afterwards
        QStringList other_copy;  // of apps.txt.other; empty: none
        QStringList elsewhere;   // of the Save As file; empty: none
    };
    // The window holds Keen and Calc while the file on disk now holds Doom. Keep Mine writes the
    // first pair and moves Doom to the .other copy; Take Theirs leaves Doom alone; Save As leaves
    // Doom and writes the pair elsewhere; Cancel writes nothing and keeps the window open.
    const Case cases[] = {
        {"keep mine", MessageAnswer::KeepMine, true, {"Keen", "Calc"}, {"Doom"}, {}},
        {"take theirs", MessageAnswer::TakeTheirs, true, {"Doom"}, {}, {}},
        {"save as", MessageAnswer::SaveAs, true, {"Doom"}, {}, {"Keen", "Calc"}},
        {"cancel", MessageAnswer::Cancel, false, {"Doom"}, {}, {}},
    };
    const QString other = CataloguePath() + QStringLiteral(".other");
    const QString elsewhere = root.File(QStringLiteral("elsewhere.txt"));
    const auto names = [this](const QString& path) {
        QStringList found;
        // A missing file gives an empty list, which is how the table marks a file that must not
        // exist.
        if (test::Exists(path)) {
            AppCatalogue catalogue(paths, messages);
            catalogue.LoadCatalogue(path);
            for (const TAppEntry& entry : catalogue.Entries()) {
                found.append(entry.Name);
            }
        }
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Copies left by an earlier row are removed, otherwise the .other file from Keep Mine
        // would be counted against Take Theirs.
        QFile::remove(other);
        QFile::remove(elsewhere);
        WriteCatalogue({QStringLiteral("Games")}, {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
        OpenWindow();
        AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
        // Another program writes the file while the window is open.
        {
            // The other writer gets its own recorder, so nothing it reports mixes with the
            // messages of the window under test.
            test::RecordingMessages quiet;
            AppCatalogue theirs(paths, quiet);
            theirs.AddGroup(QStringLiteral("Games"));
            theirs.AddEntry(test::Entry(QStringLiteral("Doom"), 0, ProgramFile("DOOM.EXE")));
            // An empty result means the save succeeded. It has to come after the window has loaded
            // the file, or there would be no change to notice.
            ASSERT_FALSE(theirs.SaveCatalogue(CataloguePath()).has_value());
        }
        files.save_answer = elsewhere;
        std::vector<test::RecordedMessage> asked;
        messages.respond = [&](const test::RecordedMessage& message) {
            asked.push_back(message);
            // Only the conflict question gets the row's answer. The notice that follows Keep Mine
            // is another box and is simply acknowledged.
            return message.Buttons == MessageButtons::KeepMineTakeTheirsSaveAsCancel ? c.answer : MessageAnswer::Ok;
        };
        EXPECT_EQ(window->close(), c.closes);
        ASSERT_FALSE(asked.empty());
        // A window that refused to close must still be visible; for a row that closes, this check
        // passes either way.
        EXPECT_TRUE(window->isVisible() || c.closes);
        EXPECT_EQ(asked[0].Buttons, MessageButtons::KeepMineTakeTheirsSaveAsCancel);
        EXPECT_EQ(asked[0].Text, QStringLiteral("The database %1 was changed elsewhere after this window loaded it."
                                                "\r\nKeep Mine saves this window's catalogue over it and keeps the "
                                                "other copy beside it (\"apps.txt.other\"); Take Theirs gives up the "
                                                "changes made in this window; Save As saves them in another file.")
                                     .arg(CataloguePath()));
        EXPECT_EQ(asked.size(), c.answer == MessageAnswer::KeepMine ? 2u : 1u) << "keep mine tells where theirs went";
        EXPECT_EQ(names(CataloguePath()), c.catalogue);
        EXPECT_EQ(names(other), c.other_copy);
        EXPECT_EQ(names(elsewhere), c.elsewhere);
        // After Cancel the window is still open with its edits, so closing it raises the question
        // again. Take Theirs lets it end without writing. This also replaces the handler that
        // refers to this row's local variables.
        messages.respond = [](const test::RecordedMessage&) { return MessageAnswer::TakeTheirs; };
        CloseWindow();
        messages.respond = nullptr;
    }
}

TEST_F(CatalogueAtExit, EndedByASignalTheChangesAreSavedAndAFailureGoesToStandardError) {
    WriteCatalogue({QStringLiteral("Games")}, {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
    OpenWindow();
    AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
    std::ostringstream err;
    // With a writable folder the edits are saved at once, with nothing on the stream and no box.
    window->SaveWithoutAsking(err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(SavedNames(CataloguePath()), QStringList({"Keen", "Calc"}));
    EXPECT_EQ(MessagesSinceOpen(), 0u);

    // This starts a second round with a new window and a refused save. The stream is still empty
    // from the first round, so the text compared below is exactly this failure's line.
    OpenChangedCatalogueInReadOnlyFolder();
    window->SaveWithoutAsking(err);
    EXPECT_EQ(err.str(),
              "Error: Error on writing the database: " + CataloguePath().toStdString() + ": Permission denied\n");
    // Saves are allowed again before the window closes, so a second attempt at shutdown would
    // succeed and alter the file. The comparison with the original bytes shows that the failed
    // save is not repeated.
    AllowSaves();
    CloseWindow();
    EXPECT_EQ(MessagesSinceOpen(), 0u) << "no box, not even at the shutdown that follows";
    EXPECT_EQ(test::ReadFile(CataloguePath()), original) << "the shutdown saved what the signal's save told of";
}

}  // namespace
}  // namespace lanvrick
