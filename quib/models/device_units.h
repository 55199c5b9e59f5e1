// How a device file's numbers relate to the program's: frequency unit and reference impedance.
#pragma once

namespace quib {

// How a pair of numbers of a data set gives a complex value.
enum class DataFormat { magnitude_angle, db_angle, real_imaginary };

// How a device file's numbers relate to the program's: its frequencies times
// frequency_multiplier over frequency_divisor are in the program's frequency unit, and its
// data are referred to reference_ohm (0: to zd already). A circuit file stores only the
// plotted Sij, so its data can be referred to another impedance only when they name every one.
struct DeviceUnits {
    double frequency_multiplier = 1.0;
    double frequency_divisor = 1.0;
    DataFormat format = DataFormat::magnitude_angle;
    double reference_ohm = 0.0;
    bool stored_results = false;
};

// The ratio of the file's frequency unit to the program's, both in Hz. A smaller unit is a
// division by a whole power of ten: 3e8 Hz times 1e-9 would miss 0.3 GHz by a rounding and
// put a sweep from 0.3 outside the data.
inline void set_frequency_units(DeviceUnits& units, double file_unit_hz, double program_unit_hz) {
    const bool larger = file_unit_hz >= program_unit_hz;
    units.frequency_multiplier = larger ? file_unit_hz / program_unit_hz : 1.0;
    units.frequency_divisor = larger ? 1.0 : program_unit_hz / file_unit_hz;
}

inline double in_program_unit(const DeviceUnits& units, double frequency) {
    return frequency * units.frequency_multiplier / units.frequency_divisor;
}

}  // namespace quib
