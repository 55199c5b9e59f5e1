// What the core needs from the user interface: message boxes, their buttons, the way out.
#pragma once

#include <QString>

namespace lanvrick {

enum class MessageIcon { Error, Warning, Information, Confirmation };
// Every Yes of YesNo and YesNoCancel destroys something (an entry, a group, an entry replaced),
// so No is their default button. RetrySaveAsDiscard is the question after a failed save at exit;
// RunAnywayCancel the warning before a run DOS may not make; ReadOnlyQuit the question when
// another window has the catalogue; KeepMineTakeTheirsSaveAsCancel the one before a save over a
// catalogue changed elsewhere. A box that can end without a choice (the command line's) answers
// Cancel.
enum class MessageButtons {
    Ok,
    YesNo,
    YesNoCancel,
    RetrySaveAsDiscard,
    RunAnywayCancel,
    ReadOnlyQuit,
    KeepMineTakeTheirsSaveAsCancel,
};
enum class MessageAnswer {
    Ok,
    Yes,
    No,
    Cancel,
    Retry,
    SaveAs,
    Discard,
    RunAnyway,
    ReadOnly,
    Quit,
    KeepMine,
    TakeTheirs
};

// What the core needs from the user interface: message boxes and the way out of the program.
// The GUI shows real message boxes; tests record the calls.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // Shows a modal message box and returns the button the user chose.
    virtual MessageAnswer ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                                      MessageButtons buttons) = 0;
    // Ends the program without showing the main window; the normal shutdown has already run.
    virtual void EndProgram() = 0;
};

// A message box with the "Error" caption, the error icon and an OK button.
void ShowError(UserMessages& messages, const QString& text);
// A message box with the "Information" caption, the information icon and an OK button.
void ShowInformation(UserMessages& messages, const QString& text);

}  // namespace lanvrick
