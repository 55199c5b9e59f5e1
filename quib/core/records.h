// The records of a design: matrix cells, terminals, nets, parts rows, the board, sweep points.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/complex.h"
#include "core/short_string.h"

namespace quib {

struct PartEntry;
struct Net;

// One cell of a scattering-matrix list; a null value is an exact zero.
struct SEntry {
    Complex* value = nullptr;
    SEntry* next = nullptr;
};

// Direction codes of terminals: the side, seen from the net, on which the joined part lies.
inline constexpr std::uint8_t direction_up = 1;
inline constexpr std::uint8_t direction_right = 2;
inline constexpr std::uint8_t direction_left = 4;
inline constexpr std::uint8_t direction_down = 8;
inline constexpr std::uint8_t direction_left_right = 6;  // inner terminals of a device
inline constexpr std::uint8_t direction_up_down = 9;

// One terminal.
struct Connection {
    std::int16_t port_number = 0;  // board connector 1 to 4, else 0
    std::int16_t part_port = 0;    // the part's port 1 to n, on a part net
    double x_mm = 0.0;
    double y_mm = 0.0;
    std::uint8_t direction = 0;
    Net* net = nullptr;
    Connection* next = nullptr;
    Connection* mate = nullptr;  // null for a board-connector terminal
    SEntry* matrix_row = nullptr;
    // During analysis, for a board connector needed only as a row or only as a column.
    bool leaving_only = false;
    bool incident_only = false;
};

// A node of the circuit graph: a part net (part set), a junction node (part null, node set)
// or one of the five port nets.
struct Net {
    PartEntry* part = nullptr;
    Connection* connections = nullptr;
    double x_mm = 0.0;  // a junction node sits at the mean of its connections
    double y_mm = 0.0;
    bool node = false;    // junction node; for a port net: the board connector is joined
    bool ground = false;  // the junction node is grounded
    Net* next = nullptr;
    Net* second_line = nullptr;  // coupled lines: part pointer and position of the second line
    std::array<std::int16_t, 4> artwork_box{};
    std::int16_t connection_count = 0;  // during analysis: ports of the net's matrix
    std::int16_t artwork_word = 0;      // direction sum of a junction node
    bool corner = false;                // drawn with a mitred corner
    std::int16_t port_field = 0;        // port net: its index 0 to 4; junction: board connectors held
};

// The reals a part model derives from a description; lengths mm, losses Np/mm at fd.
struct PartModel {
    double length = 0.0;
    double width = 0.0;
    double z_even = 0.0;
    double z_odd = 0.0;
    double alpha_c = 0.0;
    double alpha_d = 0.0;
    double alpha_c_odd = 0.0;
    double alpha_d_odd = 0.0;
    double line_length = 0.0;
    double wavelengths = 0.0;
    double wavelengths_odd = 0.0;
    double z_static = 0.0;
    double z_odd_static = 0.0;
    double z_high = 0.0;
    double z_odd_high = 0.0;
    double eeff = 0.0;
    double eeff_odd = 0.0;
    double u_even = 0.0;
    double u_odd = 0.0;
    double g_ratio = 0.0;
    double pitch = 0.0;
    double lumped_form = 0.0;
    // The strip width dispersion works on: the drawn width, but for a row drawn with
    // Manhattan sizes the width the static model analysed, since a drawn size changes only
    // the picture.
    double dispersion_width = 0.0;
};

// One data set of a device file, in the arena: its frequency (when the file gives them) and
// its ports-by-ports matrix in the order of a part matrix.
struct DeviceDataSet {
    double frequency = 0.0;
    SEntry* matrix = nullptr;
    DeviceDataSet* next = nullptr;
};

// What a device row read from its file, and the data set the sweep's interpolation stands
// at, which moves on with the frequency.
struct DeviceData {
    DeviceDataSet* sets = nullptr;
    bool has_frequencies = false;
    const DeviceDataSet* cursor = nullptr;
    // The line of the file, from 1, whose numbers could not be read; 0 when none.
    int error_line = 0;
};

// One editable text row on screen: a parts row, a plot or board field, or a window label.
struct PartEntry {
    PartModel model;
    std::int16_t column = 0;
    std::int16_t last_column = 0;
    std::int16_t cursor = 0;
    std::int16_t anchor_column = 0;
    std::int16_t row = 0;
    std::int16_t ports = 0;
    std::int16_t placements = 0;
    SEntry* part_matrix = nullptr;
    DeviceData device;  // device rows (d, i) only
    bool enabled = false;
    bool changed = false;
    bool right_aligned = false;
    bool electrical = false;
    bool evaluated = false;
    bool stepped = false;
    bool swept = false;
    PartEntry* next = nullptr;
    PartEntry* previous = nullptr;
    FieldText text;
    char kind = ' ';
};

inline constexpr int parts_row_count = 18;
inline constexpr const char* parts_row_letters = "abcdefghijklmnopqr";

// The twelve text-valued board parameters, in file order.
enum class BoardParam : int { zd = 0, fd, er, h, s, c, r, a, mt, sr, lt, cd };
inline constexpr int board_text_param_count = 12;

// Validity flags in file-key order; the board is usable when the first twelve are set.
enum class BoardKey : int { zd = 0, fd, er, h, s, c, r, a, mt, sr, lt, cd, p, d, t, m };

enum class BoardType : int { microstrip = 0, stripline = 1, manhattan = 2 };
enum class ArtworkFormat : int { dot_matrix = 0, laserjet = 1, hpgl_file = 2, gerber_files = 3 };

struct BoardValueText {
    FieldText value;
    FieldText prefix;
};

struct Board {
    std::array<BoardValueText, board_text_param_count> texts{};
    std::array<double, board_text_param_count> values{};
    char fd_prefix = 'G';
    double p = 0.0;            // photographic reduction ratio
    double m = 0.0;            // mitering fraction
    bool homogeneous = false;  // stripline or Manhattan
    bool manhattan = false;
    int display = 0;  // 0 VGA or the program's choice, 1 EGA
    ArtworkFormat artwork_format = ArtworkFormat::dot_matrix;
    std::uint16_t param_valid = 0;

    double value(BoardParam p_) const { return values[static_cast<int>(p_)]; }
    double& value(BoardParam p_) { return values[static_cast<int>(p_)]; }
    bool valid(BoardKey key) const { return (param_valid >> static_cast<int>(key)) & 1u; }
    void set_valid(BoardKey key, bool on);
    BoardType type() const;
    void set_type(BoardType type);
};

// Flags zd … cd all set.
bool board_ok(const Board& board);

// Quantities derived from the board whenever it has been read or changed.
struct BoardDerived {
    double manhattan_length_mm = 0.0;  // 0.1·s: artificial part length, artwork grid
    double manhattan_width_mm = 0.0;   // 0.05·s: artificial part width
    double ref_width_mm = 0.0;         // drawn width of a line of impedance zd
    double rs_fd_ohm = 0.0;            // surface resistance of the metal at fd
    double lambda_fd_mm = 0.0;         // free-space wavelength at fd
    // Layout scales (board millimetres per screen pixel) and the reference line's half-width
    // in whole pixels across and down.
    double screen_mm_per_px_x = 0.0;
    double screen_mm_per_px_y = 0.0;
    long ref_half_px_x = 0;
    long ref_half_px_y = 0;
    // Artwork dot pitches (board millimetres per printer dot, across and down) from p, and
    // the reference line's half-width in whole dots.
    double dot_pitch_x_mm = 0.0;
    double dot_pitch_y_mm = 0.0;
    long ref_half_dots_x = 0;
    long ref_half_dots_y = 0;
    // The r value text, its prefix text and "m", for messages about the resolution.
    ShortString<9> resolution_label;
};

// The swept part quantity.
struct SweepParameter {
    PartEntry* owner = nullptr;
    char quantity = ' ';
    char prefix = ' ';
    char unit = ' ';
    ShortString<6> label;
    ShortString<6> unit_label;
    double first_factor = 0.0;
    double second_factor = 0.0;
    std::int16_t quantity_index = 0;
    double design_omega = 0.0;
    double current_value = 0.0;
    bool active = false;
};

struct SweepPoint {
    SweepPoint* next = nullptr;
    SweepPoint* previous = nullptr;
    bool valid = false;
    double re = 0.0;
    double im = 0.0;
};

struct CurveNode {
    CurveNode* next = nullptr;
    CurveNode* previous = nullptr;
    std::array<double, 3> smoothing{};
};

struct KeyLogEntry {
    std::uint8_t key = 0;
    std::int16_t node_ordinal = 0;
};

inline constexpr int key_log_capacity = 1999;

// Links records that lie side by side into a list, both ways.
template <typename Record>
void link_list(Record* first, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        first[k].next = k + 1 < count ? &first[k + 1] : nullptr;
        first[k].previous = k > 0 ? &first[k - 1] : nullptr;
    }
}

}  // namespace quib
