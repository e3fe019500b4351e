// ArtOutline: the signed distance field of a filled outline (a font's glyph: closed contours of
// straight pieces and quadratic curves), as the score digits and combo words are painted from.
//
// The curves are cut into short straight pieces (close enough that no distance is off by more
// than a fiftieth of a pixel), every piece marks the distance only in the band of pixels it can
// reach, and the inside is found a row at a time from where the pieces cross the row (non-zero
// winding, as fonts fill). So a field costs about its outline's length times the band's width,
// however many curves the glyph has, rather than every pixel against every curve.
//
// Coordinates are field pixels, x to the right and y down, pixel (x, y) sampled at its centre
// (x + 0.5, y + 0.5).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ArtOutline {

using engine::Vector2;

// A straight piece of an outline, from a to b.
struct Piece {
    Vector2 a, b;
};

// Closed contours built from moves, lines and curves; each contour is closed when the next one
// starts (or when the pieces are taken), back to its first point.
class Outline {
public:
    void MoveTo(Vector2 p);
    void LineTo(Vector2 p);
    // A quadratic curve from the pen through the pull of `control` to `p`.
    void QuadTo(Vector2 control, Vector2 p);
    const std::vector<Piece>& Pieces();

private:
    void Close();
    std::vector<Piece> pieces_;
    Vector2 start_{}, pen_{};
    bool open_ = false;
};

// A field of w x h bytes, rows from the top: each the distance at the pixel's centre to the
// outline, positive inside, as onEdge + scale * distance, clamped to 0..255 and cut down to a
// whole number. Distances beyond 255 / scale pixels all come out as 0 or 255.
std::vector<std::uint8_t> Field(const std::vector<Piece>& pieces, int w, int h, std::uint8_t onEdge,
                                float scale);

}  // namespace ArtOutline
