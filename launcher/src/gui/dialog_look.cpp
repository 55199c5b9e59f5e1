// The look every dialog shares: modal, fixed border, the dialog font, captions for fields.
#include "gui/dialog_look.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>

namespace lanvrick {

void ApplyDialogLook(QDialog& dialog) {
    QFont font = dialog.font();
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(tahoma)) {
        font.setFamily(tahoma);
    }
    font.setPointSize(8);
    dialog.setFont(font);
    dialog.setModal(true);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void FixDialogSize(QDialog& dialog, QSize client_size_px) {
    // The larger value wins in each dimension separately: a 300 by 200 design with a minimum hint
    // of 320 by 180 becomes 320 by 200.
    dialog.setFixedSize(client_size_px.expandedTo(dialog.minimumSizeHint()));
}

QLabel* CaptionFor(QWidget* field, const char* name, const char* caption) {
    auto* label = Named(new QLabel(QString::fromUtf8(caption), field->parentWidget()), name);
    label->setBuddy(field);
    return label;
}

}  // namespace lanvrick
