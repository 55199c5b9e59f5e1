// The swept part quantity: registered, labelled, and its value written into its owner.
#include "core/sweep_registry.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/lumped_terms.h"
#include "core/model_constants.h"
#include "core/program_state.h"

namespace quib {
namespace {

bool one_of(std::string_view letters, char ch) {
    return letters.find(ch) != std::string_view::npos;
}

bool is_si_prefix(char letter) {
    constexpr std::string_view prefixes{"EPTGMkm" QUIB_MICRO_SIGN "npfa"};
    return one_of(prefixes, letter);
}

// After the prefix the unit label names the quantity itself for F, H, a and t, otherwise
// the unit letter when it is one a reader knows.
void append_unit_name(ShortString<6>& label, char quantity, char unit) {
    switch (quantity) {
    case 'F':
    case 'H': label.push_back(quantity); return;
    case 'a': label.append("dB"); return;
    case 't': label.append("n:1"); return;
    default: break;
    }
    constexpr std::string_view known_units{"QSYZhmsyz" QUIB_OHM_SIGN QUIB_DEGREE_SIGN};
    if (one_of(known_units, unit)) {
        label.push_back(unit);
    }
}

using ApplyFn = void (*)(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v);

// One way of writing a swept value into the owner: for the owner kinds listed, and the unit
// letters listed (none listed: any unit).
struct SweepRule {
    std::string_view kinds;
    std::string_view units;
    ApplyFn apply = nullptr;
};

double zd_of(const BoardState& state) {
    return state.board.value(BoardParam::zd);
}

void set_impedance(const SweepParameter&, const BoardState&, PartEntry& owner, double v) {
    owner.model.z_even = v;
}
void set_conductance(const SweepParameter&, const BoardState&, PartEntry& owner, double v) {
    owner.model.z_even = 1.0 / v;
}
void set_normalised_impedance(const SweepParameter&, const BoardState& state, PartEntry& owner, double v) {
    owner.model.z_even = zd_of(state) * v;
}
void set_normalised_admittance(const SweepParameter&, const BoardState& state, PartEntry& owner, double v) {
    owner.model.z_even = zd_of(state) / v;
}
void set_degrees(const SweepParameter&, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = v / 360.0;
}
// v is in metres here; the factor turns millimetres into wavelengths.
void set_metres(const SweepParameter& sweep, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = 1000.0 * v * sweep.first_factor;
}
void set_thicknesses(const SweepParameter& sweep, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = v * sweep.first_factor;
}
// A line without length has no loss to give it, as its parse leaves it.
void set_quality_factor(const SweepParameter&, const BoardState&, PartEntry& owner, double v) {
    PartModel& model = owner.model;
    model.alpha_c = model.line_length != 0.0 ? model_constant::pi * model.wavelengths / (v * model.line_length) : 0.0;
    model.alpha_d = 0.0;
}

// A swept clines impedance by the quantity index its parse gave: the impedance read first or
// second of a pair matched to zd (1, 2: the other follows as zd²/v) or of a typed pair (3, 4).
// Below 1e-17 the partner would pass the program's "infinity", whose root stands in for it.
void set_pair_impedance(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v) {
    constexpr double smallest_partner_divisor = 1e-17;
    const double zd = zd_of(state);
    const double partner = v <= smallest_partner_divisor ? std::sqrt(model_constant::infinity) : zd * zd / v;
    PartModel& model = owner.model;
    switch (sweep.quantity_index) {
    case 1:
        model.z_even = v;
        model.z_odd = partner;
        break;
    case 2:
        model.z_odd = v;
        model.z_even = partner;
        break;
    case 3: model.z_even = v; break;
    case 4: model.z_odd = v; break;
    default: break;
    }
}
void set_pair_conductance(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v) {
    set_pair_impedance(sweep, state, owner, 1.0 / v);
}
void set_pair_normalised_impedance(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v) {
    set_pair_impedance(sweep, state, owner, zd_of(state) * v);
}
void set_pair_normalised_admittance(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v) {
    set_pair_impedance(sweep, state, owner, zd_of(state) / v);
}
// The two modes of a pair are as long as each other but not electrically: one factor each.
void set_pair_degrees(const SweepParameter& sweep, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = v * sweep.first_factor / 360.0;
    owner.model.wavelengths_odd = v * sweep.second_factor / 360.0;
}
void set_pair_metres(const SweepParameter& sweep, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = 1000.0 * v * sweep.first_factor;
    owner.model.wavelengths_odd = 1000.0 * v * sweep.second_factor;
}
void set_pair_thicknesses(const SweepParameter& sweep, const BoardState&, PartEntry& owner, double v) {
    owner.model.wavelengths = v * sweep.first_factor;
    owner.model.wavelengths_odd = v * sweep.second_factor;
}

// The swept sum of a lumped element, worked out as the term scanner works out the typed row
// (the sign typed before the "?" as the first factor, a capacitance or inductance through the
// same term rule, zd included in z and y units), so that the row swept to a value holds the
// fields of the row typed with it. A falling j term is one typed with a minus.
void set_lumped(const SweepParameter& sweep, const BoardState& state, PartEntry& owner, double v) {
    const double zd = zd_of(state);
    const auto slot = static_cast<LumpedSlot>(sweep.quantity_index);
    const double term = sweep.first_factor * v;
    double sum = term;
    if (sweep.quantity == 'F' || sweep.quantity == 'H') {
        sum = reactive_lumped_term(sweep.quantity, sweep.unit, sweep.design_omega, term, zd).value;
    }
    const double field = normalised_lumped_value(sweep.unit, sum, zd);
    PartModel& model = owner.model;
    switch (slot) {
    case LumpedSlot::plain: model.z_even = guarded_resistance(field); break;
    case LumpedSlot::growing: model.z_odd = field; break;
    case LumpedSlot::falling: model.wavelengths = field; break;
    }
}

const std::array<SweepRule, 17> sweep_rules{{
    {"xa", "", set_impedance},
    {"tq", QUIB_OHM_SIGN, set_impedance},
    {"tq", "sS", set_conductance},
    {"tq", "zZ", set_normalised_impedance},
    {"tq", "yY", set_normalised_admittance},
    {"tq", QUIB_DEGREE_SIGN, set_degrees},
    {"tq", "m", set_metres},
    {"tq", "hH", set_thicknesses},
    {"tq", "Q", set_quality_factor},
    {"c", QUIB_OHM_SIGN, set_pair_impedance},
    {"c", "sS", set_pair_conductance},
    {"c", "zZ", set_pair_normalised_impedance},
    {"c", "yY", set_pair_normalised_admittance},
    {"c", QUIB_DEGREE_SIGN, set_pair_degrees},
    {"c", "m", set_pair_metres},
    {"c", "hH", set_pair_thicknesses},
    {"l", "", set_lumped},
}};

const SweepRule* find_rule(char kind, char unit) {
    for (const SweepRule& rule : sweep_rules) {
        if (one_of(rule.kinds, kind) && (rule.units.empty() || one_of(rule.units, unit))) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace

void register_sweep(ProgramState& state, PartEntry& owner, char quantity, char prefix, char unit) {
    SweepParameter& sweep = state.sweep_parameter;
    if (sweep.active) {
        if (sweep.owner != nullptr) {
            sweep.owner->changed = true;
        }
        clear_sweep(state);
        owner.swept = false;
        fail(state, {"Parts list has", "multiple sweep", "parameters"});
        return;
    }
    sweep.active = true;
    sweep.owner = &owner;
    sweep.quantity = quantity;
    sweep.prefix = prefix;
    sweep.unit = unit;
    const double fd_hz = state.board.value(BoardParam::fd) * si_prefix_factor(state.board.fd_prefix);
    sweep.design_omega = model_constant::pi * 2.0 * fd_hz;
    state.sweep_mode = true;
    owner.swept = true;

    sweep.label.assign("Part ");
    sweep.label.push_back(owner.text.empty() ? ' ' : owner.text.at(1));
    sweep.unit_label.clear();
    if (quantity == 'j') {
        sweep.unit_label.push_back('j');
    }
    if (is_si_prefix(prefix)) {
        sweep.unit_label.push_back(prefix);
    }
    append_unit_name(sweep.unit_label, quantity, unit);
}

void set_sweep_factors(SweepState& state, double first, double second) {
    state.sweep_parameter.first_factor = first;
    state.sweep_parameter.second_factor = second;
}

void set_sweep_index(SweepState& state, int quantity_index) {
    SweepParameter& sweep = state.sweep_parameter;
    sweep.quantity_index = static_cast<std::int16_t>(quantity_index);
    if (sweep.quantity == 'j' && quantity_index == 3) {
        sweep.unit_label.insert(1, '-');
    }
}

void clear_sweep(SweepState& state) {
    SweepParameter& sweep = state.sweep_parameter;
    sweep.owner = nullptr;
    sweep.active = false;
    sweep.unit_label.clear();
    sweep.quantity_index = 0;
    state.sweep_mode = false;
}

void release_sweep_of(SweepState& state, PartEntry& row) {
    if (state.sweep_parameter.owner == &row && row.changed) {
        clear_sweep(state);
    }
}

void apply_sweep_value(ProgramState& state, double x) {
    SweepParameter& sweep = state.sweep_parameter;
    if (!sweep.active || sweep.owner == nullptr) {
        return;
    }
    double v = x * si_prefix_factor(sweep.prefix);
    if (v == 0.0) {
        v = 1.0 / model_constant::infinity;
    }
    sweep.current_value = v;
    if (const SweepRule* rule = find_rule(sweep.owner->kind, sweep.unit)) {
        rule->apply(sweep, state, *sweep.owner, v);
    }
}

}  // namespace quib
