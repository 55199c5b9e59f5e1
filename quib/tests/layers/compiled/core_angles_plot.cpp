// Compiled as part of quib_core: an angled include from above must not be found either.
#include <plot/plot_window.h>
