// The artwork options' values checked: the format, the via drill and pad sizes.
#include "app/artwork_options.h"

#include <charconv>
#include <cmath>

namespace quib {
namespace {

// A hole or pad wider than this is no via.
constexpr double largest_via_mm = 10.0;

bool read_size(std::string_view text, double& mm) {
    double value = 0.0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "0.4mm". The negated comparison also refuses "nan", and the upper limit "inf".
    if (failure != std::errc{} || end != text.data() + text.size() || !(value > 0.0) || value > largest_via_mm) {
        return false;
    }
    mm = value;
    return true;
}

}  // namespace

bool take_artwork_value(std::string_view name, std::string_view value, ArtworkOptions& options, std::string& error) {
    if (name == "--artwork") {
        if (value != "gerber") {
            error = "--artwork takes gerber (the Gerber files of the board), not '" + std::string(value) + "'";
            return false;
        }
        // Nothing is stored for the format: take_option has already set the flag that selects this
        // run.
        return true;
    }
    // Any name other than --via-drill ends up as the pad size, so the caller must pass only the
    // artwork options.
    double& size = name == "--via-drill" ? options.vias.drill_mm : options.vias.pad_mm;
    if (!read_size(value, size)) {
        error = std::string(name) + " takes a size in mm above 0 and at most " + std::to_string(int(largest_via_mm)) +
                ", such as 0.4, not '" + std::string(value) + "'";
        return false;
    }
    return true;
}

bool check_artwork_options(const ArtworkOptions& options, std::string& error) {
    if (options.file.empty()) {
        error = "--artwork gerber needs the circuit FILE";
        return false;
    }
    if (options.base.empty()) {
        error = "--artwork gerber needs --out BASE (the files are BASE-F_Cu.gbr and so on)";
        return false;
    }
    // Compared once all options are in, since either size may keep its default: --via-drill 0.9
    // alone fails against the default pad of 0.8.
    if (!(options.vias.pad_mm > options.vias.drill_mm)) {
        error = "--via-pad must be wider than --via-drill, so that copper rings the hole";
        return false;
    }
    return true;
}

}  // namespace quib
