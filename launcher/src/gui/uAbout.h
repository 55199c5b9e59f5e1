// The about box, whose link opens the program's home page through the document opener.
#pragma once

#include <QDialog>

#include "core/process_services.h"

namespace lanvrick {

// The about box; its link label opens the program's home page through the document opener.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    TfmAbout(QWidget* owner, DocumentOpener& opener);
};

}  // namespace lanvrick
