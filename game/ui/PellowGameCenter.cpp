// PellowGameCenter: the rows laid out, the document read, the apps put in. See
// PellowGameCenter.h.
#include "game/ui/PellowGameCenter.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/json/JsonUtility.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/QeltConfig.h"
#include "game/ui/PellowGameCenterListItem.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UiCalls.h"

namespace {

// Only names the document in messages; the reading itself goes through readGameCenterList.
constexpr const char* kDocumentName = "plimby.prop";

// Where the marker's pivot sits from its anchor point: its place in the content.
float LocalY(const engine::Transform* marker) {
    // Without a marker the rows are laid out from 0.
    if (!marker) return 0;
    const auto* rt = marker->gameObject()->GetComponent<engine::RectTransform>();
    return marker->localPosition.y + (rt ? rt->anchoredPosition.y : 0);
}

}  // namespace

void PellowGameCenter::Start() {
    // The placeholder rows must exist before the loop, since AddItem puts the first games into
    // them.
    AddPlaceHoldItem();
    // ReadAds returns a list of its own, so the strings can be moved out of it.
    for (_ads& ad : ReadAds(ReadDocument())) {
        AddItem(std::move(ad.icon), std::move(ad.label), std::move(ad.desc), std::move(ad.clickUrl),
                std::move(ad.app));
    }
}

// An empty string stands both for an SDK that is not ready and for a failed read. ReadAds turns it
// into an empty list, and the placeholder rows then stay as they were made.
std::string PellowGameCenter::ReadDocument() {
    if (!UiCalls::SdkReady()) return {};
    try {
        return Qelt::QeltConfig::readGameCenterList();
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning(std::string("cross-promotion: the document could not be read (") +
                             e.what() + ")");
        return {};
    }
}

std::vector<PellowGameCenter::_ads> PellowGameCenter::ReadAds(std::string_view document) {
    if (document.empty()) return {};  // no SDK, or it has no such file: nothing to say
    JsonData read;
    if (!engine::JsonUtility::FromJson(document, read, kDocumentName)) return {};
    if (read.data.empty()) {
        engine::Log::Warning(std::string(kDocumentName) + ": no \"data\" entry; no games listed");
        return {};
    }
    // Only the first "data" entry is used; further ones are ignored.
    std::vector<_ads> ads = std::move(read.data.front().ads);
    // Caps the number of rows that a long document can create; the games beyond kMaxAds are
    // dropped from the end.
    if (ads.size() > static_cast<std::size_t>(kMaxAds)) {
        engine::Log::Warning(std::string(kDocumentName) + ": " + std::to_string(ads.size()) +
                             " games listed; the first " + std::to_string(kMaxAds) + " are shown");
        ads.resize(kMaxAds);
    }
    return ads;
}

void PellowGameCenter::AddPlaceHoldItem() {
    if (scoreViewContent) scoreViewContent->sizeDelta.y = minItemCount * kRowHeight + kMargin;
    for (int i = 0; i < minItemCount; ++i) {
        if (PellowGameCenterListItem* row = MakeRow(i)) items.push_back(row);
    }
}

// Fills the placeholder rows in order, then makes a new row for each further game. With
// minItemCount at 5, the fifth game (itemCount 4) goes into the last placeholder, and the sixth
// (itemCount 5) gets a row of its own at index 5.
void PellowGameCenter::AddItem(std::string imgurl, std::string strTitle, std::string desc,
                               std::string strStoreurl, std::string strPackage) {
    PellowGameCenterListItem* row = nullptr;
    if (itemCount + 1 <= minItemCount) {
        if (itemCount < static_cast<int>(items.size())) row = items[itemCount];
    } else {
        if (scoreViewContent) scoreViewContent->sizeDelta.y = itemCount * kRowHeight + 480;
        row = MakeRow(itemCount);
        if (row) items.push_back(row);
    }
    if (row) {
        row->Show(std::move(imgurl), std::move(strTitle), std::move(desc), std::move(strStoreurl),
                  std::move(strPackage));
    }
    ++itemCount;
}

// Builds one row from the template under the scroll content, or gives null when the template
// yields no object or the object has no PellowGameCenterListItem. The callers add only non-null
// rows to items.
PellowGameCenterListItem* PellowGameCenter::MakeRow(int index) {
    engine::Transform* content = scoreViewContent ? scoreViewContent->transform() : nullptr;
    engine::GameObject* row = engine::Templates::Instantiate(itemInstance, content);
    if (!row) return nullptr;
    // Row 0 lies one row height below the marker, and row 2 three row heights below it.
    const float top = LocalY(scoreViewPlaceholder);
    if (auto* rt = row->GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {0, top - kRowHeight - kRowHeight * index};
    // Scale and rotation are reset, so the row takes on those of the content whatever the template
    // holds.
    row->transform()->localScale = engine::Vector3::one();
    row->transform()->localRotation = engine::Quaternion::identity();
    if (engine::Transform* bg = row->transform()->Find(kBackgroundPath)) {
        // Rows alternate between two backgrounds: even indexes take bk0, odd ones bk1.
        if (auto* image = bg->gameObject()->GetComponent<engine::Image>())
            image->sprite = index % 2 == 1 ? bk1 : bk0;
    }
    row->name = "item" + std::to_string(index);
    return row->GetComponent<PellowGameCenterListItem>();
}

// Looks the list up under the start panel's Nuvik object and gives 0 when a link in that chain is
// missing. itemCount moves on with each AddItem, so unfilled placeholder rows are not counted.
int PellowGameCenter::ShownItems() {
    const StartPanel* start = StartPanel::Instance();
    if (!start || !start->Nuvik) return 0;
    const auto* list = start->Nuvik->GetComponentInChildren<PellowGameCenter>();
    return list ? list->itemCount : 0;
}
