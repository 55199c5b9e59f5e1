// The natural cubic spline over chord length that smooths a curve.
#include "plot/curve_spline.h"

#include <algorithm>
#include <cmath>

namespace quib {
namespace {

constexpr double shortest_chord = 1e-6;

double chord(const SweepPoint& a, const SweepPoint& b, double aspect) {
    const double dre = b.re - a.re;
    const double dim = (b.im - a.im) * aspect;
    return std::max(std::sqrt(dre * dre + dim * dim), shortest_chord);
}

}  // namespace

// Node j holds, while the system is solved, the forward sweep's factor in smoothing[0] and
// the right-hand sides in [1] and [2]; once its second derivatives are known, [0] becomes the
// chord to the next point. The nodes are the program's own, so nothing is allocated.
void prepare_spline(const SweepPoint* first, int last, CurveNode* nodes, double aspect) {
    if (last < 1) {
        return;
    }
    const SweepPoint* previous = first;
    const SweepPoint* point = first->next;
    double h_before = chord(*previous, *point, aspect);
    for (int i = 1; i < last; ++i) {
        const SweepPoint* next = point->next;
        const double h = chord(*point, *next, aspect);
        const double a = h_before;
        const double b = 2.0 * (h_before + h);
        const double d_re = 6.0 * ((next->re - point->re) / h - (point->re - previous->re) / h_before);
        const double d_im = 6.0 * ((next->im - point->im) / h - (point->im - previous->im) / h_before);
        const double factor_before = i > 1 ? nodes[i - 1].smoothing[0] : 0.0;
        const double m = b - a * factor_before;
        const double re_before = i > 1 ? nodes[i - 1].smoothing[1] : 0.0;
        const double im_before = i > 1 ? nodes[i - 1].smoothing[2] : 0.0;
        nodes[i].smoothing = {h / m, (d_re - a * re_before) / m, (d_im - a * im_before) / m};
        previous = point;
        point = next;
        h_before = h;
    }
    // Natural ends: no curvature at the first and the last point.
    nodes[last].smoothing = {0.0, 0.0, 0.0};
    double re_after = 0.0;
    double im_after = 0.0;
    const SweepPoint* at = point;  // point `last`
    for (int i = last - 1; i >= 1; --i) {
        const SweepPoint* before = at->previous;
        CurveNode& node = nodes[i];
        const double factor = node.smoothing[0];
        const double re = node.smoothing[1] - factor * re_after;
        const double im = node.smoothing[2] - factor * im_after;
        node.smoothing = {chord(*before, *at, aspect), re, im};
        re_after = re;
        im_after = im;
        at = before;
    }
    nodes[0].smoothing = {chord(*first, *first->next, aspect), 0.0, 0.0};
}

Complex spline_value(const SweepPoint& from, const CurveNode& node, double t) {
    const SweepPoint& to = *from.next;
    const CurveNode& next = *node.next;
    const double h = node.smoothing[0];
    const double s = h - t;
    const auto value = [&](double y0, double y1, double m0, double m1) {
        return m0 * s * s * s / (6.0 * h) + m1 * t * t * t / (6.0 * h) + (y0 - m0 * h * h / 6.0) * s / h +
               (y1 - m1 * h * h / 6.0) * t / h;
    };
    return Complex{value(from.re, to.re, node.smoothing[1], next.smoothing[1]),
                   value(from.im, to.im, node.smoothing[2], next.smoothing[2])};
}

}  // namespace quib
