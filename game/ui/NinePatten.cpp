// _9Patten: the group's icon grid (see the header).
#include "game/ui/NinePatten.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureData.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;

// Made on the first request for a slot. Asked for before there is a texture, the sprite stays
// without one until MakeTexture runs PlaceCells. k must lie in 0 to 8, as it indexes the array
// unchecked.
const engine::SpritePtr& _9Patten::CellSprite(int k) {
    engine::SpritePtr& cell = cellSprites[static_cast<std::size_t>(k)];
    if (!cell) {
        cell = std::make_shared<engine::Sprite>("IconCell");
        if (texture) PlaceCells();
    }
    return cell;
}

bool _9Patten::isItemTemplate(const std::string& path) {
    return !path.empty() && engine::Templates::Has(path);
}

// Goes down the whole tree, because the camera's mask lets through kIconLayer alone and a child
// left on another layer would not be drawn.
void _9Patten::setItemLayer(GameObject* go, int layer) {
    if (!go) return;
    go->layer = layer;
    for (engine::Transform* child : go->transform()->children())
        setItemLayer(child->gameObject(), layer);
}

// Compares whole pixels and ignores the position: 300.2 and 300.9 wide count as the same size, so
// moving the grid or a tiny change in layout makes no new texture.
bool _9Patten::CompareRect(const engine::Rect& rc0, const engine::Rect& rc1) {
    return static_cast<int>(rc0.width) == static_cast<int>(rc1.width) &&
           static_cast<int>(rc0.height) == static_cast<int>(rc1.height);
}

void _9Patten::Refresh() {
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    // Without a RectTransform the size is zero, and MakeTexture raises it to 1 by 1.
    const engine::Rect rc = rt ? rt->rect() : engine::Rect{0, 0, 0, 0};
    engine::TexturePtr old;
    if (!texture || !CompareRect(rc, lastSz)) {
        // The old texture is held until SetUpCamera has pointed the camera at the new one, and
        // only then let go and counted.
        old = std::move(texture);
        MakeTexture(rc);
    }
    SetUpCamera();
    if (old) {
        engine::Log::Info("Release Old Texture");
        old.reset();
        ++released;
    }
    UpdateSlots();
}

void _9Patten::MakeTexture(const engine::Rect& rc) {
    lastSz = rc;
    const int w = std::max(1, static_cast<int>(rc.width));
    const int h = std::max(1, static_cast<int>(rc.height));
    char name[32];
    std::snprintf(name, sizeof name, "%.2f", engine::Time::time());
    // A picture of the size without pixels: the renderer draws into it.
    auto data = std::make_shared<engine::TextureData>();
    data->width = w;
    data->height = h;
    texture = std::make_shared<engine::Texture>(name, std::move(data));
    PlaceCells();
    if (image) {
        // The sprite is made once and pointed at each later texture.
        if (!image->sprite) image->sprite = std::make_shared<engine::Sprite>("IconGrid");
        image->sprite->texture = texture;
        image->sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
}

// Slot k's cell: column k mod 3 from the left, row k div 3 from the top (texture rows count
// from the bottom).
void _9Patten::PlaceCells() {
    // Needs a texture; both callers make sure of it. With a 300 by 300 texture, slot 5 has column
    // 2 and row 1, so its cell starts at (200, 100) and is 100 by 100.
    const float w = static_cast<float>(texture->data->width) / 3;
    const float h = static_cast<float>(texture->data->height) / 3;
    for (int k = 0; k < kSlots; ++k) {
        if (!cellSprites[k]) continue;
        engine::Sprite& cell = *cellSprites[k];
        cell.texture = texture;
        cell.rect = {static_cast<float>(k % 3) * w, static_cast<float>(2 - k / 3) * h, w, h};
    }
}

void _9Patten::SetUpCamera() {
    // A child camera already in place is taken over rather than doubled. stageOffset is applied
    // only at this point, so a later change to it does not move the camera.
    if (!_cam) {
        engine::Transform* found = transform()->Find(kCameraName);
        GameObject* camObj =
            found ? found->gameObject() : GameObject::Create(kCameraName, transform());
        camObj->transform()->localPosition = stageOffset;
        _cam = camObj->GetComponent<engine::Camera>();
        if (!_cam) _cam = camObj->AddComponent<engine::Camera>();
    }
    _cam->orthographic = true;
    _cam->cullingMask = 1 << kIconLayer;
    _cam->clearFlags = engine::CameraClearFlags::SolidColor;
    _cam->backgroundColor = {0, 0, 0, 0};
    // The copies keep their size whatever the canvas's scale.
    engine::Transform* ct = _cam->transform();
    const float worldX = ct->lossyScale().x;
    // Dividing by the world scale brings it to 1: at a canvas scale of 0.5 the local scale goes
    // from 1 to 2. The tolerance leaves the scale alone in later frames, and a zero or negative
    // scale is skipped.
    if (worldX > 0 && std::abs(worldX - 1) > 1e-6f) ct->localScale = ct->localScale / worldX;
    _cam->targetTexture = texture;
    _cam->targetWidth = texture->data->width;
    _cam->targetHeight = texture->data->height;
    _cam->orthographicSize = iconSz;
}

void _9Patten::UpdateSlots() {
    for (int k = 0; k < kSlots; ++k) {
        show_item& slot = show_items[k];
        // A changed or emptied path makes the copy stale; it is destroyed and the slot cleared
        // before a new one is built.
        const bool stale = slot.go && (items[k] != slot.templatePath);
        if (stale || (!slot.go && !slot.templatePath.empty())) {
            if (slot.go) GameObject::Destroy(slot.go);
            slot = {};
        }
        if (!slot.go && isItemTemplate(items[k])) {
            // Parented to the camera, so the copy shares its stage offset and scale correction;
            // SetUpCamera has to run first. When no copy comes back, the slot stays empty and is
            // tried again at the next Refresh.
            slot.go = engine::Templates::Instantiate(items[k], _cam->transform());
            if (!slot.go) continue;
            slot.templatePath = items[k];
            setItemLayer(slot.go, kIconLayer);
        }
        if (!slot.go) continue;
        const float col = static_cast<float>(k % 3), row = static_cast<float>(k / 3);
        // With offset 3, slot 0 stands at (-3, 3), slot 4 at (0, 0) and slot 8 at (3, -3), all
        // iconSz in front of the camera.
        slot.go->transform()->localPosition = {col * offset - offset, offset - row * offset,
                                               iconSz};
    }
}
