#include "models/part_models.h"

#include "core/part_kinds.h"
#include "models/coupled_lines.h"
#include "models/transmission_lines.h"

namespace quib {

void add_part_kinds(PartKindTable& table) {
    add_line_kinds(table);
    add_coupled_line_kinds(table);
}

}  // namespace quib
