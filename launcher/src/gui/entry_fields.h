// Between the entry dialog's fields and a catalogue entry, without line breaks in any text.
#pragma once

#include <QString>

#include "core/uStruct.h"
#include "gui/uAddEditEntry.h"

namespace lanvrick {

// The catalogue file holds one value a line, so no stored text may carry CR or LF.
QString RemoveLineBreaks(const QString& text);

// The group text of the entry dialog as it is looked up or added: trimmed, without line breaks.
QString GroupFromDialog(const TfmAddEditEntry& dialog);
// The entry the dialog describes, under group `group_index`: the name and paths trimmed, the
// description as typed, every text without line breaks; the DOSBox options as the dialog has them.
TAppEntry EntryFromDialog(const TfmAddEditEntry& dialog, int group_index);
// Fills the dialog's fields with the entry's.
void ShowEntryInDialog(const TAppEntry& entry, TfmAddEditEntry& dialog);

}  // namespace lanvrick
