// The smoothing of a curve: a cubic spline through its points over chord length.
#pragma once

#include "core/complex.h"
#include "core/records.h"

namespace quib {

// The smoothing of a curve through points 0 to last of a result list: a natural cubic
// spline through the real parts and one through the imaginary parts, both over the chord
// length between consecutive points (the imaginary difference scaled by the pixel aspect),
// at least 1e-6. The nodes (one per point) keep the chord to the next point and the two
// second derivatives.
void prepare_spline(const SweepPoint* first, int last, CurveNode* nodes, double aspect);

// The chord length from point j to point j + 1 after prepare_spline.
inline double chord_after(const CurveNode& node) {
    return node.smoothing[0];
}

// The curve at chord position t (0 to the chord) between the points of `from` and `from->next`.
Complex spline_value(const SweepPoint& from, const CurveNode& node, double t);

}  // namespace quib
