// Opening a web address in the desktop's browser and anything else as a document.
#pragma once

#include "core/process_services.h"

namespace lanvrick {

// Opens what the shell's "open" verb would: a web address ("scheme://…") in the desktop's
// browser, anything else as a document through `documents`.
class WebAddressOpener : public DocumentOpener {
public:
    explicit WebAddressOpener(DocumentOpener& documents) : documents_(documents) {}
    bool OpenDocument(const QString& path) override;

private:
    DocumentOpener& documents_;
};

}  // namespace lanvrick
