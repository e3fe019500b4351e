/*
 * Gathers the figures of the running game into one JSON object and returns it as a single line of
 * text. Make pulls them from the live singletons (GameManager, PlayerInfo, UIManager, the ad
 * classes) and from the RunFigures its caller counted, and keeps nothing between calls. Showing
 * decides for one panel class whether the player can see it, PanelsShowing lists those panels by
 * name, and AddOwnership adds the texts of the skin and scene stores. Where PlayerInfo or a store
 * is absent its keys are still written, holding 0, false or an empty text, so readers need not
 * test for them.
 */
#include "game/scene/GameReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "game/ads/AgreenMentPanel.h"
#include "game/ads/GDPRPanel.h"
#include "game/ads/QeltADHelper.h"
#include "game/ball/PlayerMove.h"
#include "game/device/AndroidToast.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/GuidPanel.h"
#include "game/ui/PellowGameCenter.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnLockPanel.h"

namespace GameReport {
namespace {

// Whether the panel is on screen now: there, active, at its shown place, and its rectangle's
// middle on the screen (so a panel inside a parked one does not count).
template <class P>
bool Showing() {
    const P* panel = P::Instance();
    // The null test has to come first, since a panel class may have no instance yet; an inactive
    // parent is enough to make activeInHierarchy false.
    if (!panel || !panel->gameObject()->activeInHierarchy() || !panel->IsOnScreen()) return false;
    const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
    engine::UiMatrix toScreen;
    engine::Rect rect;
    // Without a layout there is no rectangle to test, so the panel counts as not showing.
    if (!engine::RectTransform::Layout(panel->transform(), screen, toScreen, rect)) return false;
    // The middle is taken in the panel's own units and carried to the screen, so shifts and scales
    // of its parents are included. On a 720x1280 screen a full-screen panel has its middle at
    // (360, 640) and counts; inside a parent moved 2000 to the right the middle is at x 2360,
    // beyond 720, and it does not.
    const engine::Vector2 mid = toScreen.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
    return mid.x >= 0 && mid.y >= 0 && mid.x <= screen.x && mid.y <= screen.y;
}

// The panels on screen, by class name, in the canvas's drawing order.
nlohmann::ordered_json PanelsShowing() {
    // Made as an array from the start, so that with no panel on screen the report holds [] and not
    // null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto add = [&list](bool showing, const char* name) {
        if (showing) list.push_back(name);
    };
    // The order of these calls is the order of the list, so a new panel belongs at its place in
    // the drawing order and not simply at the end.
    add(Showing<StartPanel>(), "StartPanel");
    add(Showing<SettingPanel>(), "SettingPanel");
    add(Showing<PlayPanel>(), "PlayPanel");
    add(Showing<GuidPanel>(), "GuidPanel");
    add(Showing<AdvertisementPanel>(), "AdvertisementPanel");
    add(Showing<BuyRevivePanel>(), "BuyRevivePanel");
    add(Showing<AgainPanel>(), "AgainPanel");
    add(Showing<ChallengeAgainPanel>(), "ChallengeAgainPanel");
    add(Showing<DailySignPanel>(), "DailySignPanel");
    add(Showing<UnLockPanel>(), "UnLockPanel");
    add(Showing<ShowModelPanel>(), "ShowModelPanel");
    add(Showing<CollectPanel>(), "CollectPanel");
    add(Showing<CommonPanel>(), "CommonPanel");
    add(Showing<ShopPanel>(), "ShopPanel");
    add(Showing<RewardPanel>(), "RewardPanel");
    add(Showing<CreditsPanel>(), "CreditsPanel");
    add(Showing<EmptyAllDataPanel>(), "EmptyAllDataPanel");
    add(Showing<ExitePanel>(), "ExitePanel");
    add(Showing<AgreenMentPanel>(), "AgreenMentPanel");
    add(Showing<GDPRPanel>(), "GDPRPanel");
    return list;
}

// The stored ownership texts of the step skins and the scenes ("1/0/0/0/0/0", "1/0/0"), as
// their stores last read or wrote them.
void AddOwnership(nlohmann::ordered_json& r) {
    const StepModelManager* skins = StepModelManager::Instance();
    // An empty list and a null first entry both lead to the empty text below. Only the first set
    // is reported; the scene builder puts exactly one in the list.
    const StepModelInfo* set =
        skins && !skins->allStepModelList.empty() ? skins->allStepModelList.front() : nullptr;
    r["ownedSkins"] = set ? set->allStepModelInfoStr : std::string();
    const tarvScenceManager* scenes = tarvScenceManager::Instance();
    r["ownedScenes"] = scenes ? scenes->allSceneModelInfoStr : std::string();
}

}  // namespace

// Reads the count from the list's own class, so no second copy can fall behind it; Make writes the
// same figure as crossPromoItems.
int CrossPromoItems() {
    return PellowGameCenter::ShownItems();
}

// Call it once the scene is built: the GameManager and the ad helper are used directly, while
// PlayerInfo, UIManager, ADManager and the stores may be absent. The ordered JSON type keeps the
// keys in the order they are assigned here, which keeps reports easy to compare.
std::string Make(long long frames, const RunFigures& figures) {
    nlohmann::ordered_json r;
    r["frames"] = frames;
    GameManager* gm = GameManager::Instance();
    PlayerInfo* info = PlayerInfo::Instance();
    r["gameState"] = std::string(ToString(gm->gameState));
    r["mode"] = std::string(ToString(gm->M_GameStageType()));
    r["speed"] = gm->Speed();
    r["nowLevel"] = gm->NowLevel();
    r["nowChallengLevel"] = gm->NowChallengLevel();
    r["nowChallengLevelNum"] = gm->NowChallengLevelNum();
    r["stepNum"] = info ? info->StepNum() : 0;
    r["nowScore"] = info ? info->NowScore() : 0;
    r["bestScore"] = info ? info->bestScore : 0;
    r["bestCombo"] = info ? info->bestCombo : 0;
    r["combo"] = info ? info->Combo() : 0;
    r["coin"] = info ? info->Coin() : 0;
    // The playing ball (group, ball) and how many balls the profile owns.
    r["nowBall"] = {info ? info->NowModelInfo().mainID : 0, info ? info->NowModelInfo().subID : 0};
    // Counts the entries whose isGet is exactly 1, so flags of 1, 0, 1 give 2; without a profile
    // the count stays 0.
    int owned = 0;
    if (info)
        for (const PlayerModelInfo& m : info->allModelInfo) owned += m.isGet == 1 ? 1 : 0;
    r["ownedBalls"] = owned;
    r["lanchGameNum"] = info ? info->LanchGameNum() : 0;
    r["startGameNum"] = info ? info->StartGameNum() : 0;
    r["challengeStartGameNum"] = info ? info->ChallengeStartGameNum() : 0;
    r["playerAge"] = info ? info->PlayerAge() : 0;
    r["giftTimer"] = gm->giftTimer;
    r["isConnect"] = gm->IsConnect();
    UIManager* ui = UIManager::Instance();
    // panel: the screen with the focus (what the Back key acts on); lastRaised: the type the
    // last screen switch named; focus: the same as panel, kept for older readers.
    r["panel"] = std::string(ToString(ui ? ui->NowUIPanelType() : UIPanelType::None));
    r["lastRaised"] = std::string(ToString(ui ? ui->LastRaised() : UIPanelType::None));
    r["focus"] = std::string(ToString(ui ? ui->NowUIPanelType() : UIPanelType::None));
    r["panelsShowing"] = PanelsShowing();
    r["deaths"] = figures.deaths;
    const engine::Vector3 at = info ? info->GetPlayerPos() : engine::Vector3{};
    r["playerX"] = at.x;
    // The distance along z: the world moves back toward the origin on a very long run.
    const PlayerMove* move = info ? info->gameObject()->GetComponent<PlayerMove>() : nullptr;
    // Until the first shift back the ball's own z is the distance. After one, the position alone
    // would make the run look shorter, so the PlayerMove beside PlayerInfo supplies the distance
    // instead.
    if (move && move->shiftedBack > 0)
        r["playerZ"] = move->DistanceZ();
    else
        r["playerZ"] = at.z;
    r["advertisementShowNum"] = AdvertisementPanel::ShowNum();
    r["buyReviveShowNum"] = BuyRevivePanel::ShowNum();
    r["againShowNum"] = AgainPanel::ShowNum();
    r["gameOverNum"] = info ? info->GameOverNum() : 0;
    // The interstitial policy's counters since launch, and what was asked of the ads.
    r["currentGameOverNum"] = info ? info->CurrentGameOverNum() : 0;
    r["currentLevelGameOverNum"] = info ? info->CurrentLevelGameOverNum() : 0;
    r["currentClearLevelNum"] = info ? info->CurrentClearLevelNum() : 0;
    r["isPlayDiedAD"] = info ? info->isPlayDiedAD : false;
    r["adsReady"] = QeltADHelper::Instance()->IsEnvReady();
    const ADManager* ads = ADManager::Instance();
    // Without an ADManager a default set of counts stands in, so the ad keys below are still
    // written.
    const ADManager::AdCounts adCounts = ads ? ads->Counts() : ADManager::AdCounts{};
    r["gameOverInterstitialAsked"] = adCounts.gameOverInterstitialAsked;
    r["gameOverInterstitialShown"] = adCounts.gameOverInterstitialShown;
    r["levelInterstitialAsked"] = adCounts.levelInterstitialAsked;
    r["levelInterstitialShown"] = adCounts.levelInterstitialShown;
    r["rewardedPlayed"] = adCounts.rewardedPlayed;
    r["rewardedPaid"] = adCounts.rewardedPaid;
    r["rewardedClosed"] = adCounts.rewardedClosed;
    r["rewardedShown"] = figures.sdk.rewardedShown;
    r["interstitialsShown"] = figures.sdk.interstitialsShown;
    r["bannerShown"] = figures.sdk.bannerShown;
    r["analyticsEvents"] = figures.sdk.analyticsEvents;
    r["crossPromoItems"] = CrossPromoItems();
    AddOwnership(r);
    // The sign-in calendar: the day within the week (0 to 6) and the weeks completed.
    r["signDay"] = info ? info->GetGiftID() : 0;
    r["signWeeks"] = info ? info->GetWeakID() : 0;
    // The one optional key: it is left out when no frame rate was measured, so a reader can tell
    // "not measured" from a rate of 0.
    if (figures.fps) r["fps"] = *figures.fps;
    nlohmann::ordered_json toasts = nlohmann::ordered_json::array();
    for (const auto& t : AndroidToast::Shown()) toasts.push_back(t);
    r["toasts"] = toasts;
    // The indent of -1 keeps the object on one line, and non-ASCII letters are written as they
    // are. The replace handler turns invalid UTF-8, say in a toast text, into the replacement
    // character, where the default handler would throw and lose the whole report.
    return r.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace GameReport
