// Texture: a shared image resource, known to the game by identity. Materials and step skins
// hold textures through std::shared_ptr; the renderer gives a texture its pixels and uploads
// them, so game code that only chooses between textures never touches the image itself. The
// pixels are shared and read-only once made.
//
// A texture may be made with its size and a painter instead of its pixels (TexturePixels): the
// picture is painted the first time anything looks at its pixels, which for most screens is
// the first frame that draws them. A program that never draws (the simulator) never paints
// them, and a screen that is never opened costs nothing but its painter. Main thread only, as
// is every reader of a texture.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/TextureData.h"

namespace engine {

// The pixels of a texture: a shared, read-only TextureData, or a painter that makes it on
// first use. Reading it (get, ->, *, or taking the shared pointer) paints a pending picture
// then, once; the painter is let go after it has run. It converts to and compares with
// std::shared_ptr<const TextureData>, so code that holds or compares the pixels is the same
// for painted and for pending pictures.
class TexturePixels {
public:
    using Painter = std::function<TextureData()>;

    TexturePixels() = default;
    TexturePixels(std::nullptr_t) {}
    template <class T>
    requires std::convertible_to<std::shared_ptr<T>, std::shared_ptr<const TextureData>>
    TexturePixels(std::shared_ptr<T> pixels) : painted(std::move(pixels)) {}
    // A picture of width x height to be painted by `paint` (which must make that size).
    TexturePixels(int width, int height, Painter paint)
        : painter(std::move(paint)), pendingWidth(width), pendingHeight(height) {}

    const TextureData* get() const { return Settled().get(); }
    const TextureData& operator*() const { return *get(); }
    const TextureData* operator->() const { return get(); }
    operator std::shared_ptr<const TextureData>() const { return Settled(); }
    // There are pixels, painted or to be painted.
    explicit operator bool() const { return painter || painted; }
    bool operator==(const std::shared_ptr<const TextureData>& other) const {
        return Settled() == other;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    // Not painted yet.
    bool Pending() const { return static_cast<bool>(painter); }
    // The picture's size, without painting it (0 when there is none).
    int Width() const { return painter ? pendingWidth : painted ? painted->width : 0; }
    int Height() const { return painter ? pendingHeight : painted ? painted->height : 0; }

private:
    const std::shared_ptr<const TextureData>& Settled() const {
        if (painter) {
            // The painter goes first, so a painter that looks at its own texture cannot loop.
            Painter paint = std::move(painter);
            painter = nullptr;
            painted = std::make_shared<const TextureData>(paint());
        }
        return painted;
    }

    mutable std::shared_ptr<const TextureData> painted;
    mutable Painter painter;
    int pendingWidth = 0, pendingHeight = 0;
};

class Texture {
public:
    Texture() = default;
    explicit Texture(std::string name_) : name(std::move(name_)) {}
    Texture(std::string name_, TexturePixels data_)
        : name(std::move(name_)), data(std::move(data_)) {}

    // The name the art generator gives the texture; for logs and scene dumps. A picture shared
    // by several sprites keeps the name of the first.
    std::string name;
    // The pixels; empty for a texture that has none yet.
    TexturePixels data;

    // Keeps the size and lets the pixels go: `data` becomes a picture of the same width and
    // height without pixels (TextureData::IsReleased). A window renderer does this once the
    // picture is on the GPU, so it is not held twice; nothing that reads pixels may come
    // after. A picture not painted yet has nothing to let go.
    void ReleasePixels() {
        if (data.Pending() || !data || data->pixels.empty()) return;
        auto sized = std::make_shared<TextureData>();
        sized->width = data->width;
        sized->height = data->height;
        data = std::move(sized);
    }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
