// `flood_fill`: a scanline fill up to a border colour that never visits a pixel twice.
#include <vector>

#include "platform/raster.h"

namespace quib {

namespace {

struct Seed {
    int x = 0;
    int y = 0;
};

// Scanline fill over the clip box in absolute coordinates. A pixel is filled once at most
// (the `visited` map), so a fill pattern or a fill colour equal to the border cannot make
// it go round in circles; pending runs live on an explicit stack on the heap.
class FloodFill {
public:
    FloodFill(Canvas& canvas, std::uint8_t border, FillPattern pattern, std::uint8_t colour)
        : canvas_(canvas),
          border_(border),
          pattern_(pattern),
          colour_(colour),
          width_(canvas.clip_right - canvas.clip_left + 1),
          visited_(
              static_cast<std::size_t>(width_) * static_cast<std::size_t>(canvas.clip_bottom - canvas.clip_top + 1),
              0) {}

    // The runs filled, in absolute coordinates.
    const std::vector<PixelRun>& runs() const { return runs_; }

    void run(int seed_x, int seed_y) {
        if (!fillable(seed_x, seed_y)) return;
        pending_.push_back({seed_x, seed_y});
        while (!pending_.empty()) {
            const Seed seed = pending_.back();
            pending_.pop_back();
            if (fillable(seed.x, seed.y)) fill_run(seed);
        }
    }

private:
    bool fillable(int x, int y) const {
        if (x < canvas_.clip_left || x > canvas_.clip_right || y < canvas_.clip_top || y > canvas_.clip_bottom) {
            return false;
        }
        return !visited_[index(x, y)] && canvas_.screen.pixel(x, y) != border_;
    }

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - canvas_.clip_top) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x - canvas_.clip_left);
    }

    void fill_run(const Seed& seed) {
        int left = seed.x;
        int right = seed.x;
        while (fillable(left - 1, seed.y)) --left;
        while (fillable(right + 1, seed.y)) ++right;
        for (int x = left; x <= right; ++x) visited_[index(x, seed.y)] = 1;
        fill_row(canvas_, seed.y - canvas_.origin_y, left - canvas_.origin_x, right - canvas_.origin_x, pattern_,
                 colour_);
        runs_.push_back({seed.y, left, right});
        push_runs(left, right, seed.y - 1);
        push_runs(left, right, seed.y + 1);
    }

    // One seed for each stretch of fillable pixels next to the run just filled.
    void push_runs(int left, int right, int y) {
        bool in_stretch = false;
        for (int x = left; x <= right; ++x) {
            const bool open = fillable(x, y);
            if (open && !in_stretch) pending_.push_back({x, y});
            in_stretch = open;
        }
    }

    Canvas& canvas_;
    std::uint8_t border_ = 0;
    FillPattern pattern_ = FillPattern::solid;
    std::uint8_t colour_ = 0;
    int width_ = 0;
    std::vector<std::uint8_t> visited_;  // bytes rather than bits: faster to test and set
    std::vector<Seed> pending_;
    std::vector<PixelRun> runs_;
};

}  // namespace

void Graphics::flood_fill(int x, int y, int border) {
    if (!Impl::start_drawing(*this)) return;
    Canvas canvas = Impl::canvas(*this);
    if (canvas.clips_away(x, y)) return;
    FloodFill fill(canvas, static_cast<std::uint8_t>(border & 15), fill_pattern_,
                   static_cast<std::uint8_t>(fill_colour_));
    fill.run(x + canvas.origin_x, y + canvas.origin_y);
    if (sink_ != nullptr && !fill.runs().empty()) sink_->fill_runs(fill.runs(), fill_pattern_, fill_colour_);
}

}  // namespace quib
