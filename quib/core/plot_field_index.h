// The plot fields by their place in the ring, for the plot window, the sweep and the circuit file.
#pragma once

namespace quib {

inline constexpr int du_field = 0;
inline constexpr int dl_field = 1;
inline constexpr int fl_field = 2;
inline constexpr int fu_field = 3;
inline constexpr int points_field = 4;
inline constexpr int smith_radius_field = 5;
inline constexpr int first_s_field = 6;
inline constexpr int s_field_count = 4;
inline constexpr int plot_field_count = first_s_field + s_field_count;

}  // namespace quib
