// PellowGameCenterListItem: filling a row, its icon's download, and the row's button. See
// PellowGameCenterListItem.h.
#include "game/ui/PellowGameCenterListItem.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AndroidUtil.h"
#include "game/ui/UiCalls.h"

namespace {

// Accepts null, so a row whose template leaves one of these parts unset still gets its other parts
// shown.
void Reveal(engine::Component* part) {
    if (part) part->gameObject()->SetActive(true);
}

}  // namespace

// Fills the row at once and leaves only the picture to arrive later. The package has to be stored
// before _Show starts, because the routine reads that member, not a parameter, when it names the
// downloaded sprite; OnClickBtn reads both stored values on each press.
void PellowGameCenterListItem::Show(std::string imgurl, std::string strTitle, std::string desc,
                                    std::string strStoreurl, std::string strPackage) {
    engine::Log::Info(gameObject()->name);
    if (title) title->text = std::move(strTitle);
    if (description) description->text = std::move(desc);
    store_url = std::move(strStoreurl);
    package = std::move(strPackage);
    Reveal(icon);
    Reveal(title);
    Reveal(description);
    Reveal(btnAction);
    StartRoutine("_Show", _Show(std::move(imgurl)));
}

// Takes the address by value: the coroutine outlives the call in Show, so a reference to the
// caller's string would dangle after the first wait.
engine::Routine PellowGameCenterListItem::_Show(std::string imgurl) {
    engine::WebRequest::Options options;
    options.maxBytes = kMaxIconBytes;
    options.maxImageSide = kMaxIconSide;
    options.logFailure = false;  // said below, once, in the row's words
    auto request = engine::WebRequest::GetTexture(std::move(imgurl), options);
    engine::WaitUntil downloaded([request] { return request->isDone(); });
    co_await downloaded;
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Error("cross-promotion icon " + engine::WebRequest::LoggedUrl(request->url()) +
                           " for " + gameObject()->name + ": " + request->error());
        co_return;
    }
    // Tested only after the result, so a failed download is logged even for a row that has no icon
    // to fill.
    if (!icon) co_return;
    const engine::TexturePtr& texture = request->texture();
    // The name's prefix is what ShowsPlaceholder looks for, so the two must change together. The
    // rectangle covers the whole picture: one of 256 by 128 gives {0, 0, 256, 128}.
    auto sprite = std::make_shared<engine::Sprite>(
        "GameCenterIcon " + package, texture,
        engine::Rect{0, 0, static_cast<float>(texture->data->width),
                     static_cast<float>(texture->data->height)});
    // Pivot and scale are copied from the sprite about to be replaced, so this has to precede the
    // assignment below.
    if (icon->sprite) {
        sprite->pivot = icon->sprite->pivot;
        sprite->pixelsPerUnit = icon->sprite->pixelsPerUnit;
    }
    icon->sprite = std::move(sprite);
    icon->preserveAspect = true;  // a picture of another shape fits the box unstretched
}

// Analytics is optional here: without a ready SDK it is skipped, and a Java exception from it ends
// as a warning, so the store page is opened in both cases.
void PellowGameCenterListItem::OnClickBtn() {
    if (UiCalls::SdkReady()) {
        try {
            Qelt::QeltAnalytics::ClickRecordString("0200 GameCenter DownLoad Click", package,
                                                   Qelt::AnalyticsType::logEventThenFlush);
        } catch (const engine::java::JavaException& e) {
            engine::Log::Warning(
                std::string("analytics \"0200 GameCenter DownLoad Click\" failed: ") + e.what());
        }
    }
    AndroidUtil::OpenUrl(store_url);
}

// Goes by the sprite's name, not by a flag. A row without an icon or without a sprite counts as
// showing the placeholder too.
bool PellowGameCenterListItem::ShowsPlaceholder() const {
    return !icon || !icon->sprite || !icon->sprite->name.starts_with("GameCenterIcon ");
}
