// The first and second argument: "-D", "-BW" and the file name.
#pragma once

#include <string>
#include <vector>

namespace quib {

// What the program's own arguments ask for, read by its old rules.
struct ProgramArguments {
    bool demonstration = false;
    bool black_and_white = false;
    // The name as given (".qib" is added later when it has no dot); "setup" for none.
    std::string file_name = "setup";
};

// Only the first argument is looked at for a switch: "-D" anywhere in it (case counts) turns
// on demonstration mode and leaves no name; else "-BW" in it turns on black and white and takes
// the name from the second argument. An empty name becomes "setup".
ProgramArguments read_program_arguments(const std::vector<std::string>& arguments);

}  // namespace quib
