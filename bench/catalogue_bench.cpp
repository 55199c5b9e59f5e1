// Saving and loading a large catalogue of the launcher: entries spread over 50 groups.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/app_catalogue.h"

namespace {

// Times AppCatalogue writing itself to one text file and loading it back at 5000, 10000 and 20000
// entries. Both benchmarks prepare their input through Fill before the timed loop, in a temporary
// folder that goes when the benchmark returns. Saving reuses one filled catalogue, while loading
// starts each pass from a new one. Every pass checks its outcome, so a failed save or a short load
// ends as an error and not as a fast time.
constexpr int kGroupCount = 50;

// Answers Ok at once and ignores EndProgram, so a message neither waits for a user nor stops the
// run.
class SilentMessages : public lanvrick::UserMessages {
public:
    lanvrick::MessageAnswer ShowMessage(const QString&, lanvrick::MessageIcon, const QString&,
                                        lanvrick::MessageButtons) override {
        return lanvrick::MessageAnswer::Ok;
    }
    void EndProgram() override {}
};

lanvrick::SystemPaths PathsIn(const QTemporaryDir& folder) {
    return {folder.path(), folder.filePath(QStringLiteral("lanvrick")), folder.path(), {}};
}

// A catalogue of `entry_count` entries spread over 50 groups, with every field filled as a real
// one would be.
void Fill(lanvrick::AppCatalogue& catalogue, int entry_count) {
    // Groups go in first because entries refer to them by index: i % kGroupCount puts entry 123 in
    // group 23, and 5000 entries make 100 to a group.
    for (int g = 0; g < kGroupCount; ++g) {
        catalogue.AddGroup(QStringLiteral("Group %1").arg(g));
    }
    for (int i = 0; i < entry_count; ++i) {
        catalogue.AddEntry({QStringLiteral("Application %1").arg(i),
                            QStringLiteral("/home/user/dos/app%1/APP.EXE").arg(i),
                            QStringLiteral("-config app%1.cfg").arg(i),
                            QStringLiteral("/home/user/icons/app%1.ico").arg(i),
                            QStringLiteral("/home/user/dos/app%1/MANUAL.TXT").arg(i),
                            QStringLiteral("A DOS application, number %1 of the catalogue").arg(i),
                            i % kGroupCount,
                            {}});
    }
}

void BM_SaveCatalogue(benchmark::State& state) {
    QTemporaryDir folder;
    SilentMessages messages;
    lanvrick::AppCatalogue catalogue(PathsIn(folder), messages);
    Fill(catalogue, static_cast<int>(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("apps.txt"));
    for (auto _ : state) {
        // A result that tests true counts as failure. SkipWithError does not leave a range-for
        // loop by itself, hence the break.
        if (catalogue.SaveCatalogue(path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadCatalogue(benchmark::State& state) {
    QTemporaryDir folder;
    SilentMessages messages;
    const QString path = folder.filePath(QStringLiteral("apps.txt"));
    {
        lanvrick::AppCatalogue source(PathsIn(folder), messages);
        Fill(source, static_cast<int>(state.range(0)));
        if (source.SaveCatalogue(path)) {
            state.SkipWithError("cannot write the catalogue to load");
            return;
        }
    }
    for (auto _ : state) {
        // A new catalogue each pass keeps the count comparable with range(0); its construction and
        // destruction are therefore part of the measured time.
        lanvrick::AppCatalogue catalogue(PathsIn(folder), messages);
        catalogue.LoadCatalogue(path);
        if (catalogue.Entries().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("not every entry was loaded");
            break;
        }
        benchmark::DoNotOptimize(catalogue.Entries().data());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The linear fit over the three sizes uses the N given to SetComplexityN, the entry count.
BENCHMARK(BM_SaveCatalogue)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadCatalogue)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
