// PromoIconHost: the address check, the answers, and the six icons painted in code. See
// PromoIconHost.h.
#include "platform/sdk/PromoIconHost.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextureData.h"

// One private copy of the PNG writer; its functions are static to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace platform::sdk {

namespace {

using engine::Color;
using engine::TextureData;
using engine::Vector2;

constexpr std::string_view kIconsPath = "/icons/";
constexpr std::string_view kIconSuffix = ".png";
// IconFile uses a name's position here as the index into kMotifs, so both lists must keep the same
// order.
constexpr std::array<std::string_view, 6> kNames = {"tumbletown", "gemgarden", "cloudkite",
                                                    "starsprout", "bubblebop", "rollyroll"};

// The game's colours (its palette), as the icons use them.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.22f, 0.20f, 0.36f, 1};
constexpr Color kSun{1.00f, 0.80f, 0.20f, 1};
constexpr Color kAmber{1.00f, 0.70f, 0.18f, 1};
constexpr Color kOrange{1.00f, 0.58f, 0.22f, 1};
constexpr Color kCoral{1.00f, 0.42f, 0.45f, 1};
constexpr Color kCherry{1.00f, 0.32f, 0.42f, 1};
constexpr Color kPink{1.00f, 0.55f, 0.75f, 1};
constexpr Color kMint{0.30f, 0.85f, 0.62f, 1};
constexpr Color kLeaf{0.32f, 0.81f, 0.38f, 1};
constexpr Color kGem{0.25f, 0.85f, 1.00f, 1};
constexpr Color kSky{0.36f, 0.72f, 0.98f, 1};
constexpr Color kAzure{0.20f, 0.63f, 1.00f, 1};
constexpr Color kAqua{0.30f, 0.78f, 0.95f, 1};
constexpr Color kBlue{0.37f, 0.64f, 1.00f, 1};
constexpr Color kGrape{0.62f, 0.45f, 0.95f, 1};
constexpr Color kLilac{0.72f, 0.55f, 1.00f, 1};

// ---- a tiny painter: signed distances in pixels (negative inside), y up, row 0 at the bottom

float Len(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Circle(Vector2 p, Vector2 c, float r) {
    return Len(p - c) - r;
}
// half is measured to the outer edge, corners included. With half 10 by 10 and r 3, a point 12 to
// the right of the centre gives qx 5 and qy -7, so the distance is 5 - 3 = 2 pixels outside.
float RoundRect(Vector2 p, Vector2 c, Vector2 half, float r) {
    const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    // h is how far along the line the point projects, clamped to 0 to 1 so that the ends come out
    // round. The two ends must differ, or this divides by zero.
    const float h =
        engine::Mathf::Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// A convex polygon, counter-clockwise: the largest distance outside any edge (exact enough
// near the edges, where the anti-aliasing looks).
float Convex(Vector2 p, std::span<const Vector2> v) {
    float d = -1e9f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector2 a = v[i], b = v[(i + 1) % v.size()];
        const Vector2 e = b - a;
        const float l = Len(e);
        // The cross product is positive to the right of an edge, which is outside for
        // counter-clockwise corners; clockwise ones would turn the shape inside out. Dividing by
        // the edge's length makes it a distance in pixels, so two neighbouring corners must not
        // coincide.
        d = std::max(d, ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / l);
    }
    return d;
}
// The lower half of a ring (a smile), with round ends.
float Smile(Vector2 p, Vector2 c, float r, float t) {
    // Below the centre this is the distance to the circle's line, less the half thickness t. Above
    // it the nearest of the two arc ends counts, which gives the caps their radius t.
    if (p.y <= c.y) return std::fabs(Len(p - c) - r) - t;
    return std::min(Len(p - Vector2{c.x - r, c.y}), Len(p - Vector2{c.x + r, c.y})) - t;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color Alpha(Color c, float a) {
    c.a = a;
    return c;
}

// A square canvas that starts fully clear. Shapes are laid over one another in call order, so a
// motif paints from back to front, and Png reads the result without changing it.
class Painter {
public:
    explicit Painter(int size)
        : size(size), pixels(static_cast<std::size_t>(size) * size, Color::clear()) {}

    // Paints the shape with a colour, or with a colour by point.
    template <class Shape, class Fill>
    void Paint(Shape shape, Fill fill) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Vector2 p{x + 0.5f, y + 0.5f};
                // Turns distance into edge smoothing one pixel wide: a pixel centre half a pixel
                // inside is fully covered, one on the outline is half covered, and one half a
                // pixel outside is skipped.
                const float coverage = engine::Mathf::Clamp01(0.5f - shape(p));
                if (coverage <= 0) continue;
                Color c;
                // Decided at compile time: a fill that can be called with a point is evaluated per
                // pixel, anything else is taken as one colour.
                if constexpr (std::is_invocable_v<Fill, Vector2>) {
                    c = fill(p);
                } else {
                    c = fill;
                }
                Over(pixels[static_cast<std::size_t>(y) * size + x], c, coverage);
            }
        }
    }

    // The picture as a PNG file, top row first as PNG wants it.
    std::string Png() const {
        std::vector<std::uint8_t> rgba(pixels.size() * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Color& c = pixels[static_cast<std::size_t>(y) * size + x];
                // Rows are flipped here: y 0, the bottom of the picture, lands in the last row of
                // the output.
                std::uint8_t* out = &rgba[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4];
                const float ch[4] = {c.r, c.g, c.b, c.a};
                // Clamping comes before the conversion, and the added half rounds to the nearest
                // byte: 0.5 becomes 127.5 + 0.5 = 128.
                for (int i = 0; i < 4; ++i)
                    out[i] = static_cast<std::uint8_t>(engine::Mathf::Clamp01(ch[i]) * 255 + 0.5f);
            }
        }
        std::string file;
        // The callback appends the bytes it is given to file. The stride of size * 4 says that
        // rows follow one another without padding.
        stbi_write_png_to_func(
            [](void* context, void* data, int bytes) {
                static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                           static_cast<std::size_t>(bytes));
            },
            &file, size, size, 4, rgba.data(), size * 4);
        return file;
    }

    const int size;

private:
    // Blends src over dst with straight alpha. White at alpha 0.5 over opaque black gives a 0.5,
    // outA 1 and a mid grey of 0.5. Over a clear pixel dst.a is 0, so the source colour comes
    // through unchanged and edges get no dark fringe.
    static void Over(Color& dst, const Color& src, float coverage) {
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1 - a);
        // Two fully clear colours would otherwise make mix divide by zero.
        if (outA <= 0) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    std::vector<Color> pixels;  // straight alpha, row 0 at the bottom
};

// The toy tile every icon sits on: a rounded square, lighter at the top, with a darker lip
// along the bottom and a soft gloss across the top.
void Tile(Painter& p, Color bottom, Color top) {
    const float s = static_cast<float>(p.size);
    const Vector2 c{s / 2, s / 2};
    const float r = s * 0.22f;
    p.Paint(
        [&](Vector2 q) {
            return RoundRect(q, {c.x, c.y - s * 0.02f}, {s * 0.46f, s * 0.46f}, r);
        },
        Lerp(bottom, kInk, 0.25f));
    // The face covers all but the foot of the darker shape: that one reaches down to 0.02 of the
    // size and the face only to 0.06, so a lip of 0.04 stays visible.
    p.Paint(
        [&](Vector2 q) {
            return RoundRect(q, {c.x, c.y + s * 0.015f}, {s * 0.46f, s * 0.455f}, r);
        },
        [&](Vector2 q) { return Lerp(bottom, top, q.y / s); });
    // The half height equals the corner radius, so the gloss ends in half circles.
    p.Paint(
        [&](Vector2 q) {
            return RoundRect(q, {c.x, s * 0.80f}, {s * 0.36f, s * 0.08f}, s * 0.08f);
        },
        Alpha(kWhite, 0.22f));
}

// Offsets and sizes are all fractions of r, so the same face serves the small ball of TumbleTown
// and the large one of RollyRoll. The skin goes first, since the shine, eyes and smile lie on it.
void Face(Painter& p, Vector2 c, float r, Color skin) {
    p.Paint([&](Vector2 q) { return Circle(q, c, r); }, skin);
    p.Paint(
        [&](Vector2 q) {
            return Circle(q, {c.x - r * 0.32f, c.y + r * 0.38f}, r * 0.28f);
        },
        Alpha(kWhite, 0.35f));
    for (float side : {-1.0f, 1.0f})
        p.Paint(
            [&](Vector2 q) {
                return Circle(q, {c.x + side * r * 0.34f, c.y + r * 0.15f}, r * 0.13f);
            },
            kInk);
    p.Paint(
        [&](Vector2 q) {
            return Smile(q, {c.x, c.y - r * 0.05f}, r * 0.38f, r * 0.07f);
        },
        kInk);
}

// Steps rising to the right, a ball on the top one.
void TumbleTown(Painter& p) {
    Tile(p, kOrange, kAmber);
    const float s = static_cast<float>(p.size);
    for (int i = 0; i < 3; ++i) {
        // The centres run from (0.30, 0.26) over (0.50, 0.39) to (0.70, 0.52) of the size. With a
        // half width of 0.11, neighbouring steps overlap by 0.02 across.
        const Vector2 c{s * (0.30f + 0.2f * i), s * (0.26f + 0.13f * i)};
        // The shadow is painted before its own step but after the one below, so it darkens that
        // lower step where the two overlap.
        p.Paint(
            [&](Vector2 q) {
                return RoundRect(q, {c.x, c.y - s * 0.02f}, {s * 0.11f, s * 0.05f}, s * 0.03f);
            },
            Alpha(kInk, 0.3f));
        p.Paint(
            [&](Vector2 q) {
                return RoundRect(q, c, {s * 0.11f, s * 0.05f}, s * 0.03f);
            },
            kWhite);
    }
    // The ball's lowest point is at 0.55 and the top step's upper edge at 0.57; painted last, the
    // ball covers that small overlap and seems to rest on the step.
    Face(p, {s * 0.70f, s * 0.68f}, s * 0.13f, kCoral);
}

// A cut gem.
void GemGarden(Painter& p) {
    Tile(p, kLeaf, kMint);
    const float s = static_cast<float>(p.size);
    // Counter-clockwise from the bottom tip, as Convex needs; moved corners must also keep the
    // outline convex.
    const std::array<Vector2, 5> gem = {Vector2{s * 0.50f, s * 0.18f},
                                        {s * 0.80f, s * 0.55f},
                                        {s * 0.66f, s * 0.74f},
                                        {s * 0.34f, s * 0.74f},
                                        {s * 0.20f, s * 0.55f}};
    p.Paint([&](Vector2 q) { return Convex(q, gem); }, kGem);
    // Shares the gem's bottom tip and reaches its top edge, so the highlight stays within the
    // gem's outline.
    const std::array<Vector2, 4> facet = {Vector2{s * 0.50f, s * 0.18f},
                                          {s * 0.62f, s * 0.55f},
                                          {s * 0.50f, s * 0.74f},
                                          {s * 0.38f, s * 0.55f}};
    p.Paint([&](Vector2 q) { return Convex(q, facet); }, Alpha(kWhite, 0.45f));
    p.Paint(
        [&](Vector2 q) {
            return Segment(q, {s * 0.22f, s * 0.55f}, {s * 0.78f, s * 0.55f}, s * 0.012f);
        },
        Alpha(kWhite, 0.7f));
}

// A kite over a cloud.
void CloudKite(Painter& p) {
    Tile(p, kAzure, kSky);
    const float s = static_cast<float>(p.size);
    // The string goes down first, so the cloud, painted last, hides its lower end.
    p.Paint(
        [&](Vector2 q) {
            return Segment(q, {s * 0.60f, s * 0.52f}, {s * 0.42f, s * 0.36f}, s * 0.012f);
        },
        kWhite);
    const std::array<Vector2, 4> kite = {Vector2{s * 0.62f, s * 0.50f},
                                         {s * 0.76f, s * 0.66f},
                                         {s * 0.66f, s * 0.84f},
                                         {s * 0.52f, s * 0.68f}};
    p.Paint([&](Vector2 q) { return Convex(q, kite); }, kCherry);
    p.Paint(
        [&](Vector2 q) {
            // The smallest distance joins the three circles and the flat base into one outline,
            // painted in a single pass.
            return std::min(
                {Circle(q, {s * 0.32f, s * 0.34f}, s * 0.13f),
                 Circle(q, {s * 0.48f, s * 0.38f}, s * 0.16f),
                 Circle(q, {s * 0.64f, s * 0.32f}, s * 0.11f),
                 RoundRect(q, {s * 0.48f, s * 0.27f}, {s * 0.26f, s * 0.06f}, s * 0.06f)});
        },
        kWhite);
}

// A five-pointed star with a smile.
void StarSprout(Painter& p) {
    Tile(p, kGrape, kLilac);
    const float s = static_cast<float>(p.size);
    const Vector2 c{s * 0.5f, s * 0.48f};
    // The star as five convex kites round the middle.
    auto star = [&](Vector2 q, float grow) {
        float d = 1e9f;
        for (int i = 0; i < 5; ++i) {
            // The tips stand at 90, 162, 234, 306 and 18 degrees, 72 apart, and the notches 36
            // degrees to either side of them.
            const float a = engine::Mathf::PI / 2 + i * 2 * engine::Mathf::PI / 5;
            const float b1 = a - engine::Mathf::PI / 5, b2 = a + engine::Mathf::PI / 5;
            const float outer = s * 0.32f + grow, inner = s * 0.14f + grow;
            // Corners run counter-clockwise: middle, right notch, tip, left notch. A grow above 0
            // moves the middle corner behind the centre, away from the tip, so the enlarged pieces
            // overlap there.
            const std::array<Vector2, 4> k = {c - Vector2{std::cos(a), std::sin(a)} * grow,
                                              c + Vector2{std::cos(b1), std::sin(b1)} * inner,
                                              c + Vector2{std::cos(a), std::sin(a)} * outer,
                                              c + Vector2{std::cos(b2), std::sin(b2)} * inner};
            d = std::min(d, Convex(q, k));
        }
        return d;
    };
    // The enlarged star is painted first as a rim: its tips reach 0.35 of the size against 0.32
    // for the yellow one laid over it.
    p.Paint([&](Vector2 q) { return star(q, s * 0.03f); }, kOrange);
    p.Paint([&](Vector2 q) { return star(q, 0); }, kSun);
    for (float side : {-1.0f, 1.0f})
        p.Paint(
            [&](Vector2 q) {
                return Circle(q, {c.x + side * s * 0.05f, c.y + s * 0.03f}, s * 0.02f);
            },
            kInk);
    p.Paint(
        [&](Vector2 q) {
            return Smile(q, {c.x, c.y - s * 0.01f}, s * 0.05f, s * 0.012f);
        },
        kInk);
}

// Three bubbles with their shine.
void BubbleBop(Painter& p) {
    Tile(p, kBlue, kAqua);
    const float s = static_cast<float>(p.size);
    const std::array<std::pair<Vector2, float>, 3> bubbles = {
        std::pair{Vector2{s * 0.40f, s * 0.40f}, s * 0.20f},
        std::pair{Vector2{s * 0.68f, s * 0.60f}, s * 0.13f},
        std::pair{Vector2{s * 0.62f, s * 0.28f}, s * 0.08f}};
    for (const auto& bubble : bubbles) {
        const Vector2 c = bubble.first;
        const float r = bubble.second;
        p.Paint([&](Vector2 q) { return Circle(q, c, r); }, Alpha(kWhite, 0.25f));
        // Taking the absolute distance turns the disc into an outline centred on its edge, 0.028
        // of the size wide in all.
        p.Paint([&](Vector2 q) { return std::fabs(Circle(q, c, r)) - s * 0.014f; }, kWhite);
        p.Paint(
            [&](Vector2 q) {
                return Circle(q, {c.x - r * 0.4f, c.y + r * 0.4f}, r * 0.18f);
            },
            kWhite);
    }
    // This sits at the centre of the first bubble and is painted after the loop, so it lies over
    // that bubble's tint; moving the bubble means moving this too.
    p.Paint([&](Vector2 q) { return Circle(q, {s * 0.40f, s * 0.40f}, s * 0.07f); }, kPink);
}

// The smiling ball, rolling.
void RollyRoll(Painter& p) {
    Tile(p, kCherry, kCoral);
    const float s = static_cast<float>(p.size);
    for (int i = 0; i < 3; ++i)
        p.Paint(
            [&](Vector2 q) {
                // The lines lie at heights 0.36, 0.46 and 0.56 and end at 0.26, 0.23 and 0.20,
                // shorter towards the top. The ball's left edge is at 0.31, so none of them
                // touches it.
                const float y = s * (0.36f + 0.1f * i);
                return Segment(q, {s * 0.14f, y}, {s * (0.26f - 0.03f * i), y}, s * 0.018f);
            },
            Alpha(kWhite, 0.8f));
    Face(p, {s * 0.56f, s * 0.48f}, s * 0.25f, kSun);
}

using Motif = void (*)(Painter&);
// A longer list than kNames fails to compile, but a shorter one compiles and leaves null pointers
// at the end, so add a name and its motif together.
constexpr std::array<Motif, kNames.size()> kMotifs = {TumbleTown, GemGarden, CloudKite,
                                                      StarSprout, BubbleBop, RollyRoll};

// Only text is folded to lower case, so prefix must be given in lower case already. The cast to
// unsigned char matters because tolower is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// The host and the path (query and fragment cut off) of an http(s) address; false otherwise.
bool Split(std::string_view url, std::string_view& host, std::string_view& path) {
    // Both results are views into url and last no longer than the string behind it.
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    const auto end = rest.find_first_of("/?#");
    host = rest.substr(0, end);
    // User information goes before the port is looked for, because it may hold a colon of its own:
    // a:b@host:80 becomes host:80 and then host. The other order would leave just a.
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (const auto colon = host.find(':'); colon != std::string_view::npos)
        host = host.substr(0, colon);
    // For host?x=1 the rest from the first mark is ?x=1, which the next cut empties, so the path
    // ends up as a plain slash, the same as for an address with no path.
    path = end == std::string_view::npos ? std::string_view("/") : rest.substr(end);
    path = path.substr(0, path.find_first_of("?#"));
    if (path.empty()) path = "/";
    return true;
}

}  // namespace

PromoIconHost::PromoIconHost(std::shared_ptr<engine::WebBackend> next) : next(std::move(next)) {}

std::span<const std::string_view> PromoIconHost::Names() {
    return kNames;
}

bool PromoIconHost::IsOwnAddress(std::string_view url) {
    std::string_view host, path;
    // Equal length plus a matching prefix makes this a comparison of the whole host, so a longer
    // host that merely begins with kHost does not match.
    return Split(url, host, path) && host.size() == kHost.size() && StartsWithNoCase(host, kHost);
}

const std::string& PromoIconHost::IconFile(std::string_view name) {
    // Static, so the reference returned for an unknown name stays valid after the call. Unknown
    // names are not stored, so files holds at most one entry per known icon.
    static const std::string none;
    // An icon is painted and encoded on its first request; later ones return the stored bytes.
    if (const auto it = files.find(name); it != files.end()) return it->second;
    const auto known = std::find(kNames.begin(), kNames.end(), name);
    if (known == kNames.end()) return none;
    Painter painter(kIconSize);
    kMotifs[static_cast<std::size_t>(known - kNames.begin())](painter);
    return files.emplace(std::string(name), painter.Png()).first->second;
}

void PromoIconHost::Start(std::shared_ptr<engine::WebRequest::Job> job) {
    std::string_view host, path;
    // IsOwnAddress keeps its parts to itself, so Split runs again to get the path. That path
    // points into job->url, so the job has to stay in place until the name has been used.
    if (!IsOwnAddress(job->url) || !Split(job->url, host, path)) {
        // Requests for other hosts go on to the backend beneath. Without one the job is failed
        // here, so the request still gets an answer.
        if (next) {
            next->Start(std::move(job));
        } else {
            job->Fail(engine::WebRequest::Result::ConnectionError, "no network backend");
        }
        return;
    }
    std::string_view name;
    // The strict comparison demands at least one character between prefix and suffix.
    // /icons/gemgarden.png has 20 characters against 7 + 4 = 11 and yields gemgarden; /icons/.png
    // has exactly 11 and yields no name.
    if (path.size() > kIconsPath.size() + kIconSuffix.size() && path.starts_with(kIconsPath) &&
        path.ends_with(kIconSuffix)) {
        name = path.substr(kIconsPath.size(), path.size() - kIconsPath.size() - kIconSuffix.size());
    }
    // A path of another form and an unknown name both end as an empty string, hence the 404. The
    // conditional produces a temporary string, which the reference keeps alive to the end of the
    // function.
    const std::string& file = name.empty() ? std::string() : IconFile(name);
    if (file.empty()) {
        job->Respond(404, "no such icon");
    } else {
        job->Respond(200, file);
    }
}

void PromoIconHost::Install() {
    std::shared_ptr<engine::WebBackend> current = engine::WebRequest::Backend();
    // A second Install does nothing while a host is the current backend, which keeps hosts from
    // stacking up.
    if (std::dynamic_pointer_cast<PromoIconHost>(current)) return;
    engine::WebRequest::SetBackend(std::make_shared<PromoIconHost>(std::move(current)));
}

void PromoIconHost::Uninstall() {
    // Acts only when the current backend is a host; if another backend has been set over it since,
    // nothing changes.
    const auto host = std::dynamic_pointer_cast<PromoIconHost>(engine::WebRequest::Backend());
    if (!host) return;
    // Copied, not moved, so the removed host can still forward requests if something else holds on
    // to it.
    std::shared_ptr<engine::WebBackend> beneath = host->next;
    engine::WebRequest::SetBackend(std::move(beneath));
}

}  // namespace platform::sdk
