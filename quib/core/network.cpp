// Unlinking cells and terminals from their lists, with the fatal checks of a broken graph.
#include "core/network.h"

#include <string_view>

#include "core/fatal.h"
#include "core/program_state.h"

namespace quib {
namespace {

// Unlinks the k-th element (from 1) of a singly linked list; a position the list does not
// reach is a broken graph and ends the program naming the caller's routine.
template <typename Element>
Element* unlink_at(ProgramState& state, int k, Element*& head, std::string_view routine) {
    if (k < 1 || head == nullptr) {
        fatal_error(state, routine);
    }
    if (k == 1) {
        Element* removed = head;
        head = removed->next;
        return removed;
    }
    Element* before = head;
    for (int position = 1; position < k - 1; ++position) {
        before = before->next;
        if (before == nullptr) {
            fatal_error(state, routine);
        }
    }
    Element* removed = before->next;
    if (removed == nullptr) {
        fatal_error(state, routine);
    }
    before->next = removed->next;
    return removed;
}

}  // namespace

SEntry* get_s_and_remove(ProgramState& state, int k, SEntry*& head) {
    return unlink_at(state, k, head, "get_s_and_remove");
}

Connection* get_c_and_remove(ProgramState& state, int k, Connection*& head) {
    return unlink_at(state, k, head, "get_c_and_remove");
}

int get_kL_from_con(ProgramState& state, const Net& net, const Connection* con) {
    int position = 1;
    for (const Connection* at = net.connections; at != nullptr; at = at->next, ++position) {
        if (at == con) {
            return position;
        }
    }
    fatal_error(state, "get_kL_from_con");
}

}  // namespace quib
