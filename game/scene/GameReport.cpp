#include "game/scene/GameReport.h"

#include <nlohmann/json.hpp>

#include "game/device/AndroidToast.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/UIManager.h"

namespace GameReport {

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
    r["lanchGameNum"] = info ? info->LanchGameNum() : 0;
    r["startGameNum"] = info ? info->StartGameNum() : 0;
    r["challengeStartGameNum"] = info ? info->ChallengeStartGameNum() : 0;
    r["playerAge"] = info ? info->PlayerAge() : 0;
    r["giftTimer"] = gm->giftTimer;
    r["isConnect"] = gm->IsConnect();
    UIManager* ui = UIManager::Instance();
    r["panel"] = std::string(ToString(ui ? ui->LastRaised() : UIPanelType::None));
    r["focus"] = std::string(ToString(ui ? ui->NowUIPanelType() : UIPanelType::None));
    r["deaths"] = figures.deaths;
    const engine::Vector3 at = info ? info->GetPlayerPos() : engine::Vector3{};
    r["playerX"] = at.x;
    r["playerZ"] = at.z;
    r["advertisementShowNum"] = AdvertisementPanel::ShowNum();
    r["buyReviveShowNum"] = BuyRevivePanel::ShowNum();
    r["againShowNum"] = AgainPanel::ShowNum();
    if (figures.fps) r["fps"] = *figures.fps;
    nlohmann::ordered_json toasts = nlohmann::ordered_json::array();
    for (const auto& t : AndroidToast::Shown()) toasts.push_back(t);
    r["toasts"] = toasts;
    return r.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace GameReport
