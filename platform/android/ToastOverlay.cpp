// The toast queue on the game clock, and the pill drawn for the toast on screen.
#include "platform/android/ToastOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/TextureData.h"

namespace platform::android {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr int kDiscSize = 64;
constexpr Color kPillColour{0.16f, 0.16f, 0.17f, 0.88f};
// Layout on the 720x1280 portrait reference, scaled with the screen.
constexpr float kFontSize = 28;
constexpr float kPadX = 34, kPadY = 20;
constexpr float kBottom = 150;      // pill's lower edge above the screen's bottom
constexpr float kMaxShare = 0.88f;  // widest pill, as a share of the screen's width

std::shared_ptr<const engine::TextureData> MakeDisc() {
    auto data = std::make_shared<engine::TextureData>(kDiscSize, kDiscSize);
    const float r = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float edge = r - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim
            data->SetPixel(x, y, {1, 1, 1, engine::Mathf::Clamp01(edge + 0.5f)});
        }
    }
    return data;
}

float Scale(Vector2 screen) {
    return std::max(0.1f, std::min(screen.x / 720.0f, screen.y / 1280.0f));
}

}  // namespace

ToastOverlay::ToastOverlay() : disc("toast disc", MakeDisc()) {}

bool ToastOverlay::Show(std::string text, int duration) {
    const double now = engine::Time::time();
    Advance(now);
    if (queue.size() > kMaxWaiting) {
        engine::Log::Warning("toast: " + std::to_string(kMaxWaiting) +
                             " toasts are waiting already; not showing: " + text);
        return false;
    }
    Toast toast;
    toast.text = std::move(text);
    toast.seconds = duration == kLengthLong ? kLongSeconds : kShortSeconds;
    toast.shownAt = now;
    queue.push_back(std::move(toast));
    return true;
}

void ToastOverlay::Cancel() {
    queue.clear();
}

void ToastOverlay::Advance(double now) {
    if (queue.empty()) return;
    // A clock started again (a new run) shows the current toast from now.
    if (now < queue.front().shownAt) queue.front().shownAt = now;
    while (!queue.empty() && now >= queue.front().shownAt + queue.front().seconds) {
        const double gone = queue.front().shownAt + queue.front().seconds;
        queue.pop_front();
        if (!queue.empty()) queue.front().shownAt = std::max(gone, queue.front().shownAt);
    }
}

const ToastOverlay::Toast* ToastOverlay::Current() {
    Advance(engine::Time::time());
    return queue.empty() ? nullptr : &queue.front();
}

std::size_t ToastOverlay::Waiting() {
    Advance(engine::Time::time());
    return queue.empty() ? 0 : queue.size() - 1;
}

float ToastOverlay::Opacity() {
    const Toast* toast = Current();
    if (!toast) return 0;
    const double age = engine::Time::time() - toast->shownAt;
    const double fade = std::min({1.0, age / kFadeSeconds, (toast->seconds - age) / kFadeSeconds});
    return static_cast<float>(std::clamp(fade, 0.0, 1.0));
}

Rect ToastOverlay::PillFor(std::string_view text, Vector2 screen) {
    const float s = Scale(screen);
    const float font = kFontSize * s, padX = kPadX * s, padY = kPadY * s;
    const float maxText = std::max(font, screen.x * kMaxShare - 2 * padX);
    const Vector2 size = engine::Font::Default().MeasureWrapped(text, font, false, maxText);
    const float height = std::max(size.y, engine::Font::LineHeight(font)) + 2 * padY;
    // A pixel to spare, so that the text is not wrapped again where it was measured to fit.
    const float w = std::max(height, std::min(size.x, maxText) + 2 * padX + 1);
    return {(screen.x - w) * 0.5f, kBottom * s, w, height};
}

void ToastOverlay::Paint(engine::DrawList2D& list, Vector2 screen) {
    const Toast* toast = Current();
    if (!toast) return;
    const float alpha = Opacity();
    if (alpha <= 0) return;
    Toast& shown = queue.front();
    if (!(shown.pillFor == screen)) {  // measured once per toast and screen size
        shown.pill = PillFor(shown.text, screen);
        shown.pillFor = screen;
    }
    const Rect pill = shown.pill;
    const float cap = pill.height * 0.5f;  // the round ends are half discs
    Color colour = kPillColour;
    colour.a *= alpha;

    engine::DrawItem2D end;
    end.texture = &disc;
    end.color = colour;
    end.SetRect({pill.x, pill.y, cap, pill.height});
    end.uv = {0, 0, 0.5f, 1};
    list.Add(end);
    list.AddRect({pill.x + cap, pill.y, pill.width - 2 * cap, pill.height}, colour);
    end.SetRect({pill.x + pill.width - cap, pill.y, cap, pill.height});
    end.uv = {0.5f, 0, 0.5f, 1};
    list.Add(end);

    const float s = Scale(screen);
    const Rect box{pill.x + kPadX * s, pill.y, pill.width - 2 * kPadX * s, pill.height};
    list.AddText(box, toast->text, kFontSize * s, {1, 1, 1, alpha}).wrap = true;
}

}  // namespace platform::android
