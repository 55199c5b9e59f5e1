// Circuits of ideal lines reduced at one frequency and read back, for the reduction's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/model_constants.h"
#include "core/network.h"
#include "core/program_state.h"
#include "models/transmission_lines.h"
#include "tests/core/core_fixture.h"
#include "tests/models/line_board.h"
#include "tests/support/circuit_builder.h"

namespace quib::test {

using Cx = std::complex<double>;

// A circuit of ideal lines on the default board (zd 50 Ω, fd 5 GHz), reduced at one frequency
// the way a sweep point reduces it, then read back from the reduced graph.
class NetworkTest : public CoreTest {
protected:
    explicit NetworkTest(LineBoard board = LineBoard{}) {
        add_line_kinds(state->part_kinds);
        set_up_board(*state, board);
    }

    // Parses a line description into row k (0 for a).
    void line(int k, std::string_view description) {
        PartEntry& row = set_row(*state, k, description);
        state->error_flag = false;
        state->part_kinds.find(row.kind)->parse(*state, row);
        ASSERT_FALSE(state->error_flag) << description << ": " << state->messages.line(1) << " / "
                                        << state->messages.line(2) << " / " << state->messages.line(3);
        row.changed = false;
        row.evaluated = true;
    }

    struct Reduction {
        int joins_between_nets = 0;
        int joins_within_a_net = 0;
    };

    // The connectors the plotted fields Sij name: i as a row, j as a column.
    void mark_needed(std::initializer_list<std::pair<int, int>> fields) {
        state->needed_as_row.fill(false);
        state->needed_as_column.fill(false);
        for (const auto& [i, j] : fields) {
            state->needed_as_row[i] = true;
            state->needed_as_column[j] = true;
        }
    }

    // Marks the connectors of the plotted fields (first subscript as row, second as column),
    // then: pre-pass, part matrices at the frequency (in fd's unit), joins until none is left.
    Reduction reduce(std::initializer_list<std::pair<int, int>> fields, double frequency) {
        mark_needed(fields);
        prepare_circuit(*state);
        state->sweep.frequency = frequency;
        fill_part_matrices(*state);
        EXPECT_FALSE(state->error_flag) << state->messages.line(1) << " / " << state->messages.line(2);
        Reduction reduction;
        while (choose_join(*state)) {
            if (state->join.a == state->join.b) {
                join_within(*state);
                ++reduction.joins_within_a_net;
            } else {
                join_nets(*state);
                ++reduction.joins_between_nets;
            }
        }
        return reduction;
    }

    // The connection that is board connector `port`, null when there is none.
    Connection* connector_terminal(int port) const {
        for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            for (Connection* con = net->connections; con != nullptr; con = con->next) {
                if (con->port_number == port) {
                    return con;
                }
            }
        }
        return nullptr;
    }

    // The cell S(i, j) of the reduced graph: at the position of connector i in the list of
    // connector j; null when the two lie on different nets.
    const SEntry* cell(int i, int j) const {
        const Connection* column = connector_terminal(j);
        const Connection* row = connector_terminal(i);
        if (column == nullptr || row == nullptr || column->net != row->net) {
            return nullptr;
        }
        const SEntry* at = column->matrix_row;
        for (const Connection* con = column->net->connections; con != row && at != nullptr; con = con->next) {
            at = at->next;
        }
        return at;
    }

    // S(i, j) as computed; connectors on different nets pass nothing.
    Cx s(int i, int j) const {
        const Connection* column = connector_terminal(j);
        const Connection* row = connector_terminal(i);
        if (column == nullptr || row == nullptr) {
            ADD_FAILURE() << "connector " << (column == nullptr ? j : i) << " is not in the reduced circuit";
            return {};
        }
        const SEntry* at = cell(i, j);
        if (column->net == row->net && (at == nullptr || at->value == nullptr)) {
            ADD_FAILURE() << "S" << i << j << " was not computed";
            return {};
        }
        return at == nullptr ? Cx{} : Cx{at->value->re, at->value->im};
    }

    double fd() const { return state->board.value(BoardParam::fd); }
    double zd() const { return state->board.value(BoardParam::zd); }
    // The electrical length of a line of `degrees` at fd, at the frequency, with the models' π.
    double theta(double degrees, double frequency) const {
        return 2.0 * model_constant::pi * degrees / 360.0 * frequency / fd();
    }
};

// Two-port chain matrices, the closed forms the reduction is checked against.
struct Abcd {
    Cx a{1.0};
    Cx b{};
    Cx c{};
    Cx d{1.0};
};

inline Abcd operator*(const Abcd& x, const Abcd& y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}

inline Abcd line_abcd(double z_ohm, double theta) {
    const Cx j{0.0, 1.0};
    return {std::cos(theta), j * z_ohm * std::sin(theta), j * std::sin(theta) / z_ohm, std::cos(theta)};
}

inline Abcd shunt_abcd(Cx admittance) {
    return {1.0, 0.0, admittance, 1.0};
}

// Input impedance of a line terminated in load_ohm (an open end when infinite).
inline Cx line_input_impedance(double z_ohm, double theta, Cx load_ohm) {
    const Cx j{0.0, 1.0};
    const double t = std::tan(theta);
    if (std::isinf(load_ohm.real())) {
        return -j * z_ohm / t;
    }
    return z_ohm * (load_ohm + j * z_ohm * t) / (z_ohm + j * load_ohm * t);
}

struct TwoPortS {
    Cx s11, s21, s12, s22;
};

inline TwoPortS s_of(const Abcd& m, double zd_ohm) {
    const Cx delta = m.a + m.b / zd_ohm + m.c * zd_ohm + m.d;
    return {(m.a + m.b / zd_ohm - m.c * zd_ohm - m.d) / delta, 2.0 / delta, 2.0 * (m.a * m.d - m.b * m.c) / delta,
            (-m.a + m.b / zd_ohm - m.c * zd_ohm + m.d) / delta};
}

inline Cx reflection_of(Cx z_ohm, double zd_ohm) {
    return (z_ohm - zd_ohm) / (z_ohm + zd_ohm);
}

}  // namespace quib::test
