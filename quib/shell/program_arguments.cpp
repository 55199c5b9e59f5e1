// The program's own arguments read by its old rules.
#include "shell/program_arguments.h"

namespace quib {

// Turns the argument list into switches and a file name. "-D" is tested first, so "-D-BW" gives
// demonstration mode alone, and the default name stays whenever no other is left.
ProgramArguments read_program_arguments(const std::vector<std::string>& arguments) {
    ProgramArguments result;
    std::string name = arguments.empty() ? std::string() : arguments.front();
    if (name.find("-D") != std::string::npos) {
        result.demonstration = true;
        name.clear();
    } else if (name.find("-BW") != std::string::npos) {
        result.black_and_white = true;
        name = arguments.size() > 1 ? arguments[1] : std::string();
    }
    if (!name.empty()) {
        result.file_name = name;
    }
    return result;
}

}  // namespace quib
