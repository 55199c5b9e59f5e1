// `choose_join`, `join_nets`, `join_within`: one elimination step of the network reduction.
#include <utility>

#include "core/circuit_graph.h"
#include "core/matrix_cells.h"
#include "core/network.h"
#include "core/reduction_plan.h"

namespace quib {
namespace {

constexpr int no_join_yet = 1000;

// Terminals the net left by joining this connection with its mate will have.
int joined_size(const Connection& con) {
    const Net& own = *con.net;
    const Net& other = *con.mate->net;
    return &other == &own ? own.connection_count - 2 : own.connection_count + other.connection_count - 2;
}

// target += source·factor over two lists walked in step; null targets are never needed and
// null sources are exact zeros, so neither is touched.
void add_scaled_column(JoinArithmetic& arithmetic, SEntry* target, const SEntry* source, const Term& factor) {
    for (; target != nullptr && source != nullptr; target = target->next, source = source->next) {
        if (target->value != nullptr && source->value != nullptr) {
            arithmetic.add_product(*target, *source, factor);
        }
    }
}

// target += first·first_factor + second·second_factor, the three lists walked in step.
void add_two_scaled_columns(JoinArithmetic& arithmetic, SEntry* target, const SEntry* first, const Term& first_factor,
                            const SEntry* second, const Term& second_factor) {
    for (; target != nullptr && first != nullptr && second != nullptr;
         target = target->next, first = first->next, second = second->next) {
        if (target->value == nullptr) {
            continue;
        }
        if (first->value != nullptr) {
            arithmetic.add_product(*target, *first, first_factor);
        }
        if (second->value != nullptr) {
            arithmetic.add_product(*target, *second, second_factor);
        }
    }
}

// New cells source·factor for every cell of the source list (null where the source is null),
// followed by the cells of rest.
SEntry* scaled_copy(ProgramState& state, JoinArithmetic& arithmetic, const SEntry* source, const Term& factor,
                    SEntry* rest) {
    SEntry* head = nullptr;
    SEntry** tail = &head;
    for (; source != nullptr; source = source->next) {
        SEntry* cell = new_cell(state, source->value != nullptr);
        if (cell->value != nullptr) {
            arithmetic.set_product(*cell, *source, factor);
        }
        *tail = cell;
        tail = &cell->next;
    }
    *tail = rest;
    return head;
}

}  // namespace

bool choose_join(ProgramState& state) {
    JoinState& join = state.join;
    join = JoinState{};
    if (arena_nearly_full(state.arena)) {
        return false;
    }
    int best = no_join_yet;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        for (Connection* con = net->connections; con != nullptr; con = con->next) {
            if (con->port_number != 0 || con->mate == nullptr) {
                continue;
            }
            // A join that would leave no terminals belongs to a sub-circuit that reaches no
            // connector: it is never chosen.
            const int size = joined_size(*con);
            if (size >= 1 && size <= best) {
                join = JoinState{net, con->mate->net, con};
                best = size - 1;
                if (best == 0) {
                    return true;  // nothing smaller than one terminal can replace it
                }
            }
        }
    }
    return join.chosen != nullptr;
}

void join_nets(ProgramState& state) {
    JoinArithmetic arithmetic;
    join_nets(state, arithmetic);
}

void join_within(ProgramState& state) {
    JoinArithmetic arithmetic;
    join_within(state, arithmetic);
}

void join_nets(ProgramState& state, JoinArithmetic& arithmetic) {
    Net& a = *state.join.a;
    Net& b = *state.join.b;
    Connection* c = state.join.chosen;
    Connection* d = c->mate;
    const int ka = get_kL_from_con(state, a, c);
    const int kb = get_kL_from_con(state, b, d);
    get_c_and_remove(state, ka, a.connections);
    get_c_and_remove(state, kb, b.connections);
    const Term scc = arithmetic.of_cell(get_s_and_remove(state, ka, c->matrix_row));
    const Term sdd = arithmetic.of_cell(get_s_and_remove(state, kb, d->matrix_row));
    const Term inverse = arithmetic.reciprocal(arithmetic.one_minus(arithmetic.product(scc, sdd)));

    // A unit wave incident at a terminal x of A: Scx·D crosses into B, Sdd·D·Scx returns.
    Connection* last_of_a = nullptr;
    for (Connection* x = a.connections; x != nullptr; x = x->next) {
        last_of_a = x;
        if (!list_needed(state, *x)) {
            continue;
        }
        const Term crossing =
            arithmetic.product(arithmetic.of_cell(get_s_and_remove(state, ka, x->matrix_row)), inverse);
        add_scaled_column(arithmetic, x->matrix_row, c->matrix_row, arithmetic.product(sdd, crossing));
        SEntry** tail = &x->matrix_row;
        while (*tail != nullptr) {
            tail = &(*tail)->next;
        }
        *tail = scaled_copy(state, arithmetic, d->matrix_row, crossing, nullptr);
    }

    Connection* first_of_b = b.connections;
    if (last_of_a != nullptr) {
        last_of_a->next = first_of_b;
    } else {
        a.connections = first_of_b;
    }

    // The mirror image for B's terminals, whose lists now start with A's positions.
    for (Connection* x = first_of_b; x != nullptr; x = x->next) {
        x->net = &a;
        if (!list_needed(state, *x)) {
            continue;
        }
        const Term crossing =
            arithmetic.product(inverse, arithmetic.of_cell(get_s_and_remove(state, kb, x->matrix_row)));
        add_scaled_column(arithmetic, x->matrix_row, d->matrix_row, arithmetic.product(scc, crossing));
        x->matrix_row = scaled_copy(state, arithmetic, c->matrix_row, crossing, x->matrix_row);
    }

    dispose_net(state, &b);
    a.connection_count = static_cast<std::int16_t>(a.connection_count - 1 + b.connection_count - 1);
}

void join_within(ProgramState& state, JoinArithmetic& arithmetic) {
    Net& a = *state.join.a;
    Connection* k = state.join.chosen;
    Connection* l = k->mate;
    int pa = get_kL_from_con(state, a, k);
    int pb = get_kL_from_con(state, a, l);
    if (pa < pb) {
        std::swap(pa, pb);
        std::swap(k, l);
    }
    get_c_and_remove(state, pa, a.connections);
    get_c_and_remove(state, pb, a.connections);
    const Term skk = arithmetic.of_cell(get_s_and_remove(state, pa, k->matrix_row));
    const Term slk = arithmetic.of_cell(get_s_and_remove(state, pb, k->matrix_row));
    const Term skl = arithmetic.of_cell(get_s_and_remove(state, pa, l->matrix_row));
    const Term sll = arithmetic.of_cell(get_s_and_remove(state, pb, l->matrix_row));
    const Term open_kl = arithmetic.one_minus(skl);
    const Term open_lk = arithmetic.one_minus(slk);
    Term determinant = arithmetic.product(open_kl, open_lk);
    arithmetic.multiply_subtract(determinant, sll, skk);
    const Term q = arithmetic.reciprocal(determinant);

    for (Connection* x = a.connections; x != nullptr; x = x->next) {
        if (!list_needed(state, *x)) {
            continue;
        }
        const Term skx = arithmetic.of_cell(get_s_and_remove(state, pa, x->matrix_row));
        const Term slx = arithmetic.of_cell(get_s_and_remove(state, pb, x->matrix_row));
        // The waves that leave the loop into l and into k for a unit wave incident at x.
        Term into_l = arithmetic.product(skx, open_lk);
        arithmetic.multiply_add(into_l, slx, skk);
        Term into_k = arithmetic.product(slx, open_kl);
        arithmetic.multiply_add(into_k, skx, sll);
        const Term l_factor = arithmetic.product(q, into_l);
        const Term k_factor = arithmetic.product(q, into_k);
        add_two_scaled_columns(arithmetic, x->matrix_row, l->matrix_row, l_factor, k->matrix_row, k_factor);
    }
    a.connection_count = static_cast<std::int16_t>(a.connection_count - 2);
}

}  // namespace quib
