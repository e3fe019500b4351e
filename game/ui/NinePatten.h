// _9Patten: one ball group's icons. Up to nine templates are built as 3D copies on the icon
// layer in front of a small orthographic camera of their own, laid out as a 3 by 3 grid
// (slot 0 top left, slot 4 in the middle), and the camera draws them into a render texture
// that the object's Image shows; the entries of the group lie over the grid's cells.
//
// UI objects carry no world position of their own here (the layout lives in the
// RectTransform), so every group's camera stands at its own `stageOffset` from the object,
// and the groups' copies never stand in each other's views.
//
// Each frame: a new texture when there is none or the image's rectangle changed size (the old
// one is let go in the same frame), the camera set up on the icon layer, the slots' copies
// rebuilt where their template changed. In steady frames nothing is allocated.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

class _9Patten : public engine::Component {
public:
    BALLHOP_COMPONENT(_9Patten)

    static constexpr int kSlots = 9;
    static constexpr int kIconLayer = 20;
    static constexpr const char* kCameraName = "__UICamera";

    struct show_item {
        engine::GameObject* go = nullptr;  // the copy made from the template
        std::string templatePath;          // the template it was made from
    };

    float iconSz = 3;  // the camera's orthographic size and the copies' distance from it
    float offset = 3;  // the grid's spacing
    std::array<std::string, kSlots> items{};  // template paths; empty slots allowed
    std::array<show_item, kSlots> show_items{};
    engine::Vector3 stageOffset{0, 0, 0};  // where the camera stands, from this object

    engine::TexturePtr texture;
    engine::Image* image = nullptr;
    engine::Camera* _cam = nullptr;
    engine::Rect lastSz{0, 0, 0, 0};

    // The cell of slot k as a sprite of the current texture; it follows new textures.
    const engine::SpritePtr& CellSprite(int k);
    // Textures let go so far (a resize makes one).
    int ReleasedTextures() const { return released; }

    // Builds the camera and the slots' copies now (the scene builder calls it, so the
    // entries find their copies at their own set-up).
    void Refresh();

    void Update() override { Refresh(); }

    static bool isItemTemplate(const std::string& path);
    static void setItemLayer(engine::GameObject* go, int layer);
    static bool CompareRect(const engine::Rect& rc0, const engine::Rect& rc1);

private:
    void MakeTexture(const engine::Rect& rc);
    void SetUpCamera();
    void UpdateSlots();
    void PlaceCells();

    std::array<engine::SpritePtr, kSlots> cellSprites{};
    int released = 0;
};
