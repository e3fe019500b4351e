// StartPanel: the home screen. The game opens on it and comes back to it after every run. It
// shows the title, the mode selector (endless with the best score, or the challenge levels
// with the current and next level), the timed gift with its countdown, the buttons for
// settings, the collection, achievements, the leaderboard, sharing and the cross-promotion
// list, and counts how long the player stays on it.
//
// It follows UIStateEvent: raising StartPanel zooms it in from five times its size, starts
// the gift button's pulse, plays one of four voice sounds and loads the banner for players of
// 16 or more; any other raise zooms it out and stops the pulse. The gift timer of the
// GameManager drives the gift button through SetLiftButtonBg and SetTimerText. Runs are
// started by the steering's start handler, bound to the start control of the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/GameTimer.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class StartPanel : public ListeningPanel<StartPanel> {
public:
    BALLHOP_COMPONENT(StartPanel)

    static constexpr const char* kTitlePath = "Title";
    static constexpr const char* kBestScorePath = "BestScore";
    static constexpr const char* kBestScoreValuePath = "BestScore/BestScoreValue";
    static constexpr const char* kChallengePath = "ChallengeLevel";
    static constexpr const char* kCurrentTextPath = "ChallengeLevel/CurrentText";
    static constexpr const char* kNextTextPath = "ChallengeLevel/NextText";
    static constexpr const char* kLevelsButtonPath = "SelectMode/LevelsButton";
    static constexpr const char* kNormalButtonPath = "SelectMode/NormalButton";
    static constexpr const char* kGiftButtonPath = "Gift/GiftButton";
    static constexpr const char* kGiftBgPath = "Gift/GiftButton/Bg";
    static constexpr const char* kGiftTextPath = "Gift/Text";
    static constexpr const char* kTapMovePath = "IndicatorBar/TapMove";
    // What the cross-promotion list switches off while it is open: the game's UI canvas. (The
    // object "UI" above it carries the event system, which the list's own buttons need.)
    static constexpr const char* kUiCanvasPath = "UI/Canvas";

    // The opening zoom and the gift button's pulse.
    static constexpr float kZoomScale = 5;
    static constexpr float kZoomTime = 0.4f;
    static constexpr float kPulseFrom = 0.7f;
    static constexpr float kPulseTime = 1.0f;
    // The slide of the cross-promotion list.
    static constexpr float kNuvikSlideX = 1280;
    static constexpr float kNuvikSlideTime = 0.5f;

    // ---- scene values --------------------------------------------------------------------
    engine::GameObject* tipImageObj = nullptr;  // the collection button's badge
    engine::GameObject* Nuvik = nullptr;        // the cross-promotion list's container
    engine::GameObject* NuvikBg = nullptr;      // its sliding background
    std::vector<int> giftTime;                  // waits between gifts, s; entry 0 unused
    std::vector<int> coinNum;                   // gems of successive gifts

    // ---- found when the scene starts -------------------------------------------------------
    std::vector<std::string> soundName;
    engine::GameObject* uiObg = nullptr;  // the UI canvas (kUiCanvasPath)
    int soundIndex = 0;
    engine::GameObject* titleObj = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::GameObject* tapMove = nullptr;  // the hand hint; driven by the tutorial
    int mainCameraCulling = ~0;
    engine::GameObject* giftBG = nullptr;  // the gift button's waiting overlay
    engine::Text* timerText = nullptr;     // the countdown
    engine::Button* giftButton = nullptr;
    engine::RectTransform* giftButtonPos = nullptr;
    engine::GameObject* levelsButtonObj = nullptr;
    engine::GameObject* normalButtonObj = nullptr;
    engine::GameObject* bestScoreObj = nullptr;
    engine::GameObject* challengeObj = nullptr;
    engine::Text* currentTxt = nullptr;
    engine::Text* nextTxt = nullptr;
    bool isSetLevelModel = false;
    int currentCoinIndex = 0;
    int currentTimeIndex = 0;
    GameTimer m_timer{TimerType::Add};

    // ---- button handlers -------------------------------------------------------------------
    void OnNormalButtonClick();
    void OnLevelButtonClick();
    void OnLiftButtonClick();
    void OnSettingButtonClick();
    void OnCollectButtonClick();
    void OnAchievementButtonClick();
    void OnClickRankingListButton();
    void OnSharedButton();
    void OnGameCenterButtonClick();
    void GameCenterHide();
    void NuvikHideAnimEnd();

    // ---- driven by the gift timer ---------------------------------------------------------
    void SetLiftButtonBg(bool isBg);
    void SetTimerText(const std::string& str);

    // The zoom-out's end: the title off, the panel hidden.
    void AnimEnd();
    // Whether the gift button takes a tap now.
    bool GiftAvailable() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayerInfoUpDateEvent(PlayerInfoType infoType);

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    void SetLevelTexts();
    void ShowModeLayout(bool challenge);
    // Opens a game-services screen, signing in first when needed.
    void OpenGameServicesScreen(bool leaderboard);

    engine::EventHandle infoHandle = 0;
};
