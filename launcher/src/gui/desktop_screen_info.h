// The screens of the GUI application behind the ScreenInfo seam.
#pragma once

#include "core/process_services.h"

namespace lanvrick {

// The primary screen of the GUI application.
class DesktopScreenInfo : public ScreenInfo {
public:
    std::optional<QSize> PrimaryScreenSize() const override;
    std::vector<QRect> ScreenAreas() const override;
};

}  // namespace lanvrick
