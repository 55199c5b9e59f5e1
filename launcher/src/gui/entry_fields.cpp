// The entry dialog's fields turned into a catalogue entry, and an entry shown in them.
#include "gui/entry_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/uCmnFunc.h"

namespace lanvrick {
namespace {

QString TrimmedField(const QLineEdit& field) {
    // After trimming, neither end is a blank or a break, so removing the inner breaks exposes no
    // new blank there. Breaks vanish without a space in their place: "a\r\nb" becomes "ab".
    return RemoveLineBreaks(Trim(field.text()));
}

}  // namespace

QString RemoveLineBreaks(const QString& text) {
    QString result = text;
    result.remove(u'\r');
    result.remove(u'\n');
    return result;
}

QString GroupFromDialog(const TfmAddEditEntry& dialog) {
    return RemoveLineBreaks(Trim(dialog.cmbGroup->currentText()));
}

TAppEntry EntryFromDialog(const TfmAddEditEntry& dialog, int group_index) {
    TAppEntry entry;
    entry.Name = TrimmedField(*dialog.edName);
    entry.PathToExecutable = TrimmedField(*dialog.edPathToExecutable);
    entry.Parameters = TrimmedField(*dialog.edParameters);
    entry.PathToIcon = TrimmedField(*dialog.edPathToIcon);
    entry.UserManual = TrimmedField(*dialog.edUserManual);
    entry.Description = RemoveLineBreaks(dialog.edDescription->text());
    entry.GroupIndex = group_index;
    entry.Options = dialog.gbDOSBoxOptions->Options();
    return entry;
}

void ShowEntryInDialog(const TAppEntry& entry, TfmAddEditEntry& dialog) {
    dialog.edName->setText(entry.Name);
    dialog.edPathToExecutable->setText(entry.PathToExecutable);
    dialog.edParameters->setText(entry.Parameters);
    dialog.edPathToIcon->setText(entry.PathToIcon);
    dialog.edUserManual->setText(entry.UserManual);
    dialog.edDescription->setText(entry.Description);
    dialog.gbDOSBoxOptions->SetOptions(entry.Options);
}

}  // namespace lanvrick
