// Opening documents with the desktop's handler, which needs the GUI application object.
#pragma once

#include "core/process_services.h"

namespace lanvrick {

// Opens documents with the desktop's handler for their type. It needs the GUI application
// object; without one (the command line) nothing can be opened.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool OpenDocument(const QString& path) override;
};

}  // namespace lanvrick
