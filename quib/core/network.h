// The network reduction's interface: join state, list unlinking, parts evaluation, the pre-pass.
#pragma once

#include "core/records.h"

namespace quib {

struct ProgramState;
struct LayoutState;
class JoinArithmetic;

// The pair of terminals the reduction eliminates next, with their nets.
struct JoinState {
    Net* a = nullptr;  // the net of the chosen connection
    Net* b = nullptr;  // the net of its mate (a when both lie on one net)
    Connection* chosen = nullptr;
};

// Unlinks the k-th cell (from 1) of a matrix list and returns it; fatal ("get_s_and_remove")
// when the list has no such cell.
SEntry* get_s_and_remove(ProgramState& state, int k, SEntry*& head);
// The same for a connection list ("get_c_and_remove"); the net's count is left alone.
Connection* get_c_and_remove(ProgramState& state, int k, Connection*& head);
// Position (from 1) of the connection in the net's list; fatal ("get_kL_from_con") when absent.
int get_kL_from_con(ProgramState& state, const Net& net, const Connection* con);

// Runs the part models over the parts list: parses changed descriptions when reparse_mode is
// set, otherwise evaluates every placed part at the current frequency; an error stops the walk
// with error_flag set and the message shown.
void evaluate_parts(ProgramState& state);

// The frequency-independent pre-pass on the live circuit: node elimination, junction
// matrices, trimming of connectors no enabled field needs, every matrix cell allocated.
void prepare_circuit(ProgramState& state);
// Evaluates the placed parts at the current frequency and copies their matrices into the
// cells of their nets; error_flag set when a part cannot be evaluated.
void fill_part_matrices(ProgramState& state);
// The second half of fill_part_matrices: the evaluated parts' matrices into their nets' cells.
void copy_part_matrices(LayoutState& state);
// Picks the next pair to eliminate into state.join; false when none is left or the arena is
// nearly exhausted.
bool choose_join(ProgramState& state);
// Eliminates the chosen pair: two different nets, or two terminals of one net. With an
// arithmetic that writes a plan, every step of the elimination goes into the plan as well.
void join_nets(ProgramState& state);
void join_within(ProgramState& state);
void join_nets(ProgramState& state, JoinArithmetic& arithmetic);
void join_within(ProgramState& state, JoinArithmetic& arithmetic);

}  // namespace quib
