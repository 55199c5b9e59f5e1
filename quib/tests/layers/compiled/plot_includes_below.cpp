// Compiled as part of quib_plot, which sees every layer up to its own: this one builds.
#include <platform/screen.h>

#include "core/arena.h"
#include "hardcopy/artwork.h"
#include "layout/layout_editor.h"
#include "plot/plot_fields.h"
