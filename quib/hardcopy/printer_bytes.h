// What the printers are sent: header, band bytes, the advance after a band, the reset.
#pragma once

#include <string>
#include <string_view>

#include "hardcopy/artwork_band.h"

namespace quib {

// The labels and the printer set-up that go before the first band sent: PCL on the
// LaserJet (150 dpi raster started below the labels), ESC/P on the dot-matrix printer.
std::string header_bytes(const ArtworkBand& band, std::string_view label_1, std::string_view label_2);

// The band's dots up to its rightmost touched column (at most W), as the printer takes them;
// nothing while the header is still pending.
std::string band_bytes(const ArtworkBand& band);

// Rows to the next band: 8 on the LaserJet; on the dot-matrix printer 7 after an even band and
// 9 after an odd one, so that two passes of every second row cover 16 rows.
void advance_after_band(ArtworkBand& band);

// The LaserJet's reset, which ejects the page.
std::string laserjet_reset_bytes();

}  // namespace quib
