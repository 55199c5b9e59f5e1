// Circles and arcs: symmetric in all octants, gap-free, within their angles.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <queue>
#include <vector>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Draws circles and arcs on the fixture's screen, collects the lit pixels as a set of points and
// judges that set by geometry, not against a stored picture. Circles are checked for symmetry,
// radius and closure; arcs are then compared with the full circle of the same centre and radius.
// Small helpers supply connectivity, a pixel's angle and angle ranges that pass through zero.
// Screen and graphics keep their contents within a test, so the loops zero the pixels before each
// shape.
struct Circle {
    int x = 0;
    int y = 0;
    int radius = 0;
};

constexpr Circle circles[] = {
    {527, 114, 108}, {320, 240, 1}, {320, 240, 2}, {100, 100, 7}, {320, 240, 200},
};

std::string describe(const Circle& c) {
    return "circle r=" + std::to_string(c.radius) + " about (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// Spreads from the set's first pixel through the eight neighbours of each pixel reached, then
// compares counts; a separate piece leaves the count short. An empty set counts as connected, so
// this check alone does not show that anything was drawn.
bool is_connected(const std::set<Point>& pixels) {
    if (pixels.empty()) return true;
    std::set<Point> reached{*pixels.begin()};
    std::queue<Point> frontier;
    frontier.push(*pixels.begin());
    while (!frontier.empty()) {
        const Point at = frontier.front();
        frontier.pop();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Point next{at.first + dx, at.second + dy};
                // The insert succeeds once per pixel, so none is queued twice and the loop ends.
                // It also makes the offset 0, 0 harmless.
                if (pixels.count(next) != 0 && reached.insert(next).second) frontier.push(next);
            }
        }
    }
    return reached.size() == pixels.size();
}

// The counter-clockwise angle of a pixel about the centre, screen y pointing down.
double angle_deg(const Circle& c, const Point& p) {
    // Centre minus pixel flips the downward y axis: the pixel above the centre, (527, 6), gives
    // atan2(108, 0), or 90°.
    const double angle = std::atan2(c.y - p.second, p.first - c.x) * 180.0 / std::numbers::pi;
    // atan2 gives negative angles below the centre; the pixel straight down moves from −90° to
    // 270°.
    return angle < 0 ? angle + 360.0 : angle;
}

TEST_F(GraphicsTest, CirclesAreSymmetricInAllEightOctants) {
    for (const Circle& c : circles) {
        SCOPED_TRACE(describe(c));
        // Three of the circles share the centre (320, 240), so without this their pixels would
        // mix.
        std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        graphics.circle(c.x, c.y, c.radius);
        const std::set<Point> lit = lit_pixels(screen);
        ASSERT_FALSE(lit.empty());
        for (const auto& [x, y] : lit) {
            const int dx = x - c.x;
            const int dy = y - c.y;
            // With the pixel itself these make the eight octants: offset (3, −6) needs (−3, −6),
            // (3, 6), (−3, 6), (−6, 3), (6, 3), (−6, −3) and (6, −3). On an axis or diagonal some
            // coincide, which only repeats a lookup.
            const Point mirrors[] = {{c.x - dx, c.y + dy}, {c.x + dx, c.y - dy}, {c.x - dx, c.y - dy},
                                     {c.x + dy, c.y + dx}, {c.x - dy, c.y + dx}, {c.x + dy, c.y - dx},
                                     {c.x - dy, c.y - dx}};
            for (const Point& mirror : mirrors) {
                EXPECT_EQ(lit.count(mirror), 1u)
                    << "(" << x << ", " << y << ") lacks its mirror (" << mirror.first << ", " << mirror.second << ")";
            }
        }
    }
}

// Within an octant there is one pixel for each step along the octant's major axis and the
// other coordinate moves by one at most: no gap, no doubled pixel, no stray.
TEST_F(GraphicsTest, CirclesAreGapFreeRingsOfTheRightRadius) {
    for (const Circle& c : circles) {
        SCOPED_TRACE(describe(c));
        std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        graphics.circle(c.x, c.y, c.radius);
        const std::set<Point> lit = lit_pixels(screen);
        EXPECT_TRUE(is_connected(lit));
        std::map<int, std::vector<int>> top_octant;  // dx → dy of pixels with 0 ≤ dx ≤ −dy
        for (const auto& [x, y] : lit) {
            const int dx = x - c.x;
            const int dy = y - c.y;
            EXPECT_LT(std::abs(std::hypot(dx, dy) - c.radius), 1.0) << "(" << x << ", " << y << ") strays";
            if (dx >= 0 && dx <= -dy) top_octant[dx].push_back(dy);
        }
        ASSERT_FALSE(top_octant.empty());
        EXPECT_EQ(top_octant.begin()->first, 0);
        // The keys are distinct and start at 0, so the last plus one equals their count only
        // without a gap: columns 0, 1 and 3 give 4 against 3.
        EXPECT_EQ(top_octant.rbegin()->first + 1, static_cast<int>(top_octant.size())) << "a column is missing";
        // Starting from the exact top makes the first comparison check that the pixel above the
        // centre is at most one row off.
        int previous_dy = -c.radius;
        for (const auto& [dx, dys] : top_octant) {
            ASSERT_EQ(dys.size(), 1u) << "column dx=" << dx << " holds " << dys.size() << " pixels";
            EXPECT_LE(std::abs(dys.front() - previous_dy), 1) << "jump at dx=" << dx;
            previous_dy = dys.front();
        }
        if (c.radius > 1) {
            for (const Point& p : lit) {
                const auto neighbours =
                    std::count_if(lit.begin(), lit.end(), [&](const Point& q) { return neighbours_8(p, q); });
                EXPECT_GE(neighbours, 2) << "(" << p.first << ", " << p.second << ") ends the ring";
            }
        }
    }
}

// Whole and empty arcs need flags because their ends fall together once reduced to 0–359: 180 to
// 540 becomes 180 to 180, just as 90 to 90 stays equal.
struct ArcCase {
    int start_deg = 0;
    int end_deg = 0;
    bool whole = false;  // the arc is the whole circle
    bool none = false;   // the arc draws nothing
};

constexpr ArcCase arc_cases[] = {
    {0, 90},  {45, 135}, {90, 270},        {300, 30},      {350, 10},
    {-90, 0}, {10, 11},  {180, 540, true}, {0, 360, true}, {90, 90, false, true},
};

bool in_range(double angle, double from, double to) {
    // A start above the end means the range passes through zero: 300 to 30 accepts 350 and 10 but
    // not 180.
    return from <= to ? angle >= from && angle <= to : angle >= from || angle <= to;
}

TEST_F(GraphicsTest, ArcsArePiecesOfTheirCircle) {
    const Circle c{527, 114, 108};
    graphics.circle(c.x, c.y, c.radius);
    const std::set<Point> circle = lit_pixels(screen);
    for (const ArcCase& row : arc_cases) {
        SCOPED_TRACE("arc " + std::to_string(row.start_deg) + " to " + std::to_string(row.end_deg));
        std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        graphics.arc(c.x, c.y, row.start_deg, row.end_deg, c.radius);
        const std::set<Point> arc = lit_pixels(screen);
        if (row.none) {
            EXPECT_TRUE(arc.empty());
            continue;
        }
        if (row.whole) {
            EXPECT_EQ(arc, circle);
            continue;
        }
        // std::includes needs both ranges sorted alike, which two sets of the same type provide.
        EXPECT_TRUE(std::includes(circle.begin(), circle.end(), arc.begin(), arc.end())) << "arc leaves the circle";
        EXPECT_TRUE(is_connected(arc)) << "arc has a gap";
        // The remainder keeps the sign of the dividend, hence the added turn: −90 becomes 270, and
        // 360 becomes 0.
        const double from = ((row.start_deg % 360) + 360) % 360;
        const double to = ((row.end_deg % 360) + 360) % 360;
        for (const Point& p : circle) {
            const double angle = angle_deg(c, p);
            // Half a degree inside either end, the circle's pixels must all be there; the
            // same distance outside, none of them.
            if (in_range(angle, from + 0.5, to - 0.5)) {
                EXPECT_EQ(arc.count(p), 1u) << "missing pixel at " << angle << "°";
            }
            // At radius 108 one pixel beside an axis is about 0.53° away, so half a degree still
            // tells an axis pixel from its neighbour.
            if (!in_range(angle, from - 0.5, to + 0.5)) {
                EXPECT_EQ(arc.count(p), 0u) << "extra pixel at " << angle << "°";
            }
        }
    }
}

// Settles the exact ends, which the half-degree margins of the previous test leave open: (370,
// 240) and (320, 190) are lit, the opposite ends (270, 240) and (320, 290) are not.
TEST_F(GraphicsTest, ArcEndsOnTheAxesIncludeTheAxisPixel) {
    const Circle c{320, 240, 50};
    graphics.arc(c.x, c.y, 0, 90, c.radius);
    EXPECT_NE(screen.pixel(c.x + c.radius, c.y), 0);
    EXPECT_NE(screen.pixel(c.x, c.y - c.radius), 0);
    EXPECT_EQ(screen.pixel(c.x - c.radius, c.y), 0);
    EXPECT_EQ(screen.pixel(c.x, c.y + c.radius), 0);
}

TEST_F(GraphicsTest, CirclesBeyondTheCoordinateRangeAreNotDrawn) {
    graphics.circle(320, 240, -5);
    graphics.circle(320, 240, 1'000'000);
    graphics.arc(320, 240, 0, 90, 1'000'000);
    // One radius out of range is enough to drop the whole ellipse, though the other is 5.
    graphics.fill_ellipse(320, 240, 1'000'000, 5);
    EXPECT_TRUE(lit_pixels(screen).empty());
}

}  // namespace
}  // namespace quib::test
