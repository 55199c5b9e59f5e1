// Every part model the program offers, by kind letter, for the program and the tests.
#pragma once

namespace quib {

class PartKindTable;

// Every part model the program offers, by kind letter; the program and the tests that need
// the whole set fill their table from here.
void add_part_kinds(PartKindTable& table);

}  // namespace quib
