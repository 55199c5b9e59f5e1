#pragma once

namespace quib {

// How a pair of numbers of a data set gives a complex value.
enum class DataFormat { magnitude_angle, db_angle, real_imaginary };

// How a device file's numbers relate to the program's: its frequencies times
// frequency_factor are in the program's frequency unit, and its data are referred to
// reference_ohm (0: to zd already). A circuit file stores only the plotted Sij, so its data can
// be referred to another impedance only when they name every one.
struct DeviceUnits {
    double frequency_factor = 1.0;
    DataFormat format = DataFormat::magnitude_angle;
    double reference_ohm = 0.0;
    bool stored_results = false;
};

}  // namespace quib
