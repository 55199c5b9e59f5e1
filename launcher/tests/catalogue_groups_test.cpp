// The catalogue's group and entry operations: moves, deletes, lookups, renames.
#include <gtest/gtest.h>

#include <vector>

#include "core/app_catalogue.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Fills `catalogue` with the named groups and one entry per listed group index, named after its
// position ("e0", "e1", ...), so a test can see which entries survive and where they point.
void Fill(AppCatalogue& catalogue, const QStringList& groups, const std::vector<int>& entry_groups) {
    for (const QString& name : groups) {
        catalogue.AddGroup(name);
    }
    for (std::size_t i = 0; i < entry_groups.size(); ++i) {
        TAppEntry entry;
        entry.Name = QStringLiteral("e%1").arg(i);
        // The index is stored as given, even when no such group exists; the tests use 9, 5 and -1
        // to follow such entries.
        entry.GroupIndex = entry_groups[i];
        catalogue.AddEntry(entry);
    }
}

QStringList EntryNames(const AppCatalogue& catalogue) {
    QStringList names;
    for (const TAppEntry& entry : catalogue.Entries()) {
        names.append(entry.Name);
    }
    return names;
}

std::vector<int> GroupIndices(const AppCatalogue& catalogue) {
    std::vector<int> indices;
    for (const TAppEntry& entry : catalogue.Entries()) {
        indices.push_back(entry.GroupIndex);
    }
    return indices;
}

// Every test gets its own folder and empty catalogue. The folder and messages come before the
// catalogue because its initializer uses both.
class CatalogueGroups : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingMessages messages;
    AppCatalogue catalogue{test::PathsInside(folder), messages};
};

// The target position counts in the list after the group is taken out. Moving 0 to 2 leaves g1,
// g2, g3, and inserting at 2 gives g1, g2, g0, g3; entries of old groups 0, 1, 2 then point to 2,
// 0, 1. Index 9 names no group and stays 9.
TEST_F(CatalogueGroups, MoveGroupInsertsIntoTheShortenedListAndRenumbersEntries) {
    struct Case {
        int from;
        int to;
        QStringList order;
        std::vector<int> indices;  // of entries in old groups 0, 1, 2, 3, and one outside
    };
    const Case cases[] = {
        {0, 2, {"g1", "g2", "g0", "g3"}, {2, 0, 1, 3, 9}}, {2, 0, {"g2", "g0", "g1", "g3"}, {1, 2, 0, 3, 9}},
        {3, 1, {"g0", "g3", "g1", "g2"}, {0, 2, 3, 1, 9}}, {1, 3, {"g0", "g2", "g3", "g1"}, {0, 3, 1, 2, 9}},
        {1, 2, {"g0", "g2", "g1", "g3"}, {0, 2, 1, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        // A fresh catalogue for each row, so that no move builds on the one before.
        AppCatalogue moved{test::PathsInside(folder), messages};
        Fill(moved, {"g0", "g1", "g2", "g3"}, {0, 1, 2, 3, 9});
        moved.MoveGroup(c.from, c.to);
        EXPECT_EQ(moved.GroupNames(), c.order);
        EXPECT_EQ(GroupIndices(moved), c.indices);
    }
}

// Entries e0 and e3 belong to group 1 and go with it. Indices above 1 drop by one, so e2 and e4 go
// from 2 to 1, and so does an index beyond the groups: e7 goes from 5 to 4. The -1 of e6 lies
// below and stays.
TEST_F(CatalogueGroups, DeleteGroupRemovesItsEntriesAndShiftsLaterGroups) {
    Fill(catalogue, {"g0", "g1", "g2"}, {1, 0, 2, 1, 2, 0, -1, 5});
    catalogue.DeleteGroup(1);
    EXPECT_EQ(catalogue.GroupNames(), QStringList({"g0", "g2"}));
    EXPECT_EQ(EntryNames(catalogue), QStringList({"e1", "e2", "e4", "e5", "e6", "e7"}));
    EXPECT_EQ(GroupIndices(catalogue), std::vector<int>({0, 1, 1, 0, -1, 4}));
}

// "Games" stands at 0 and 3 and is found at 0; a difference in case or a trailing space gives -1,
// while an empty name is matched like any other.
TEST_F(CatalogueGroups, LookupsCompareExactlyAndTakeTheFirstMatch) {
    Fill(catalogue, {"Games", "games", "", "Games"}, {0, 1});
    struct Case {
        const char* name;
        int group;
    };
    const Case groups[] = {{"Games", 0}, {"games", 1}, {"", 2}, {"GAMES", -1}, {"Games ", -1}};
    for (const Case& c : groups) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalogue.FindGroup(QString::fromUtf8(c.name)), c.group);
    }
    TAppEntry twin;
    twin.Name = QStringLiteral("e1");
    // The twin sits in another group, but an entry is looked up by name alone, so the earlier e1
    // at position 1 is found.
    twin.GroupIndex = 3;
    catalogue.AddEntry(twin);
    EXPECT_EQ(catalogue.FindEntry(QStringLiteral("e1")), 1);
    EXPECT_EQ(catalogue.FindEntry(QStringLiteral("E1")), -1);
    // AddGroup returns the new group's index, here 4 after the four existing ones.
    EXPECT_EQ(catalogue.AddGroup(QStringLiteral("new")), 4);
}

// A name of two spaces is kept untrimmed. Deleting e1, the only entry of group 1, leaves that
// group in place, now empty.
TEST_F(CatalogueGroups, RenameAndDeleteEntryChangeOnlyTheirTarget) {
    Fill(catalogue, {"g0", "g1"}, {0, 1, 0});
    catalogue.RenameGroup(1, QStringLiteral("  "));
    catalogue.DeleteEntry(1);
    EXPECT_EQ(catalogue.GroupNames(), QStringList({"g0", "  "}));
    EXPECT_EQ(EntryNames(catalogue), QStringList({"e0", "e2"}));
    EXPECT_EQ(GroupIndices(catalogue), std::vector<int>({0, 0}));
    EXPECT_FALSE(catalogue.CatalogueModified()) << "the caller marks the change";
}

// Nothing is loaded or saved here, so empty paths are enough.
TEST(CatalogueEntries, SettingAnEntryKeepsEveryOtherInItsPlace) {
    test::RecordingMessages messages;
    AppCatalogue catalogue(SystemPaths(), messages);
    for (const char* name : {"a", "b", "c", "d"}) {
        TAppEntry entry;
        entry.Name = QString::fromLatin1(name);
        catalogue.AddEntry(entry);
    }
    struct Case {
        int position;
        QStringList names_after;
    };
    // The rows build on each other, since all of them change the same catalogue. Position 4 is one
    // past the last entry, and setting it neither appends nor changes anything.
    const Case cases[] = {
        {0, {"X", "b", "c", "d"}}, {2, {"X", "b", "X", "d"}}, {3, {"X", "b", "X", "X"}}, {4, {"X", "b", "X", "X"}}};
    TAppEntry replacement;
    replacement.Name = QStringLiteral("X");
    for (const Case& c : cases) {
        catalogue.SetEntry(c.position, replacement);
        QStringList names;
        for (const TAppEntry& entry : catalogue.Entries()) {
            names.append(entry.Name);
        }
        EXPECT_EQ(names, c.names_after) << "replacing position " << c.position;
    }
}

}  // namespace
}  // namespace lanvrick
