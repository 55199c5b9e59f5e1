// The terms a capacitance or inductance adds to a lumped row, in each of the row's units.
#include "core/lumped_terms.h"

#include "core/cp437_signs.h"
#include "core/model_constants.h"

namespace quib {
namespace {

bool admittance_unit(char unit) {
    return unit == 'S' || unit == 's' || unit == 'Y' || unit == 'y';
}
bool normalised_unit(char unit) {
    return unit == 'Y' || unit == 'y' || unit == 'Z' || unit == 'z';
}

}  // namespace

// In admittance units a capacitance is a susceptance ωC and an inductance −1/(ωL); in
// impedance units a capacitance is a reactance −1/(ωC) and an inductance ωL. Normalised units
// take zd in at once, as the row's other values are already normalised.
LumpedTerm reactive_lumped_term(char type, char unit, double omega, double value, double zd_ohm) {
    const bool capacitance = type == 'F';
    if (admittance_unit(unit)) {
        if (capacitance) {
            return {LumpedSlot::growing, normalised_unit(unit) ? omega * value * zd_ohm : omega * value};
        }
        return {LumpedSlot::falling, normalised_unit(unit) ? -(zd_ohm / (omega * value)) : -(1.0 / (omega * value))};
    }
    if (capacitance) {
        return {LumpedSlot::falling,
                normalised_unit(unit) ? -(1.0 / (omega * value * zd_ohm)) : -(1.0 / (omega * value))};
    }
    return {LumpedSlot::growing, normalised_unit(unit) ? omega * value / zd_ohm : omega * value};
}

double normalised_lumped_value(char unit, double value, double zd_ohm) {
    if (unit == ohm_sign) {
        return value / zd_ohm;
    }
    if (unit == 'S' || unit == 's') {
        return value * zd_ohm;
    }
    return value;
}

double lumped_form_of(char unit) {
    return admittance_unit(unit) ? -1.0 : 1.0;
}

double guarded_resistance(double normalised) {
    return normalised < 0.0 ? normalised * model_constant::near_one : normalised;
}

}  // namespace quib
