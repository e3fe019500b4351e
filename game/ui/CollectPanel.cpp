// CollectPanel: the collection screen (see the header).
#include "game/ui/CollectPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/JavaException.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConst.h"
#include "game/device/AndroidToast.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/UiCalls.h"
#include "game/ui/dromSceneModelItemList.h"

using engine::GameObject;

namespace {

constexpr const char* kShowRoutine = "WaiteShow";

// The tab badge: "Image" beside the tab's button, the highlight's grandparent's child.
GameObject* BadgeOf(GameObject* highlight) {
    // Climbs two levels, from highlight to button to tab, then looks down for the badge. A gap
    // anywhere in that chain yields null, which the callers check for.
    engine::Transform* button = highlight ? highlight->transform()->parent() : nullptr;
    engine::Transform* tab = button ? button->parent() : nullptr;
    engine::Transform* badge = tab ? tab->Find("Image") : nullptr;
    return badge ? badge->gameObject() : nullptr;
}

}  // namespace

void CollectPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::CollectPanel;
    // Without an object set in the scene, the slide moves the whole panel.
    if (!obj) obj = gameObject();
}

void CollectPanel::Start() {
    // Indices 1 and 2 are both read, so at least three highlights are needed. The balls tab has no
    // badge to look up.
    if (selectBgObj.size() > 2) {
        stairsImageObj = BadgeOf(selectBgObj[1]);
        sceneImageObj = BadgeOf(selectBgObj[2]);
    }
    if (stairsImageObj) stairsImageObj->SetActive(false);
    if (sceneImageObj) sceneImageObj->SetActive(false);
    for (GameObject* o : collecModelList)
        if (o) o->SetActive(false);
    ListeningPanel::Start();  // joins UIStateEvent
}

void CollectPanel::Update() {
    // Feeds the stay timer, which WaiteShow starts and OnHideRequested stops.
    m_timer.SetTimer(engine::Time::deltaTime());
}

// ---- showing and hiding -----------------------------------------------------------------------

void CollectPanel::OnShowRequested() {
    for (GameObject* o : collecModelList)
        if (o) o->SetActive(true);
    // Set before the wait, not at the start of the slide, so IsPlaying already reads true during
    // the 0.2 s delay.
    isPlaying = true;
    isShow = true;
    StartRoutine(kShowRoutine, WaiteShow());
}

engine::Routine CollectPanel::WaiteShow() {
    co_await engine::Wait(kShowDelay);
    // The measured stay begins here: it includes the slide in but not the delay before it.
    m_timer.StartTimer(0);
    // Show puts the panel in place before MoveFrom brings obj in from x 1280.
    Show();
    engine::Tween::MoveFrom(
        obj,
        {.x = kSlideX, .time = kSlideTime, .isLocal = true, .onComplete = [this] { AnimEnd1(); }});
    engine::Log::Info("判断是否有Banner");
    if (UiCalls::SdkReady()) {
        UiCalls::Event("Load Banner");
        // A Java exception from the banner is only logged, so a failed load cannot break the
        // opening of the screen.
        try {
            Qelt::QeltADManager::LoadBanner();
        } catch (const engine::java::JavaException& e) {
            engine::Log::Warning(std::string("banner: ") + e.what());
        }
    }
}

void CollectPanel::AnimEnd1() {
    // The world is masked only now because it can still be seen beside the panel while the slide
    // runs.
    if (engine::Camera* cam = engine::Camera::main()) cam->cullingMask = 0;
    engine::Log::Info("收集界面开始缓存广告");
    if (ADManager* ads = ADManager::Instance()) ads->PreloadAD();
    // The last open tab is remembered between showings. Reopening on tab 1 or 2 must start its
    // animations here, since OpenTab returns early for the tab that is already current.
    if (currentScrollIndex == 2 || currentScrollIndex == 1) PlayListAnim(currentScrollIndex);
    isPlaying = false;
}

void CollectPanel::OnHideRequested() {
    for (GameObject* o : collecModelList)
        if (o) o->SetActive(false);
    // Closed again before the opening wait was over: it never came in, so it must not come
    // in afterwards over the screen raised meanwhile.
    if (IsRoutineRunning(kShowRoutine)) {
        StopRoutine(kShowRoutine);
        isPlaying = false;
        Hide();
        return;
    }
    // Hide waits for AnimEnd2, so the panel remains in view until it has slid out.
    isPlaying = true;
    engine::Tween::MoveTo(
        obj,
        {.x = kSlideX, .time = kSlideTime, .isLocal = true, .onComplete = [this] { AnimEnd2(); }});
    // Stopped as the slide out begins, so the reported seconds leave that slide out.
    m_timer.StopTimer();
    const int seconds = m_timer.GetTime();
    engine::Log::Info("收集界面停留时长:" + std::to_string(seconds));
    UiCalls::EventInt("0077 CollectPanel Timer", seconds);
}

void CollectPanel::AnimEnd2() {
    isPlaying = false;
    Hide();
}

// ---- tabs and buttons -------------------------------------------------------------------------

void CollectPanel::SetPage(int index, bool open) {
    // The cast turns a negative index into a huge value, so one upper-bound test rejects both
    // ends. Highlights and pages are tested separately: a missing highlight does not keep its page
    // from moving.
    const auto i = static_cast<std::size_t>(index);
    if (i < selectBgObj.size() && selectBgObj[i]) selectBgObj[i]->SetActive(open);
    if (i < scrollList.size() && scrollList[i]) {
        engine::RectTransform* page = scrollList[i];
        // Only x changes; keeping y preserves how far the page was scrolled.
        page->anchoredPosition = {open ? 0.0f : kPageAway, page->anchoredPosition.y};
    }
}

// Tab 0 has neither animations nor a badge, so it falls through. For the other two the badge is
// cleared even when the list has no instance.
void CollectPanel::PlayListAnim(int index) {
    if (index == 1) {
        if (StairModelItemList* list = StairModelItemList::Instance()) list->PlayAnim();
        if (stairsImageObj) stairsImageObj->SetActive(false);
    } else if (index == 2) {
        if (dromSceneModelItemList* list = dromSceneModelItemList::Instance()) list->PlayAnim();
        if (sceneImageObj) sceneImageObj->SetActive(false);
    }
}

void CollectPanel::OpenTab(int index) {
    UiCalls::Click();
    if (index == currentScrollIndex) return;
    // The old page must be closed before currentScrollIndex is overwritten. Going from tab 0 to 2
    // sends page 0 to x 2000, stores 2, brings page 2 to x 0 and plays the scene list. A tap on
    // the open tab gives just the click.
    SetPage(currentScrollIndex, false);
    currentScrollIndex = index;
    SetPage(index, true);
    PlayListAnim(index);
}

void CollectPanel::OnCloseButtonClick() {
    UiCalls::Click();
    // The panel does not hide itself here: raising StartPanel comes back to it as a hide request,
    // which runs the slide out and the report.
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);
}

void CollectPanel::OnADButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0042 CollectPanel ADButton Click");
    QeltADHelper* helper = QeltADHelper::Instance();
    // This is the placement the shop's video packs use too, but here the video is asked to pay 100
    // gems instead of 50.
    if (!helper->IsRewardCached(Qelt::QeltConst::reward_collection_unit_id)) {
        UiCalls::Event("0044 CollectPanel Video is loading….");
        AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eShort);
        return;
    }
    UiCalls::Event("0043 CollectPanel Video has been loaded");
    if (ADManager* ads = ADManager::Instance())
        ads->PlayForGetCoin(kVideoGems, "0046 CollectPanel", "0045 CollectPanel");
}
