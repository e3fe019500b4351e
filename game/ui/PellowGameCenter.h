// PellowGameCenter: the cross-promotion list, on the scroll view the start screen slides in
// (StartPanel::OnGameCenterButtonClick). When its object first starts, which is the first time
// the list is opened, it lays out minItemCount empty rows, reads the promotion document that
// the SDK keeps as the remote file "plimby.prop" (QeltConfig::readGameCenterList), and fills
// one row per app of the document's first data entry, adding rows below the empty ones when
// there are more apps. The list is never refreshed during the run; the icons arrive one by one
// as their downloads finish (PellowGameCenterListItem).
//
// The document, read by the engine's JSON reader (absent keys leave a field empty, other keys
// are ignored):
//     {"data": [{"position": "...", "ads": [{"label": "...", "icon": "https://...png",
//        "app": "com.example.game", "desc": "...", "clickUrl": "https://...", ...}]}]}
// Only the first element of "data" is used, and of each ad its icon, label, desc, clickUrl and
// app. Without the SDK, without a document, with a malformed one (one error line from the
// reader) or one without a first data entry (one warning) the list keeps its empty rows. A
// document listing more than kMaxAds apps shows the first kMaxAds (one warning): the document
// comes from outside the game, and each app costs a row and a download.
//
// Rows are kRowHeight units high, the first one's top at the placeholder marker's local y,
// with kMargin units to spare below the last one; backgrounds alternate bk0, bk1.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class PellowGameCenterListItem;

class PellowGameCenter : public engine::Component {
public:
    BALLHOP_COMPONENT(PellowGameCenter)

    static constexpr float kRowHeight = 405;
    static constexpr float kMargin = 75;
    static constexpr int kMaxAds = 50;
    // The row template's child that carries the row's background.
    static constexpr const char* kBackgroundPath = "Background";

    // ---- the document ----------------------------------------------------------------------
    struct _ads {
        std::string label;  // the app's name
        std::string icon;   // address of its icon
        std::string app;    // its package name
        std::string cta;
        std::string desc;
        std::string bigpic;
        std::string video;
        std::vector<std::string> clickTracking;
        std::string clickUrl;  // its store page
        std::vector<std::string> impressionTracking;
        std::string rank;
        std::string size;
        template <class V>
        void VisitFields(V& v) {
            v("label", label);
            v("icon", icon);
            v("app", app);
            v("cta", cta);
            v("desc", desc);
            v("bigpic", bigpic);
            v("video", video);
            v("clickTracking", clickTracking);
            v("clickUrl", clickUrl);
            v("impressionTracking", impressionTracking);
            v("rank", rank);
            v("size", size);
        }
    };
    struct innerData {
        std::vector<_ads> ads;
        std::string position;
        template <class V>
        void VisitFields(V& v) {
            v("ads", ads);
            v("position", position);
        }
    };
    struct JsonData {
        std::vector<innerData> data;
        template <class V>
        void VisitFields(V& v) {
            v("data", data);
        }
    };

    // ---- scene values ----------------------------------------------------------------------
    std::string itemInstance;                           // the row template's path (Templates)
    engine::RectTransform* scoreViewContent = nullptr;  // the scroll view's content
    engine::Transform* scoreViewPlaceholder = nullptr;  // its local y: the top of the rows
    engine::SpritePtr bk0, bk1;                         // even and odd rows' backgrounds

    int minItemCount = 6;  // rows laid out before any data arrives
    int itemCount = 0;     // rows filled
    std::vector<PellowGameCenterListItem*> items;

    void Start() override;
    void AddPlaceHoldItem();
    void AddItem(std::string imgurl, std::string strTitle, std::string desc,
                 std::string strStoreurl, std::string strPackage);

    // The apps of a document text, as the list takes them: the first data entry's ads, at most
    // kMaxAds; none (with the log line said above) for a document it cannot use.
    static std::vector<_ads> ReadAds(std::string_view document);
    // The rows filled in the scene's list (0 when there is none, or it never opened).
    static int ShownItems();

private:
    // A new row at `index`: placed, its background chosen by parity, named "item" + index.
    PellowGameCenterListItem* MakeRow(int index);
    // The document, through the SDK when it is ready; empty otherwise.
    static std::string ReadDocument();
};
