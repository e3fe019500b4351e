// PellowGameCenterListItem: one row of the cross-promotion list: an app's icon, name and
// description, and the button that opens its store page.
//
// A row is made from the list's template with its icon, texts and button hidden, so a row
// nobody filled shows only its background. Show() fills it and starts _Show, the routine that
// downloads the icon: a picture that arrives replaces the placeholder icon (fitted into the
// icon's box without being stretched); a download that fails for any reason (no network, an
// error status, a body too large, no picture, a picture too large, a refused address) keeps
// the placeholder and writes the request's error text to the log as one error line.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PellowGameCenterListItem : public engine::Component {
public:
    BALLHOP_COMPONENT(PellowGameCenterListItem)

    // The largest icon file and picture taken from the web.
    static constexpr std::size_t kMaxIconBytes = std::size_t{1} << 20;
    static constexpr int kMaxIconSide = 512;

    // ---- scene values --------------------------------------------------------------------
    engine::Image* icon = nullptr;
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::Button* btnAction = nullptr;

    // The app shown.
    std::string store_url;
    std::string package;

    void Show(std::string imgurl, std::string strTitle, std::string desc, std::string strStoreurl,
              std::string strPackage);
    // The row's button: the analytics event with the app's package, then its store page.
    void OnClickBtn();

    // Whether the icon shown is still the placeholder.
    bool ShowsPlaceholder() const;

private:
    engine::Routine _Show(std::string imgurl);
};
