// Compiled as part of quib_core, which must not see the plot window's folder.
#include "plot/plot_fields.h"
