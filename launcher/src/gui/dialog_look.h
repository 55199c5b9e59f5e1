// What every launcher dialog shares: modality, size, font, named controls, field captions.
#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace lanvrick {

// What every launcher dialog shares: modal, a fixed border at its design client size, the
// 8-point "Tahoma" font where the system has that family (its own family at 8 points elsewhere),
// and controls known by their object names. Qt centres a dialog on its owner when it is shown.

// Called first, so that the controls are made in the dialog's font.
void ApplyDialogLook(QDialog& dialog);
// Called once the controls are laid out. A font wider than the one the sizes were designed for
// makes the dialog as much larger as its controls need, rather than cutting their captions off.
void FixDialogSize(QDialog& dialog, QSize client_size_px);

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A caption beside the field, in the field's parent; the caption's accelerator focuses the field.
QLabel* CaptionFor(QWidget* field, const char* name, const char* caption);

}  // namespace lanvrick
