// ArtOutline: an outline's distance field from its straight pieces (see the header).
#include "game/art/ArtOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace ArtOutline {
namespace {

// The most a curve's straight pieces stray from it, pixels.
constexpr float kFlatness = 0.02f;

}  // namespace

// Ends the contour before it, so contours can follow one another without an explicit close. On a
// fresh outline that close does nothing.
void Outline::MoveTo(Vector2 p) {
    Close();
    start_ = pen_ = p;
    open_ = true;
}

// MoveTo must come first, since it alone records the start and marks the contour open for Close.
void Outline::LineTo(Vector2 p) {
    pieces_.push_back({pen_, p});
    pen_ = p;
}

void Outline::QuadTo(Vector2 control, Vector2 p) {
    // A straight piece over a 1/n of the curve strays at most |p0 - 2c + p1| / (4 n^2).
    const Vector2 bend = pen_ - control * 2 + p;
    const float stray = std::sqrt(bend.x * bend.x + bend.y * bend.y);
    // Solves that bound for n: a stray of 3 pixels gives sqrt(3 / 0.08) = 6.1, so 7 pieces. A
    // control point midway between the ends gives 0, which the clamp lifts to one piece.
    const int n =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(stray / (4 * kFlatness)))), 1, 64);
    // LineTo moves the pen, so the curve's start has to be kept apart.
    const Vector2 from = pen_;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        // The last piece ends on p itself, not on a rounded value, because Close compares
        // coordinates exactly.
        LineTo(i == n ? p : from * (u * u) + control * (2 * u * t) + p * (t * t));
    }
}

void Outline::Close() {
    if (open_ && (pen_.x != start_.x || pen_.y != start_.y)) LineTo(start_);
    open_ = false;
}

const std::vector<Piece>& Outline::Pieces() {
    Close();
    return pieces_;
}

std::vector<std::uint8_t> Field(const std::vector<Piece>& pieces, int w, int h, std::uint8_t onEdge,
                                float scale) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0));
    if (w <= 0 || h <= 0) return out;
    // Beyond `reach` every value is clamped, so no piece need look further.
    const float reach =
        static_cast<float>(std::max(onEdge, static_cast<std::uint8_t>(255 - onEdge))) / scale + 1;
    // Pixels that no piece reaches keep this distance, which is far enough to clamp. With onEdge
    // 128 and scale 16, reach is 9 and the value is 128 plus or minus 144.
    std::vector<float> near2(out.size(), reach * reach);  // squared distance to the nearest piece
    for (const Piece& s : pieces) {
        const Vector2 e = s.b - s.a;
        const float len2 = e.x * e.x + e.y * e.y;
        // A piece of no length gets 0 here, so t stays 0 and the distance is taken to its single
        // point.
        const float inv = len2 > 0 ? 1 / len2 : 0;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - reach)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - reach)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + reach)));
        for (int y = y0; y <= y1; ++y) {
            float* row = near2.data() + static_cast<std::size_t>(y) * w;
            const float wy = static_cast<float>(y) + 0.5f - s.a.y;
            for (int x = x0; x <= x1; ++x) {
                const float wx = static_cast<float>(x) + 0.5f - s.a.x;
                const float t = std::clamp((wx * e.x + wy * e.y) * inv, 0.0f, 1.0f);
                const float dx = wx - e.x * t, dy = wy - e.y * t;
                row[x] = std::min(row[x], dx * dx + dy * dy);
            }
        }
    }
    // Inside: where the pieces crossing the row to the left wind a non-zero number of times.
    std::vector<std::pair<float, int>> crossings;
    for (int y = 0; y < h; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (const Piece& s : pieces) {
            // Each piece owns its upper end but not its lower one, so a corner exactly on the
            // row's centre between two descending pieces counts once. Level pieces match neither
            // test, which keeps the division below from dividing by 0.
            const bool down = s.a.y <= cy && cy < s.b.y, up = s.b.y <= cy && cy < s.a.y;
            if (!down && !up) continue;
            const float x = s.a.x + (cy - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        std::size_t next = 0;
        int winding = 0;
        const float* row = near2.data() + static_cast<std::size_t>(y) * w;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            // The crossings are sorted and x only grows, so one pass over them serves the whole
            // row.
            while (next < crossings.size() && crossings[next].first < cx)
                winding += crossings[next++].second;
            const float d = std::sqrt(row[x]);
            // A hole wound against its surrounding contour sums to 0 and counts as outside; wound
            // the same way it sums to 2 and stays filled.
            const float v = static_cast<float>(onEdge) + scale * (winding != 0 ? d : -d);
            dst[x] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace ArtOutline
