#include <QDir>

#include "main_window_fixture.h"

namespace lanvrick {
namespace {

using test::MainWindowTest;

// The main window on catalogues that cannot simply be written back: damaged, read-only, or in a
// folder that refuses the save.
class CatalogueAtExit : public MainWindowTest {};

TEST_F(CatalogueAtExit, ADamagedCatalogueLosesNoEntryToAnAddAndQuit) {
    const QByteArray damaged =
        "Lanvrick-2\r\n1\r\nGames\r\n"
        "Keen\r\n/games/KEEN.EXE\r\n\r\n\r\n\r\n\r\n0\r\n"
        "Doom\r\n/games/DOOM.EXE\r\n\r\n\r\n\r\n\r\nx\r\n"
        "Duke\r\n/games/DUKE.EXE\r\n\r\n\r\n\r\n\r\n0\r\n";
    test::WriteFile(CataloguePath(), damaged);
    OpenWindow();
    EXPECT_EQ(MessagesSinceOpen(), 0u) << "the load itself stays silent";
    AddEntry({.Name = QStringLiteral("Calc"), .Group = QStringLiteral("Games"), .Path = ProgramFile("CALC.EXE")});
    CloseWindow();

    const QString kept = CataloguePath() + QStringLiteral(".damaged");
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

}  // namespace
}  // namespace lanvrick
