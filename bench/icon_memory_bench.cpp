// Resident memory of the launcher's main window as its list is refilled: 10,000 entries in two
// groups, every one with the same 4 KB icon file, refilled by switching between the groups or by
// search keystrokes. The counters give the resident size after the first fill and after the
// refills, and the growth between them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <memory>

#include "dialog_test_files.h"
#include "fake_services.h"
#include "fake_ui_services.h"
#include "gui/group_tab_bar.h"
#include "gui/uMain.h"
#include "test_support.h"

namespace {

using namespace lanvrick;

constexpr int kEntryCount = 10000;

class NoInput : public InputBox {
public:
    bool Ask(QWidget*, const QString&, const QString&, QString&) override { return false; }
};

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long total_pages = 0;
    long resident_pages = 0;
    statm >> total_pages >> resident_pages;
    return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The scratch folder with the catalogue, the settings and the one icon every entry names.
struct Files {
    test::TempFolder root;
    SystemPaths paths = test::PathsInside(root);
    test::RecordingMessages messages;

    Files() {
        const QString dosbox = root.File(QStringLiteral("dosbox"));
        QDir().mkpath(dosbox);
        test::WriteFile(dosbox + QStringLiteral("/dosbox"), "");
        test::WriteFile(paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"),
                        "[Preferences]\r\nDOSBoxFolder=" + dosbox.toUtf8() + "\r\n");
        const QString icon = root.File(QStringLiteral("shared.ico"));
        test::WriteFile(icon, test::SolidIconFile(qRgb(0x20, 0x60, 0xC0)));
        const QString program = root.File(QStringLiteral("APP.EXE"));
        test::WriteFile(program, "MZ");
        AppCatalogue catalogue(paths, messages);
        catalogue.AddGroup(QStringLiteral("Games"));
        catalogue.AddGroup(QStringLiteral("Tools"));
        for (int i = 0; i < kEntryCount; ++i) {
            catalogue.AddEntry({QStringLiteral("Application %1").arg(i),
                                program,
                                QString(),
                                icon,
                                QString(),
                                QStringLiteral("A DOS application"),
                                i % 2,
                                {}});
        }
        catalogue.SaveCatalogue(paths.CurrentFolder + QStringLiteral("/apps.txt"));
    }
};

Files& SharedFiles() {
    static Files files;
    return files;
}

// The window on the shared catalogue, every seam faked.
struct Window {
    test::FakeStarter starter;
    test::FakeConsole console;
    test::FakeDocuments documents;
    test::FakeFileDialogs files;
    test::FakeFolderBrowser folders;
    NoInput input;
    test::FixedScreen screen;
    std::unique_ptr<TfmMain> main;

    Window() {
        screen.size = QSize(1280, 1024);
        main = std::make_unique<TfmMain>(SharedFiles().paths, MainServices{SharedFiles().messages, starter, console,
                                                                           documents, files, folders, input, screen});
        main->show();
        QApplication::processEvents();
    }
};

// One refill a step: `refill(i)` for i = 0, 1, ...; the resident sizes are taken once the first
// fill and the last refill are drawn.
template <typename Refill>
void MeasureRefills(benchmark::State& state, Refill refill) {
    for (auto _ : state) {
        Window window;
        const double after_one = ResidentMiB();
        for (int i = 0; i < state.range(0); ++i) {
            refill(*window.main, i);
            QApplication::processEvents();
        }
        const double after_all = ResidentMiB();
        state.counters["rss_after_first_fill_MiB"] = after_one;
        state.counters["rss_after_refills_MiB"] = after_all;
        state.counters["growth_percent"] = 100.0 * (after_all - after_one) / after_one;
    }
}

void BM_GroupSwitches(benchmark::State& state) {
    MeasureRefills(state, [](TfmMain& window, int i) {
        window.findChild<GroupTabBar*>(QStringLiteral("tcMain"))->setCurrentIndex((i + 1) % 2);
    });
}

// A letter typed, then taken back: two refills.
void BM_SearchKeystrokes(benchmark::State& state) {
    MeasureRefills(state, [](TfmMain& window, int i) {
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("edSearch"));
        QTest::keyClick(search, i % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
    });
}

BENCHMARK(BM_GroupSwitches)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokes)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The window needs a GUI application; without a platform chosen, the offscreen one, so that no
// display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
