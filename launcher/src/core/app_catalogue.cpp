// The catalogue's groups and entries: finding, adding, changing, deleting and moving them.
#include "core/app_catalogue.h"

namespace lanvrick {

AppCatalogue::AppCatalogue(SystemPaths paths, UserMessages& messages) : paths_(std::move(paths)), messages_(messages) {}

// Gives the first exact match, or -1 when no group has the name.
int AppCatalogue::FindGroup(const QString& name) const {
    return static_cast<int>(group_names_.indexOf(name));
}

// Duplicate names are not refused here. The returned position is the number an entry stores in
// GroupIndex.
int AppCatalogue::AddGroup(const QString& name) {
    group_names_.append(name);
    return static_cast<int>(group_names_.size()) - 1;
}

int AppCatalogue::FindEntry(const QString& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Like the other edits here, this leaves modified_ alone; SetCatalogueModified records a change.
void AppCatalogue::AddEntry(TAppEntry entry) {
    entries_.push_back(std::move(entry));
}

void AppCatalogue::SetEntry(int position, TAppEntry entry) {
    if (position >= 0 && static_cast<std::size_t>(position) < entries_.size()) {
        entries_[static_cast<std::size_t>(position)] = std::move(entry);
    }
}

void AppCatalogue::DeleteEntry(int position) {
    if (position >= 0 && static_cast<std::size_t>(position) < entries_.size()) {
        // Later entries move down one, so positions obtained earlier no longer fit them.
        entries_.erase(entries_.begin() + position);
    }
}

void AppCatalogue::RenameGroup(int position, const QString& name) {
    if (position >= 0 && position < group_names_.size()) {
        group_names_[position] = name;
    }
}

void AppCatalogue::DeleteGroup(int position) {
    if (position < 0 || position >= group_names_.size()) {
        return;
    }
    // Erasing must come before renumbering: otherwise entries of the next group would take this
    // position and be erased too.
    std::erase_if(entries_, [position](const TAppEntry& entry) { return entry.GroupIndex == position; });
    for (TAppEntry& entry : entries_) {
        if (entry.GroupIndex > position) {
            --entry.GroupIndex;
        }
    }
    group_names_.removeAt(position);
}

void AppCatalogue::MoveGroup(int from, int to) {
    const int count = static_cast<int>(group_names_.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) {
        return;
    }
    group_names_.move(from, to);
    for (TAppEntry& entry : entries_) {
        // A reference, so the branches below renumber the entry itself.
        int& b = entry.GroupIndex;
        // Moving group 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2, while 0 and 4 stay. Moving 3
        // to 1 turns 3 into 1, 1 into 2 and 2 into 3. The else chain keeps an entry from being
        // renumbered twice.
        if (b == from) {
            b = to;
        } else if (from < to && b > from && b <= to) {
            --b;
        } else if (from > to && b >= to && b < from) {
            ++b;
        }
    }
}

}  // namespace lanvrick
