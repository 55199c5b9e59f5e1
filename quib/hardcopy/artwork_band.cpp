// The band of eight dot rows: boxes filled into it, mitre triangles cut out of it.
#include "hardcopy/artwork_band.h"

#include <algorithm>
#include <cstdlib>

#include "core/number_format.h"

namespace quib {
namespace {

// A shape this many rows above the band's top still asks for another band.
constexpr int rows_past_lowest_shape = 10;

// Bit row k's bit of a band's eight: bit row 0 is the most significant.
std::uint8_t bit_of_row(int k) {
    // k = 0 gives 0x80 and k = 3 gives 0x10. The LaserJet layout uses the same order for the eight
    // columns within a byte.
    return static_cast<std::uint8_t>(0x80u >> k);
}

void clear_dot(ArtworkBand& band, int k, int column) {
    // The LaserJet buffer holds whole rows with eight columns to a byte: column 19 is bit 3 of
    // byte 2 in its row. The dot-matrix buffer has one byte per column, whose bits are the eight
    // rows. `ArtworkBand::dot` relies on the same layout.
    if (band.printer == ArtworkPrinter::laserjet) {
        band.buffer[static_cast<std::size_t>(k * laserjet_row_bytes + column / 8)] &=
            static_cast<std::uint8_t>(~bit_of_row(column % 8));
    } else {
        band.buffer[static_cast<std::size_t>(column)] &= static_cast<std::uint8_t>(~bit_of_row(k));
    }
}

// Whether the dot at (row, column t columns into the triangle) lies inside the mitre
// triangle of a corner whose parts lie as the direction sum says.
bool inside_mitre(int direction_sum, int row, int y_top, int y_bottom, int t) {
    // With y_top 100, y_bottom 110 and t = 4, sum 10 takes the rows before 106 and sum 5 those
    // after it; sums 12 and 3 divide at 104 instead. The comparisons are strict, so dots on the
    // slanted edge stay.
    switch (direction_sum) {
    case 10: return row < y_bottom - t;
    case 12: return row < y_top + t;
    case 5: return row > y_bottom - t;
    case 3: return row > y_top + t;
    default: return false;
    }
}

}  // namespace

// The dot-matrix buffer has one byte more than the width because column `width` itself can be
// printed.
ArtworkBand::ArtworkBand(ArtworkPrinter printer_, int artwork_width)
    : printer(printer_),
      width(artwork_width),
      band_step(printer_ == ArtworkPrinter::laserjet ? 1 : 2),
      buffer(printer_ == ArtworkPrinter::laserjet ? static_cast<std::size_t>(bit_rows_per_band * laserjet_row_bytes)
                                                  : static_cast<std::size_t>(artwork_width + 1)) {}

void ArtworkBand::start() {
    // Zero stands for a band without shapes so far; `print_bands` holds the header back until a
    // band raises it.
    band_right = 0;
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    ++band_count;
}

bool ArtworkBand::dot(int k, int column) const {
    if (printer == ArtworkPrinter::laserjet) {
        return (buffer[static_cast<std::size_t>(k * laserjet_row_bytes + column / 8)] & bit_of_row(column % 8)) != 0;
    }
    return (buffer[static_cast<std::size_t>(column)] & bit_of_row(k)) != 0;
}

void fill_row_span(ArtworkBand& band, int k, int left, int right) {
    std::uint8_t* row = band.buffer.data() + k * laserjet_row_bytes;
    const int b1 = left / 8;
    const int b2 = right / 8;
    // Both ends are included. Columns 3 to 12 give 0x1F in byte 0 and 0xF8 in byte 1; columns 2 to
    // 5 share a byte, where 0x3F and 0xFC leave 0x3C. `left` must not exceed `right`.
    const auto left_mask = static_cast<std::uint8_t>(0xFFu >> (left % 8));
    const auto right_mask = static_cast<std::uint8_t>(0xFFu << (7 - right % 8));
    if (b1 == b2) {
        row[b1] |= static_cast<std::uint8_t>(left_mask & right_mask);
        return;
    }
    row[b1] |= left_mask;
    row[b2] |= right_mask;
    std::fill(row + b1 + 1, row + b2, std::uint8_t{0xFF});
}

void draw_fill_box(ArtworkBand& band, ArtworkBox& box) {
    // This is tested even when the box misses the present band. A bottom row of 100 asks for more
    // while band_top is below 110.
    if (box[box_bottom] + rows_past_lowest_shape > band.band_top) {
        band.more_bands = true;
    }
    std::uint8_t bits = 0;
    for (int k = 0; k < bit_rows_per_band; ++k) {
        // Shifting once per row brings the first row to the top bit, matching `bit_of_row`: a box
        // on the first two rows only gives 0xC0.
        bits = static_cast<std::uint8_t>(bits << 1);
        const int row = band.row_of(k);
        if (box[box_top] <= row && row <= box[box_bottom]) {
            bits = static_cast<std::uint8_t>(bits | 1u);
            band.band_right = std::max<int>(band.band_right, box[box_right]);
        }
    }
    // The limits are written back into the caller's box and keep the column indexes below within
    // the buffer.
    box[box_left] = static_cast<std::int16_t>(std::clamp<int>(box[box_left], 0, band.width));
    box[box_right] = static_cast<std::int16_t>(std::clamp<int>(box[box_right], 0, band.width));
    if (bits == 0) {
        return;
    }
    if (band.printer == ArtworkPrinter::laserjet) {
        for (int k = 0; k < bit_rows_per_band; ++k) {
            if ((bits & bit_of_row(k)) != 0) {
                fill_row_span(band, k, box[box_left], box[box_right]);
            }
        }
        return;
    }
    for (int column = box[box_left]; column <= box[box_right]; ++column) {
        band.buffer[static_cast<std::size_t>(column)] |= bits;
    }
}

void draw_corner_clear(ArtworkBand& band, const Net& corner) {
    const ArtworkBox& box = corner.artwork_box;
    // For a corner these two entries hold signed leg lengths, not edges. With a top of 200 and a
    // leg of -20 the triangle covers rows 180 to 200. Corners must be cleared after the boxes are
    // filled, as a later fill would set the dots again.
    const int legs_x = box[box_right];
    const int legs_y = box[box_bottom];
    const int y_top = box[box_top] + std::min(legs_y, 0);
    const int y_bottom = y_top + std::abs(legs_y);
    if (y_bottom + rows_past_lowest_shape > band.band_top) {
        band.more_bands = true;
    }
    const int unlimited_left = box[box_left] + std::min(legs_x, 0);
    const int x_left = std::clamp(unlimited_left, 0, band.width);
    const int x_right = std::clamp(unlimited_left + std::abs(legs_x), 0, band.width);
    // The slope turns columns into rows: 20 rows over 40 columns give 0.5, so column 10 has t = 5.
    // A single column would divide by zero, and its t is 0 whatever the slope.
    const double slope = x_left == x_right ? 1.0 : static_cast<double>(y_bottom - y_top) / (x_right - x_left);
    for (int k = 0; k < bit_rows_per_band; ++k) {
        const int row = band.row_of(k);
        if (row < y_top || row > y_bottom) {
            continue;
        }
        band.band_right = std::max(band.band_right, x_right);
        for (int column = x_left; column <= x_right; ++column) {
            const int t = static_cast<int>(round_half_even((column - x_left) * slope));
            if (inside_mitre(corner.artwork_word, row, y_top, y_bottom, t)) {
                clear_dot(band, k, column);
            }
        }
    }
}

}  // namespace quib
