// One band of eight dot rows, the artwork's only raster memory, and what draws into it.
#pragma once

#include <cstdint>
#include <vector>

#include "hardcopy/artwork_geometry.h"

namespace quib {

enum class ArtworkPrinter { dot_matrix, laserjet };

// Bytes of one LaserJet raster row: every column 0 to 1200 and the spare byte a row of
// send_band may carry past its last touched column.
inline constexpr int laserjet_row_bytes = 151;
inline constexpr int bit_rows_per_band = 8;

// One band of eight bit rows: the only raster memory of the artwork, so a page is never held.
struct ArtworkBand {
    ArtworkBand(ArtworkPrinter printer, int artwork_width);

    ArtworkPrinter printer;
    int width;         // W, the last printable column
    int band_top = 0;  // first dot row of the band
    int band_advance = 0;
    int band_count = -1;
    int band_step;       // dot rows between two bit rows
    int band_right = 0;  // rightmost column a shape touched in this band
    bool more_bands = true;
    bool header_pending = true;
    // LaserJet: 8 raster rows of laserjet_row_bytes, the leftmost dot in the top bit of a
    // byte. Dot-matrix: one byte per column 0 to W, bit 7 − k the dot of bit row k.
    std::vector<std::uint8_t> buffer;

    // The dot row of bit row k.
    int row_of(int k) const { return band_top + band_step * k; }
    // A new band: nothing touched, all dots clear, counted.
    void start();
    bool dot(int k, int column) const;
};

// Fills the box's dots in the band (left and right limited to 0 … W and kept so in the box).
void draw_fill_box(ArtworkBand& band, ArtworkBox& box);
// Clears the mitre triangle of a corner record whose corner flag is set.
void draw_corner_clear(ArtworkBand& band, const Net& corner);
// Sets dots left … right (within 0 … W) of LaserJet raster row k.
void fill_row_span(ArtworkBand& band, int k, int left, int right);

}  // namespace quib
