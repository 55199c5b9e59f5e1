// The reader of a device file for a row: its template first, then its data sets.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/indefinite_matrix.h"
#include "core/records.h"
#include "models/device_stream.h"
#include "models/device_template.h"
#include "models/device_units.h"

namespace quib {

struct ProgramState;
struct PartEntry;

// Reads the text of a device file for a row: first its template (and how its numbers are to
// be taken), then its data sets into the arena. Every failure sets error_flag with the message
// and makes the row the current field.
class DeviceReader {
public:
    DeviceReader(ProgramState& state, PartEntry& row, std::string_view text)
        : state_(state), row_(row), stream_(text) {}

    // fixed_ports 1 to 4 for an s1p to s4p file, 0 for a template file; indefinite for kind i.
    bool read_header(int fixed_ports, bool indefinite);
    // The device's ports: those of the template, one more when indefinite.
    int ports() const { return ports_; }
    // Every data set up to the end of the data into row.device.
    bool read_data_sets();

private:
    bool find_template(std::string_view& line);
    bool skip_to_stored_results(std::string_view& line);
    void read_board_line(std::string_view line);
    bool check_reference();
    // One data set into the working matrix; false at the end of the data (ended is set) or on
    // an error.
    bool read_data_set(double& frequency, bool& ended);
    // The same for a Touchstone file, whose data keep the line rule and hold only numbers.
    bool read_touchstone_set(double& frequency, bool& ended);
    // Template entry q of the working matrix from a magnitude (or real part) and an angle (or
    // imaginary part).
    void set_entry(int q, double first, double second);
    // The working matrix referred to zd, and made indefinite for kind i.
    void finish_data_set();
    bool store_data_set(double frequency);
    bool fail(std::initializer_list<std::string_view> lines);
    // A number of the data that cannot be read, at the line holding the position.
    bool fail_number_at(std::size_t position);

    ProgramState& state_;
    PartEntry& row_;
    DeviceStream stream_;
    DeviceTemplate template_;
    DeviceUnits units_;
    bool indefinite_ = false;
    bool touchstone_ = false;
    int ports_ = 0;
    bool renormalise_ = false;
    WorkMatrix work_;
    DeviceDataSet* last_set_ = nullptr;
};

}  // namespace quib
