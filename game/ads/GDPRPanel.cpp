#include "game/ads/GDPRPanel.h"

#include "engine/core/Log.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConfig.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"

using Qelt::AnalyticsType;
using Qelt::QeltAnalytics;

namespace {
bool Ready() {
    return QeltADHelper::Instance()->IsEnvReady();
}
}  // namespace

void GDPRPanel::Start() {
    if (Ready()) isEurope = Qelt::QeltConfig::isEurope();
    if (!isEurope) {
        NOTEurope();
        return;
    }
    PlayerInfo* info = PlayerInfo::Instance();
    if (info->IsPersonalizedAdAgree() == 1) {
        engine::Log::Info("欧盟用户:根据用户选择个性化广告为开");
        QeltAnalytics::Click("0080 QeltConfig.setPersonalizedAdAgree(true)",
                             AnalyticsType::logEventThenFlush);
        Qelt::QeltConfig::setPersonalizedAdAgree(true);
    } else {
        engine::Log::Info("欧盟用户:根据用户选择个性化广告为关");
        QeltAnalytics::Click("QeltConfig.setPersonalizedAdAgree(false)",
                             AnalyticsType::logEventThenFlush);
        Qelt::QeltConfig::setPersonalizedAdAgree(false);
    }
    if (info->PlayerAge() <= 15) {
        Show();
        engine::Log::Info("GDPR未接受并显示GDPR界面");
        GameManager::Instance()->SetGameState(GameState::GDPR);
        return;
    }
    Hide();
    Qelt::QeltConfig::onConsentAgree();
    QeltAnalytics::Click("0060 AgreeGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
    QeltAnalytics::ClickRecordInt("0079 Player Age ", info->PlayerAge(),
                                  AnalyticsType::logEventThenFlush);
    GetCloudData();
    GameManager::Instance()->SetGameState(GameState::Start);
}

void GDPRPanel::NOTEurope() {
    PlayerInfo::Instance()->SetPlayerAge(18);
    if (Ready()) {
        engine::Log::Info("非欧盟用户默认接受以及开启个性化");
        Qelt::QeltConfig::onConsentAgree();
        Qelt::QeltConfig::setPersonalizedAdAgree(true);
        QeltAnalytics::Click("0080 QeltConfig.setPersonalizedAdAgree(true)",
                             AnalyticsType::logEventThenFlush);
        QeltAnalytics::Click("0060 AgreeGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
        QeltAnalytics::ClickRecordInt("0079 Player Age ", 0, AnalyticsType::logEventThenFlush);
        GetCloudData();
    }
    GameManager::Instance()->ConnectedGooglePlay();
    GameManager::Instance()->SetGameState(GameState::Start);
    Hide();
}

void GDPRPanel::GetCloudData() {
    using Cloud = Qelt::QeltADManager::QeltADCloudControl;
    PlayerInfo* info = PlayerInfo::Instance();
    info->CloudGameOverNum = Cloud::getInterstitialFailGameCount();
    info->CloudGameTime = static_cast<float>(Cloud::getInterstitialPlayGameTime() * 60);
    info->CloudGameStartNum = Cloud::getInterstitialStartGameCount();
    engine::Log::Info("云控数据获取:游戏死亡次数----" + std::to_string(info->CloudGameOverNum));
    engine::Log::Info("云控数据获取:游戏时间----" + std::to_string(info->CloudGameTime));
    engine::Log::Info("云控数据获取:游戏启动的次数----" + std::to_string(info->CloudGameStartNum));
    info->CloudClearLevelNum = Cloud::getInterstitialBreakThroughSucccessCount();
    info->CloudLevelGameOver = Cloud::getInterstitialBreakThroughFailCount();
    engine::Log::Info("(关卡)云控数据获取:游戏死亡次数----" +
                      std::to_string(info->CloudLevelGameOver));
    engine::Log::Info("(关卡)云控数据:游戏通关次数----" + std::to_string(info->CloudClearLevelNum));
}
