// The PCL and ESC/P bytes of the labels, the printer set-up and each band.
#include "hardcopy/printer_bytes.h"

#include <algorithm>

namespace quib {
namespace {

constexpr char esc = '\x1b';
// The label lines are centred on this PCL column (decipoints of the cursor position).
constexpr int label_centre_x = 1200;
// A LaserJet label character is 30 cursor units wide.
constexpr int label_char_width = 30;
// Rows of 1/216 inch the dot-matrix paper moves after an even and an odd pass.
constexpr char feed_after_even_pass = 11;
constexpr char feed_after_odd_pass = 13;

std::string esc_sequence(std::string_view text) {
    std::string bytes(1, esc);
    bytes.append(text);
    return bytes;
}

// ESC "*p" x "x" y "Y": the PCL cursor to (x, y).
std::string pcl_cursor(int x, int y) {
    return esc_sequence("*p" + std::to_string(x) + "x" + std::to_string(y) + "Y");
}

std::string laserjet_label(std::string_view label, int y) {
    const int length = static_cast<int>(label.size());
    // Half of 30 units a character is taken off the centre: 20 characters start at 1200 - 300 =
    // 900.
    std::string bytes = pcl_cursor(label_centre_x - label_char_width * length / 2, y);
    bytes.append(label);
    return bytes;
}

std::string laserjet_header(int width, std::string_view label_1, std::string_view label_2) {
    std::string bytes = esc_sequence("E");
    bytes += esc_sequence("&l0O") + esc_sequence("&l2A") + esc_sequence("(0U") + esc_sequence("(s0p10h12v0s3b3T");
    bytes += laserjet_label(label_1, 1450 - width);
    bytes += laserjet_label(label_2, 1500 - width);
    bytes += '\r';
    bytes += esc_sequence("(s0B");
    // At 150 dpi a dot is two cursor units, so starting width units left of 1200 centres the
    // raster: a width of 600 runs from 600 to 1800. The cursor must be placed before *r1A, which
    // starts the raster at its column.
    bytes += pcl_cursor(1200 - width, 1600 - width);
    bytes += esc_sequence("*t150R");
    bytes += esc_sequence("*r1A");
    return bytes;
}

// A label right-aligned in a field of half its length plus 26 characters, with CR LF.
std::string dot_matrix_label(std::string_view label) {
    // This centres the label on column 26: 20 characters make a field of 36, so 16 spaces go
    // first.
    const std::size_t field = label.size() / 2 + 26;
    std::string bytes(field - label.size(), ' ');
    bytes.append(label);
    bytes.append("\r\n");
    return bytes;
}

std::string dot_matrix_header(std::string_view label_1, std::string_view label_2) {
    std::string bytes = esc_sequence("E") + esc_sequence("G");
    bytes += dot_matrix_label(label_1);
    bytes += dot_matrix_label(label_2);
    bytes += esc_sequence("F") + esc_sequence("H");
    return bytes;
}

std::string laserjet_band(const ArtworkBand& band, int last_column) {
    // The count covers columns 0 to last_column, with a spare byte unless last_column is a
    // multiple of 8: 16 gives 3 bytes and 17 gives 4.
    const int count = last_column / 8 + 1 + (last_column % 8 > 0 ? 1 : 0);
    std::string bytes;
    for (int k = 0; k < bit_rows_per_band; ++k) {
        bytes += esc_sequence("*b" + std::to_string(count) + "W");
        const auto* row = band.buffer.data() + k * laserjet_row_bytes;
        bytes.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(count));
    }
    return bytes;
}

std::string dot_matrix_band(const ArtworkBand& band, int last_column) {
    const int columns = last_column + 1;
    std::string bytes = esc_sequence("L");
    // ESC L takes the column count low byte first, then one byte for each column: 600 columns go
    // as 88 and 2.
    bytes += static_cast<char>(columns % 256);
    bytes += static_cast<char>(columns / 256);
    bytes.append(reinterpret_cast<const char*>(band.buffer.data()), static_cast<std::size_t>(columns));
    bytes += '\r';
    bytes += esc_sequence("J");
    // 7 rows of 1/144 inch are 10.5/216 and 9 rows are 13.5/216; feeding 11 and 13 keeps a pair of
    // passes at exactly 24/216 inch, its 16 rows.
    bytes += band.band_count % 2 == 1 ? feed_after_odd_pass : feed_after_even_pass;
    return bytes;
}

}  // namespace

std::string header_bytes(const ArtworkBand& band, std::string_view label_1, std::string_view label_2) {
    if (band.printer == ArtworkPrinter::laserjet) {
        return laserjet_header(band.width, label_1, label_2);
    }
    return dot_matrix_header(label_1, label_2);
}

std::string band_bytes(const ArtworkBand& band) {
    if (band.header_pending) {
        return {};
    }
    const int last_column = std::min(band.band_right, band.width);
    if (band.printer == ArtworkPrinter::laserjet) {
        return laserjet_band(band, last_column);
    }
    return dot_matrix_band(band, last_column);
}

void advance_after_band(ArtworkBand& band) {
    if (band.printer == ArtworkPrinter::laserjet) {
        band.band_advance = 8;
    } else {
        band.band_advance = band.band_count % 2 == 1 ? 9 : 7;
    }
}

std::string laserjet_reset_bytes() {
    return esc_sequence("E");
}

}  // namespace quib
