// AchievementManager: loading the four documents, judging, and the client's answers.
#include "game/profile/AchievementManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/json/JsonUtility.h"
#include "engine/resources/Resources.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AndroidToast.h"

AchievementManager::~AchievementManager() = default;

void AchievementManager::Awake() {
    LoadDocument(kDocumentPaths[0], bestScoreAchievementInfoList);
    LoadDocument(kDocumentPaths[1], collectAchievementInfoList);
    LoadDocument(kDocumentPaths[2], gameOverAchievementInfoList);
    LoadDocument(kDocumentPaths[3], comboAchievementInfoList);
}

void AchievementManager::OnDestroy() {
    ClearInstance();
    // Answers still on their way find no manager.
    lifeToken.reset();
}

void AchievementManager::LoadDocument(std::string_view path, PlayerAchievementInfoList& list) {
    // A missing or malformed document is reported by the loader or the reader, each in one
    // line naming the document; the kind then simply has no achievements.
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return;
    achievementInfoListTxt = *text;
    PlayerAchievementInfoList read;
    if (!engine::JsonUtility::FromJson(*text, read, path)) return;
    list = std::move(read);
    AddAchievementInfoDic(list);
}

void AchievementManager::AddAchievementInfoDic(PlayerAchievementInfoList& list) {
    // Drop repeated ids first, then file the survivors: erasing later would move records the
    // map already points at.
    std::set<std::string, std::less<>> seen;
    std::erase_if(list.infoList, [&](const PlayerAchievementInfo& record) {
        const auto filed = playerAchievementInfoDic.find(record.id);
        const bool alreadyHere =
            filed != playerAchievementInfoDic.end() && filed->second == &record;
        if (alreadyHere) return false;  // the same list filed again
        if (filed != playerAchievementInfoDic.end() || !seen.insert(record.id).second) {
            // One line per id, however many times it repeats.
            if (repeatedIds.insert(record.id).second)
                engine::Log::Warning("achievement id \"" + record.id +
                                     "\" is defined more than once; only its first definition "
                                     "is kept");
            return true;
        }
        return false;
    });
    for (PlayerAchievementInfo& record : list.infoList) {
        playerAchievementInfoDic[record.id] = &record;
    }
}

PlayerAchievementInfoList* AchievementManager::ListOf(AchievementType achievementType) {
    switch (achievementType) {
        case AchievementType::BestScore:
            return &bestScoreAchievementInfoList;
        case AchievementType::Collect:
            return &collectAchievementInfoList;
        case AchievementType::GameOver:
            return &gameOverAchievementInfoList;
        case AchievementType::Combo:
            return &comboAchievementInfoList;
    }
    return nullptr;
}

void AchievementManager::JudgeAndUpdateAchievement(int conditionNum,
                                                   AchievementType achievementType) {
    if (!isSignedIn || !isSignedIn() || !heldListLoaded) return;
    PlayerAchievementInfoList* list = ListOf(achievementType);
    if (list == nullptr) return;

    // Pick the records first, then report: a client that answers at once runs the handlers
    // (and pays) inside the reporting loop.
    std::vector<std::string> due;
    for (const PlayerAchievementInfo& record : list->infoList) {
        if (conditionNum >= record.condition && !record.IsGet()) due.push_back(record.id);
    }
    // The reward is owed from the moment of the report: the client may record the
    // achievement and the process end before its answer comes.
    for (const std::string& id : due) {
        const std::string owed = RewardOwedKey(id);
        if (!engine::PlayerPrefs::HasKey(owed))
            engine::PlayerPrefs::SetInt(owed, playerAchievementInfoDic.at(id)->rewardNum);
    }
    const std::weak_ptr<AchievementManager*> token = lifeToken;
    for (const std::string& id : due) {
        engine::Social::ReportProgress(id, 100.0, [token, id](bool success) {
            const std::shared_ptr<AchievementManager*> alive = token.lock();
            if (alive) (*alive)->OnReported(id, success);
        });
    }
}

void AchievementManager::OnReported(const std::string& id, bool success) {
    if (!success) return;
    const auto filed = playerAchievementInfoDic.find(id);
    if (filed == playerAchievementInfoDic.end()) return;
    PlayerAchievementInfo& record = *filed->second;
    // Two reports of one record may be in flight; it is paid once.
    if (record.IsGet()) return;

    if (isSdkReady && isSdkReady()) {
        try {
            Qelt::QeltAnalytics::Click(std::string(kGetAchievementEvent) + record.conditionName,
                                       Qelt::AnalyticsType::logEventThenFlush);
        } catch (const engine::java::JavaException& e) {
            // Losing one analytics event must not cost the player the reward.
            engine::Log::Warning(std::string("achievement event not sent: ") + e.what());
        }
    }
    record.IsGet(true);
    if (playDiamondEffect) playDiamondEffect();
    Pay(record);
}

std::string AchievementManager::RewardOwedKey(std::string_view id) {
    return std::string(kRewardOwedKeyPrefix) + std::string(id);
}

void AchievementManager::Pay(const PlayerAchievementInfo& record) {
    const std::string owed = RewardOwedKey(record.id);
    const int gems = engine::PlayerPrefs::GetInt(owed, record.rewardNum);
    engine::PlayerPrefs::Group oneCommit;
    if (addGems) addGems(gems);
    engine::PlayerPrefs::DeleteKey(owed);
}

void AchievementManager::UpDateAchievementInfoDic(const std::string& id, bool isGet) {
    const auto filed = playerAchievementInfoDic.find(id);
    if (filed == playerAchievementInfoDic.end()) {
        AndroidToast::Toast(std::string(kUnknownIdToast) + id, AndroidToast::eToastType::eShort);
        return;
    }
    filed->second->IsGet(isGet);
    // Held by the client but still owed: the last run ended between the client's record of
    // the achievement and the payment.
    if (isGet && engine::PlayerPrefs::HasKey(RewardOwedKey(id))) {
        engine::Log::Info("achievement \"" + id + "\" was reached but not paid; paying it now");
        Pay(*filed->second);
    }
}
