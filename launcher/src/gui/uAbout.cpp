// The about box: the program's picture, name, purpose, copyright and home-page link.
#include "gui/uAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialog_look.h"
#include "gui/home_pages.h"
#include "gui/launcher_pictures.h"
#include "gui/link_label.h"

namespace lanvrick {

TfmAbout::TfmAbout(QWidget* owner, DocumentOpener& opener) : QDialog(owner) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About Lanvrick"));
    ApplyDialogLook(*this);

    auto* picture = Named(new QLabel(this), "imgProgram");
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    picture->setFixedSize(48, 48);

    QLabel* name = Named(new QLabel(QStringLiteral("Lanvrick v1.9 by Quendar Software"), this), "lbProgramName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    QLabel* purpose =
        Named(new QLabel(QStringLiteral("Keeps a catalogue of your DOS applications and starts them in DOSBox."), this),
              "lbPurpose");
    purpose->setWordWrap(true);
    QLabel* copyright = Named(
        new QLabel(QStringLiteral("Copyright \u00A9 Quendar Software. All rights reserved."), this), "lbCopyright");

    auto* link = Named(new LinkLabel(QString::fromLatin1(ProgramHomePage), this), "lbHomePage");
    // The lambda keeps opener by reference, so the opener must outlive the dialog. What is opened
    // is the label's own text, so a change to the shown text changes the target too.
    connect(link, &LinkLabel::clicked, this, [&opener, link] { opener.OpenDocument(link->text()); });

    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "btOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(purpose);
    texts->addWidget(copyright);
    texts->addSpacing(6);
    texts->addWidget(link);
    texts->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addSpacing(10);
    body->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(body, 1);
    whole->addLayout(buttons);
    FixDialogSize(*this, QSize(360, 200));
}

}  // namespace lanvrick
