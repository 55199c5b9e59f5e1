// `add_part_kinds`: every kind the program offers, put into its table.
#include "models/part_models.h"

#include "core/part_kinds.h"
#include "models/coupled_lines.h"
#include "models/device_model.h"
#include "models/lumped_elements.h"
#include "models/transformer_attenuator.h"
#include "models/transmission_lines.h"

namespace quib {

void add_part_kinds(PartKindTable& table) {
    add_line_kinds(table);
    add_coupled_line_kinds(table);
    add_lumped_kinds(table);
    add_transformer_attenuator_kinds(table);
    add_device_kinds(table);
}

}  // namespace quib
