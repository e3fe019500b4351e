// ADManager: the placements' plays and what their videos earn (see the header for the rules).
#include "game/ads/ADManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/UIManager.h"

using Qelt::QeltConst;

namespace {
// Starts full-screen ads through the shared QeltADHelper and later turns their callbacks into
// gems, a revive or a return to a panel. The public play operations only choose a placement and a
// kind; PlayRewarded and PlayInterstitial do the work. A rewarded play leaves its prefixes and gem
// count in the manager, while its callbacks carry just the kind and placement, which OnRewarded
// and OnRewardClosed compare with currentADID before acting. Interstitials keep no such state:
// they are shown if cached, and their close preloads again.
QeltADHelper* Helper() {
    return QeltADHelper::Instance();
}

// Tests readiness itself, so the outcome handlers can send their events without asking first.
void Event(std::string_view name) {
    if (Helper()->IsEnvReady())
        Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}

// A Java failure inside an ad operation: the SDK broke while the game runs. The ad is lost,
// the game goes on.
void Failed(std::string_view operation, const std::exception& e) {
    engine::Log::Error("ADManager: " + std::string(operation) + " failed: " + e.what());
}
}  // namespace

void ADManager::PreloadAD() {
    QeltADHelper* helper = Helper();
    if (!helper->IsEnvReady()) return;  // every preload below is a no-op without the SDK
    // One try covers the event and all five requests, so the first one to throw skips those after
    // it until the next PreloadAD.
    try {
        Event("0122 PreloadAD");
        helper->PreloadReward(QeltConst::reward_collection_unit_id);
        helper->PreloadReward(QeltConst::reward_revive_unit_id);
        helper->PreloadReward(QeltConst::reward_breakThrFail_unit_id);
        helper->PreloadIntersitial(QeltConst::interstitial_lose_unit_id);
        helper->PreloadIntersitial(QeltConst::interstitial_level_unit_id);
    } catch (const std::exception& e) {
        Failed("PreloadAD", e);
    }
}

// ---- rewarded videos -----------------------------------------------------------------------

void ADManager::PlayForGetCoin(int coin, std::string_view str1, std::string_view str2) {
    // Kept in the manager because the callbacks do not carry the amount; OnRewarded reads it when
    // the video pays.
    coinNum = coin;
    PlayRewarded(RewardKind::Coin, QeltConst::reward_collection_unit_id, str1, str2);
}

void ADManager::PlayAndRevive(std::string_view str1, std::string_view str2) {
    PlayRewarded(RewardKind::Revive, QeltConst::reward_revive_unit_id, str1, str2);
}

void ADManager::PlayForLevelRevive(std::string_view str1, std::string_view str2) {
    PlayRewarded(RewardKind::LevelRevive, QeltConst::reward_breakThrFail_unit_id, str1, str2);
}

void ADManager::PlayRewarded(RewardKind kind, std::string_view placement, std::string_view str1,
                             std::string_view str2) {
    // Set before PlayReward, as both outcome handlers match against it. Assigning to the string
    // members copies the views, so the text outlives the caller's buffers.
    currentADID = placement;
    qeltLogStr1 = str1;
    qeltLogStr2 = str2;
    QeltADHelper* helper = Helper();
    if (!helper->IsEnvReady()) return;
    // Counted before the call into the helper, so a play that throws is included.
    ++counts.rewardedPlayed;
    // The callbacks find the manager anew: they run in a later frame.
    const std::string id(placement);
    try {
        // The outcome callbacks capture `id`, an owned copy, because `placement` is only a view
        // and its text may be gone by the time they run.
        helper->PlayReward(
            placement, [] { engine::Log::Info("---------------- Reward AD Clicked"); },
            [] { engine::Log::Info("---------------- Reward AD Showed"); },
            [kind, id] {
                if (ADManager* ads = Instance()) ads->OnRewardClosed(kind, id);
            },
            [kind, id] {
                if (ADManager* ads = Instance()) ads->OnRewarded(kind, id);
            });
    } catch (const std::exception& e) {
        Failed("PlayReward " + id, e);
    }
}

void ADManager::OnRewardClosed(RewardKind kind, const std::string& placement) {
    engine::Log::Info("---------------- Reward AD Closed");
    // Runs ahead of the match test, so a close that follows a paid reward still requests the next
    // ads.
    PreloadAD();
    // After a reward has acted, currentADID is empty and no longer equals the placement: the close
    // then adds nothing to rewardedClosed and moves no panel.
    if (currentADID == placement) {
        ++counts.rewardedClosed;
        switch (kind) {
            case RewardKind::Coin:
                Event(qeltLogStr1 + " Reward AD Closed Coin");
                break;
            case RewardKind::Revive:
                Event(qeltLogStr1 + " Reward AD Closed Revive");
                AdvertisementPanel::BackAgainPanel();
                break;
            case RewardKind::LevelRevive:
                // Same event text as the endless revive; only the panel call below differs.
                Event(qeltLogStr1 + " Reward AD Closed Revive");
                AdvertisementPanel::LevelBackStartPanel();
                break;
        }
    }
    currentADID.clear();
}

void ADManager::OnRewarded(RewardKind kind, const std::string& placement) {
    engine::Log::Info("---------------- Reward AD Rewarded");
    if (currentADID == placement) {
        ++counts.rewardedPaid;
        if (kind == RewardKind::Coin) {
            Event(qeltLogStr2 + " Reward AD Rewarded Coin");
            // Each object is looked up and tested on its own, so a missing one skips just its own
            // step: without a CommonPanel the gems are still added.
            if (PlayerInfo* info = PlayerInfo::Instance()) info->AddCoin(coinNum);
            if (CommonPanel* bar = CommonPanel::Instance()) bar->PlayDiamondEffect();
            if (AgainPanel* again = AgainPanel::Instance()) again->HideWatchADButton();
        } else {
            // Both revive kinds share this branch. The kind matters to them only on a close
            // without reward, where each returns to its own panel.
            Event(qeltLogStr2 + " Reward AD Rewarded Revive");
            if (UIManager* ui = UIManager::Instance())
                ui->UIStateEvent.Invoke(UIPanelType::PlayPanel);
            if (GameManager* gm = GameManager::Instance()) gm->SetGameState(GameState::Revive);
        }
    }
    currentADID.clear();
}

// ---- interstitials -------------------------------------------------------------------------

void ADManager::PlayAndDeid(std::string_view str1, std::string_view str2) {
    // Counted before the ad is looked for, so asked minus shown is the number of calls that showed
    // nothing. With 3 asked and 1 shown, two calls found no cached ad, had no SDK or failed.
    ++counts.gameOverInterstitialAsked;
    if (PlayInterstitial(QeltConst::interstitial_lose_unit_id, str1, str2))
        ++counts.gameOverInterstitialShown;
}

void ADManager::PlayLevelInterstitial(std::string_view str1, std::string_view str2) {
    ++counts.levelInterstitialAsked;
    if (PlayInterstitial(QeltConst::interstitial_level_unit_id, str1, str2))
        ++counts.levelInterstitialShown;
}

// Returns true only once PlayIntersitial has come back without throwing; an exception is logged
// and falls through to the final false, so the caller does not count the ad as shown.
bool ADManager::PlayInterstitial(std::string_view placement, std::string_view str1,
                                 std::string_view str2) {
    QeltADHelper* helper = Helper();
    try {
        if (helper->IsInterstitialCached(placement)) {
            Event(std::string(str2) + " Video has been loaded:" + std::string(placement));
            // Clicked and showed are consumed and do nothing; the close loads the next ads.
            helper->PlayIntersitial(
                placement, [] {}, [] {},
                [] {
                    if (ADManager* ads = Instance()) ads->PreloadAD();
                });
            return true;
        }
        if (helper->IsEnvReady())
            Event(std::string(str1) + " Video is loading:" + std::string(placement));
    } catch (const std::exception& e) {
        Failed("interstitial " + std::string(placement), e);
    }
    return false;
}
