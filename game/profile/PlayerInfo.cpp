/*
 * Loads the player's saved profile into fields, passes changes on to the store, and tells
 * listeners about gems, scores and resets. Awake reads the store and finds the transform that
 * balls hang under; Start then launches GetSignTime, which asks a time service for the date and
 * opens the daily sign-in panel when one is due. During a run SetNowScore, SetStepNum and SetCombo
 * drive effects, speed, level and skin grants, and Init resets that state. Ball ownership sits in
 * allModelInfo, which has to be filled through AddModel before GetPlayerAllModelInfo lays the
 * saved flags over it.
 */
#include "game/profile/PlayerInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ball/Camera2Controller.h"
#include "game/ball/EmojiCtrl.h"
#include "game/ball/PassEffectManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/AllModelList.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ShowModelPanel.h"

using engine::PlayerPrefs;
namespace Key = PlayerInfoKey;

namespace {

constexpr const char* kLeaderboard = "leaderboard_global_ranking";
constexpr const char* kTimePath = "/cgi-bin/gts/time5a.pr?a=1";
constexpr int kDeveloperGems = 10000;
// How far ahead a stored next sign-in time may lie before it is taken for one the game did
// not write.
constexpr int kMostDaysAhead = 366;

bool SdkReady() {
    return QeltADHelper::Instance()->IsEnvReady();
}

// A stored value: the field and its key change together.
void StoreInt(int& field, const char* key, int value) {
    // No event is raised here, so a setter built on this helper changes its value silently;
    // SetCoin does its own store and raise for that reason.
    field = value;
    PlayerPrefs::SetInt(key, value);
}

// A decimal integer that fits an int, or nothing. Stored texts may be anything.
std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // std::from_chars does not accept a leading plus sign, so one is stepped over by hand.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The ptr check refuses trailing text: "12x" stops at the x and yields nothing, rather than
    // 12. A number too large for int comes back as an error in ec.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
}
}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void PlayerInfo::Awake() {
    if (SdkReady())
        Qelt::QeltAnalytics::Click("0058 Lanch Game",
                                   Qelt::AnalyticsType::logEventThenFlushBeforeAgree);
    lanchGameNum = Counters::Next(Counters::Read(Key::LanchGameNumKey, 0));
    PlayerPrefs::SetInt(Key::LanchGameNumKey, lanchGameNum);
    startGameNum = Counters::Read(Key::StartGameNumKey, 0);
    challengeStartGameNum = Counters::Read(Key::ChallengeStartGameNumKey, 0);
    // InitModel and ChangeModel parent the ball to this transform, so Awake has to run before
    // either of them.
    nowModelPos = transform()->Find("Sphere/Model");
    InitAgain();  // best score, gems, switches, the chosen ball, age, games over
    bestCombo = Counters::Read(Key::BestComboNumKey, 0);
    isPersonalizedAdAgree = PlayerPrefs::GetInt(Key::PersonalizedAdAgreeKey, 1);
}

void PlayerInfo::AddCoin(int gems) {
    // The sum is made in 64 bits because an int addition could overflow before it is clamped. With
    // 2147483600 gems, adding 100 gives 2147483700, which is stored as 2147483647. A negative
    // argument takes gems away, and the lower end is clamped too.
    const long long sum = static_cast<long long>(coin) + gems;
    SetCoin(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max())));
}

void PlayerInfo::Start() {
    StartRoutine("GetSignTime", GetSignTime());
}

void PlayerInfo::Update() {
    if (developerKeyEnabled && engine::Input::GetKeyDown(engine::KeyCode::A))
        AddCoin(kDeveloperGems);
}

void PlayerInfo::OnDestroy() {
    ClearInstance();
}

void PlayerInfo::Raise(PlayerInfoType type) {
    if (PlayerInfoUpDateEvent.HasListeners()) PlayerInfoUpDateEvent.Invoke(type);
}

// ---- properties --------------------------------------------------------------------------

void PlayerInfo::SetStartGameNum(int value) {
    StoreInt(startGameNum, Key::StartGameNumKey, value);
}

void PlayerInfo::SetChallengeStartGameNum(int value) {
    StoreInt(challengeStartGameNum, Key::ChallengeStartGameNumKey, value);
}

static bool Endless() {
    return GameManager::Instance()->M_GameStageType() == GameStageType::normall;
}

// Outside the endless stage the best score reads as 0 and SetBestScore does nothing, although the
// bestScore field keeps its value.
int PlayerInfo::BestScore() const {
    return Endless() ? bestScore : 0;
}

void PlayerInfo::SetBestScore(int value) {
    if (Endless()) NormalSetBestScore(value);
}

void PlayerInfo::SetCoin(int value) {
    coin = value;
    PlayerPrefs::SetInt(Key::CoinKey, value);
    Raise(PlayerInfoType::Coin);
}

// Moves at most one effect threshold per call. The first series runs 100, 200, 300, 500 and then
// rests at 600, which the test against 500 shuts out; from then on the thousands take over. A jump
// from 0 straight to 1200 therefore plays the 100 effect, the next three calls play those for 200,
// 300 and 500, and the fifth reaches the 1000 one. Init must have set the thresholds, since from
// their initial 0 a score of 0 would already play an effect.
void PlayerInfo::SetNowScore(int value) {
    nowScore = value;
    const int t = targetPassEffectScore100;
    if (t <= value && t <= 500) {
        targetPassEffectScore100 = t < 300 ? t + 100 : (t == 300 ? 500 : 600);
        if (PassEffectManager* fx = PassEffectManager::Instance()) fx->Play_100();
    } else if (targetPassEffectScore1000 <= value) {
        // The threshold moves even when there is no effect manager, so a milestone passed without
        // one is not played later.
        targetPassEffectScore1000 += 1000;
        if (PassEffectManager* fx = PassEffectManager::Instance())
            StartRoutine("Play_1000", fx->Play_1000());
    }
    // Score rewards belong to the endless stage. Both grant calls read nowScore, so it has to be
    // assigned before this point.
    if (Endless()) {
        GetStepModel();
        GetSceneModel();
    }
    // Raised last, so that a listener reading this object sees the new score and the thresholds
    // already moved.
    Raise(PlayerInfoType::NowScore);
}

void PlayerInfo::GetStepModel() {
    if (StepModelManager* skins = StepModelManager::Instance())
        skins->GrantWon(UnlockBy::Score, nowScore);
}

void PlayerInfo::GetSceneModel() {
    if (tarvScenceManager* scenes = tarvScenceManager::Instance())
        scenes->GrantWon(UnlockBy::Score, nowScore);
}

void PlayerInfo::SetStepNum(int value) {
    // Assigned before NormalType runs, because that method compares the field with the next
    // level's step count.
    stepNum = value;
    if (Endless()) NormalType();
}

void PlayerInfo::NormalType() {
    GameManager* gm = GameManager::Instance();
    gm->SetAddSpeed(gm->AddSpeed() + 1);  // the value is ignored: one increment is added
    // The test is for equality: the level rises when the step count lands exactly on NextStepNum,
    // not when it has gone past it.
    if (stepNum == gm->NextStepNum()) gm->SetNowLevel(gm->NowLevel() + 1);
}

void PlayerInfo::SetCombo(int value) {
    combo = value;
    if (value >= 1) {
        // The number shown is one more than the stored combo, so a combo of 1 appears as "2". A
        // combo of 0 shows nothing, and bestCombo keeps the raw value without the extra one.
        if (PlayPanel* play = PlayPanel::Instance())
            play->PlayComboEffect(std::to_string(value + 1));
    }
    if (value > bestCombo) {
        bestCombo = value;
        PlayerPrefs::SetInt(Key::BestComboNumKey, bestCombo);
        if (SdkReady())
            Qelt::QeltAnalytics::ClickRecordInt("0084 Player Best Combo", bestCombo,
                                                Qelt::AnalyticsType::logEventThenFlush);
    }
}

void PlayerInfo::SetIsSound(int value) {
    StoreInt(isSound, Key::SoundKey, value);
}

void PlayerInfo::SetIsVibrate(int value) {
    StoreInt(isVibrate, Key::VibrateKey, value);
}

void PlayerInfo::SetPlayerAge(int value) {
    StoreInt(playerAge, Key::PlayerAgeKey, value);
}

void PlayerInfo::SetGameOverNum(int value) {
    StoreInt(gameOverNum, Key::GameOverNumKey, value);
}

void PlayerInfo::SetIsPersonalizedAdAgree(int value) {
    StoreInt(isPersonalizedAdAgree, Key::PersonalizedAdAgreeKey, value);
}

engine::Vector3 PlayerInfo::GetPlayerPos() const {
    return transform()->position();
}

// ---- run ---------------------------------------------------------------------------------

void PlayerInfo::Init() {
    // The fields below are written directly instead of through their setters, which would play
    // effects, grant skins and raise the speed. Listeners get a single All event once everything
    // is reset. Best score, best combo and gems are left alone.
    if (PassEffectManager* fx = PassEffectManager::Instance()) fx->Init();
    targetPassEffectScore100 = 100;
    targetPassEffectScore1000 = 1000;
    combo = 0;
    stepNum = 0;
    nowScore = 0;
    isGetBestScore = false;
    Raise(PlayerInfoType::All);
}

void PlayerInfo::InitAgain() {
    bestScore = Counters::Read(Key::BestScoreKey, 0);
    coin = Counters::Read(Key::CoinKey, 0);
    // Sound and vibration default to 1, so a player with nothing stored starts with both switched
    // on.
    isSound = PlayerPrefs::GetInt(Key::SoundKey, 1);
    isVibrate = PlayerPrefs::GetInt(Key::VibrateKey, 1);
    // Just the two ids of the chosen ball are restored here; its modelObj stays as it was until
    // InitModel or ChangeModel supplies a full record.
    nowModelInfo.mainID = PlayerPrefs::GetInt(Key::ModelMainIDKey, 0);
    nowModelInfo.subID = PlayerPrefs::GetInt(Key::ModelSubIDKey, 0);
    playerAge = PlayerPrefs::GetInt(Key::PlayerAgeKey, 0);
    gameOverNum = Counters::Read(Key::GameOverNumKey, 0);
}

void PlayerInfo::SetPos_Z(float setZ) {
    engine::Vector3 p = transform()->position();
    p.z = setZ;
    transform()->SetPosition(p);
}

void PlayerInfo::NormalSetBestScore(int value) {
    // While connected, the score is reported whether or not it beats the local best, and the
    // outcome of the report is ignored.
    if (GameManager::Instance()->IsConnect())
        engine::Social::ReportScore(value, kLeaderboard, [](bool) {});
    // The comparison is strict: equalling the best score counts as no new record and sets
    // isGetBestScore to false.
    if (bestScore < value) {
        if (SdkReady())
            Qelt::QeltAnalytics::ClickRecordInt("0083 Player BestScore", value,
                                                Qelt::AnalyticsType::logEventThenFlush);
        isGetBestScore = true;
        bestScore = value;
        PlayerPrefs::SetInt(Key::BestScoreKey, bestScore);
        Raise(PlayerInfoType::BestScore);
    } else {
        isGetBestScore = false;
    }
}

// Shares the isGetBestScore flag with NormalSetBestScore, so the flag speaks for whichever of the
// two ran last. Unlike the endless best, this score is kept in memory and not written to the store
// here.
void PlayerInfo::ChallengeSetBestScore(int value) {
    if (challengebestScore < value) {
        isGetBestScore = true;
        challengebestScore = value;
        Raise(PlayerInfoType::ChallengeBestScore);
    } else {
        isGetBestScore = false;
    }
}

// ---- sign-in clock -----------------------------------------------------------------------

std::optional<engine::DateTime> PlayerInfo::ParseTimeReply(const std::string& reply,
                                                           std::int64_t offsetMs) {
    // The first two characters are dropped without being looked at; the number has to start at the
    // third. From "0=1700000000123.5" the rest is "1700000000123.5", of which 1700000000123 is
    // used and ".5" is checked but dropped.
    if (reply.size() < 2) return std::nullopt;
    const std::string rest = reply.substr(2);
    // A plain decimal number of milliseconds (a fraction is allowed and dropped). A time
    // before 1970 is no answer of a time service: a negative number is refused like text.
    std::size_t i = 0;
    if (i < rest.size() && rest[i] == '+') ++i;
    const std::size_t digitsStart = i;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    const std::size_t intEnd = i;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    }
    // At least one digit must stand before the point, and nothing may follow the number: ".5",
    // "-5" and "12ab" are all refused, while "12." passes.
    if (intEnd == digitsStart || i != rest.size()) return std::nullopt;
    // Anything beyond the calendar (about 2.5e17 ms) is no time at all; 18 digits are enough.
    if (intEnd - digitsStart > 18) return std::nullopt;
    std::int64_t ms = 0;
    // The result needs no error check: the range holds 1 to 18 digits, and any such number fits a
    // signed 64-bit integer.
    std::from_chars(rest.data() + digitsStart, rest.data() + intEnd, ms);
    return engine::DateTime::FromUnixMs(ms, offsetMs);
}

bool PlayerInfo::PlausibleNetworkTime(engine::DateTime net) {
    // No time service answers with a time before this game was made, or a century on.
    static const engine::DateTime earliest = *engine::DateTime::FromCivil(2020, 1, 1);
    static const engine::DateTime latest = *engine::DateTime::FromCivil(2100, 1, 1);
    // The lower bound is included and the upper one is not: midnight on 1 January 2020 passes,
    // midnight on 1 January 2100 does not.
    return net >= earliest && net < latest;
}

int PlayerInfo::ClockSkewHours(engine::DateTime net, engine::DateTime device) {
    // The sign is dropped, so a device clock that runs ahead counts the same as one that runs
    // behind.
    return std::abs(engine::HoursComponent(net, device));
}

// Runs as a coroutine: it yields until the reply is in and then works out whether the sign-in
// panel is due. Each early exit comes before the sign-in fields are written, so after a failed
// request or a refused reply they keep the values they had and the panel is not opened from here.
engine::Routine PlayerInfo::GetSignTime() {
    auto request = engine::WebRequest::Get(timeServiceHost + kTimePath);
    engine::WaitUntil replied([request] { return request->isDone(); });
    co_await replied;
    if (request->result() != engine::WebRequest::Result::Success) co_return;
    const std::int64_t utcNow = engine::WallClock::UtcNowMs();
    const auto net = ParseTimeReply(request->text(), engine::WallClock::LocalOffsetMs(utcNow));
    if (!net) {
        engine::Log::Warning(
            "sign-in clock: the time reply is not a time; no calendar this launch");
        co_return;
    }
    if (!PlausibleNetworkTime(*net)) {
        engine::Log::Warning("sign-in clock: the time reply is absurd (" + net->ToFixedText() +
                             "); no calendar this launch");
        co_return;
    }
    netTimeNow = *net;
    const int skew = ClockSkewHours(netTimeNow, engine::DateTime::Now());
    // Today's midnight is the starting value, so a player with no stored time, or an unreadable
    // one, is due for a sign-in as soon as the day has begun.
    nextSignTime = netTimeNow.Date();
    const std::string stored = PlayerPrefs::GetString(Key::NextSignTimeKey, "");
    if (!stored.empty()) {
        if (auto parsed = engine::DateTime::Parse(stored)) {
            nextSignTime = *parsed;
        } else {
            engine::Log::Warning("sign-in clock: stored next sign-in time unreadable: " +
                                 engine::Printable(stored));
        }
    }
    // The game only ever stores the midnight after a sign-in, by network time, so a stored
    // time a year or more ahead is not one it wrote (a phone whose clock had run far ahead, a
    // damaged store): kept, it would hold the calendar back for as long. Read as none.
    if (const auto latest = netTimeNow.Date().AddDays(kMostDaysAhead);
        latest && nextSignTime > *latest) {
        engine::Log::Warning("sign-in clock: stored next sign-in time is in the far future (" +
                             nextSignTime.ToFixedText() + "), read as today");
        nextSignTime = netTimeNow.Date();
    }
    getGiftID = PlayerPrefs::GetInt(Key::GetGiftIDKey, 0);
    // Sign wraps the day back to 0 when it reaches 7, so 0 to 6 is the whole range it can have
    // stored.
    if (getGiftID < 0 || getGiftID > 6) {
        engine::Log::Warning("sign-in clock: stored day of the week " + std::to_string(getGiftID) +
                             " is not 0 to 6, read as 0");
        getGiftID = 0;
    }
    getWeakID = Counters::Read(Key::GetWeakIDKey, 0);
    // Both conditions must hold: a skew of 0 or 1, and a network time strictly after the stored
    // midnight. After a sign-in on 10 May the stored time is 11 May 00:00, so 10 May 20:00 opens
    // nothing and 11 May 00:01 opens the panel.
    if (skew < 2 && netTimeNow > nextSignTime) {
        if (DailySignPanel* sign = DailySignPanel::Instance()) sign->SetIsShow(true);
    }
}

// Moves the seven-day calendar on by one, hands out the day's reward and stores when the next
// sign-in opens. The day advances whatever the reward is. Due dates are not tested here; that is
// decided in GetSignTime before the panel is shown.
void PlayerInfo::Sign(int coinNum, bool isGetModel, int modelID) {
    getGiftID += 1;
    // From day 6 the increment gives 7, which becomes day 0 of the next week. The week counter is
    // stored in this branch alone, as it changes nowhere else in this method.
    if (getGiftID >= 7) {
        getGiftID = 0;
        getWeakID = Counters::Next(getWeakID);
        PlayerPrefs::SetInt(Key::GetWeakIDKey, getWeakID);
    }
    if (!isGetModel) {
        AddCoin(coinNum);
    } else if (modelID >= 0 && modelID <= 3) {
        // Sign-in balls are taken from group 1, with modelID as the position 0 to 3. The call
        // marks the ball as owned and saves the ownership text before the achievement and the
        // panels are told.
        SetModelInfo(1, modelID, 1);
        getModelNum += 1;
        if (AchievementManager* am = AchievementManager::Instance())
            am->JudgeAndUpdateAchievement(getModelNum, AchievementType::Collect);
        if (Camera2Controller* cam = Camera2Controller::Instance()) {
            cam->ShowCamera(nowModelInfo.modelObj ? nowModelInfo.modelObj->transform()->position()
                                                  : engine::Vector3::zero());
        }
        if (ShowModelPanel* show = ShowModelPanel::Instance()) show->Show();
        if (AllModelList* list = AllModelList::Instance()) {
            if (ModelItem* item = list->GetItem(1, modelID)) item->SelectModel();
        }
    }
    PlayerPrefs::SetInt(Key::GetGiftIDKey, getGiftID);
    // The next midnight by network time. Without network time (the calendar is then never
    // offered) this stays the minimum date plus one day.
    nextSignTime = netTimeNow.Date().AddDays(1).value_or(netTimeNow.Date());
    // Stored as text that GetSignTime parses on a later launch, so the two formats have to stay in
    // step.
    PlayerPrefs::SetString(Key::NextSignTimeKey, nextSignTime.ToFixedText());
}

// ---- the chosen ball -----------------------------------------------------------------------

void PlayerInfo::InitModel(const PlayerModelInfo& info) {
    // Mounts a ball without saving it as the choice; ChangeModel is the one that stores the ids. A
    // record without a model object still becomes the current one.
    nowModelInfo = info;
    if (engine::GameObject* obj = info.modelObj) {
        obj->SetActive(true);
        obj->transform()->SetParent(nowModelPos, false);
        obj->transform()->localPosition = engine::Vector3::zero();
    }
}

void PlayerInfo::ChangeModel(const PlayerModelInfo& selectModel) {
    // The old ball is hidden before the new one is shown. If the player picks the ball already in
    // use, both are the same object, and the reverse order would leave it hidden.
    if (nowModelInfo.modelObj) nowModelInfo.modelObj->SetActive(false);
    nowModelInfo = selectModel;
    if (engine::GameObject* obj = nowModelInfo.modelObj) {
        obj->SetActive(true);
        if (nowModelInfo.emoji) nowModelInfo.emoji->ChangeEmoji(emojiList::weixiao);
        obj->transform()->SetParent(nowModelPos, false);
        obj->transform()->localPosition = engine::Vector3::zero();
        obj->transform()->localRotation = engine::Quaternion::identity();
    }
    PlayerPrefs::SetInt(Key::ModelMainIDKey, nowModelInfo.mainID);
    PlayerPrefs::SetInt(Key::ModelSubIDKey, nowModelInfo.subID);
}

// ---- ball ownership ------------------------------------------------------------------------

std::string PlayerInfo::WritePlayerModelInfo(const std::vector<PlayerModelInfo>& list) {
    std::string text;
    for (const auto& m : list) {
        text += std::to_string(m.mainID) + "*" + std::to_string(m.subID) + "*" +
                std::to_string(m.isGet) + "/";
    }
    // Removes the slash after the last record; the reader would otherwise take the empty piece
    // behind it for damage.
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<PlayerModelInfo> PlayerInfo::ReadPlayerModelInfo(const std::string& text) {
    // Read as far as it makes sense: pieces that are not three integers joined by "*" are
    // skipped (with one log line), so a damaged text never takes the rest with it.
    std::vector<PlayerModelInfo> list;
    bool damaged = false;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty piece after a final slash is still visited
    // and flagged. An entirely empty text passes through once and gives an empty list without a
    // warning.
    while (start <= text.size()) {
        const std::size_t slash = text.find('/', start);
        const std::string_view piece(text.data() + start,
                                     (slash == std::string::npos ? text.size() : slash) - start);
        int fields[3] = {0, 0, 0};
        int count = 0;
        bool ok = true;
        std::size_t f = 0;
        // Reads up to three fields and stops early at a bad one or when the stars run out. In
        // "0*0*1/1*x*1/1*2*0" the middle piece fails at x, and the first and third are kept.
        while (count < 3) {
            const std::size_t star = piece.find('*', f);
            auto value = ParseInt(piece.substr(
                f, star == std::string_view::npos ? std::string_view::npos : star - f));
            if (!value) {
                ok = false;
                break;
            }
            fields[count++] = *value;
            if (star == std::string_view::npos) break;
            f = star + 1;
        }
        if (ok && count == 3) {
            PlayerModelInfo info;
            info.mainID = fields[0];
            info.subID = fields[1];
            info.isGet = fields[2];
            list.push_back(info);
            // More fields than three: the record is taken, the text is still not ours.
            if (std::count(piece.begin(), piece.end(), '*') > 2) damaged = true;
        } else if (!piece.empty() || slash != std::string::npos || start != 0) {
            damaged = true;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (damaged)
        engine::Log::Warning("ball ownership text damaged, read as far as it goes: " +
                             engine::Printable(text));
    return list;
}

// Brings the saved ownership flags onto the catalogue already in allModelInfo. With nothing
// stored, the catalogue's own flags are saved as the starting state. If the stored text has the
// catalogue's shape its records are taken over as they are; otherwise flags are matched by id and
// the merged text is saved.
void PlayerInfo::GetPlayerAllModelInfo() {
    const std::string built = WritePlayerModelInfo(allModelInfo);
    const std::string stored = PlayerPrefs::GetString(Key::AllModelInfoKey, "");
    allModelInfoStr = stored;
    engine::Log::Info(allModelInfoStr);
    std::string chosen;
    if (stored.empty()) {
        PlayerPrefs::SetString(Key::AllModelInfoKey, built);
        chosen = built;
    } else {
        std::vector<PlayerModelInfo> storedList = ReadPlayerModelInfo(stored);
        std::vector<PlayerModelInfo> builtList = ReadPlayerModelInfo(built);
        // A text the game did not write (its records do not all read back) is merged like
        // a changed catalogue, so the damage is repaired and the good records kept.
        const bool readsBack = WritePlayerModelInfo(storedList) == stored;
        if (stored.size() != built.size() || !readsBack || storedList.size() != builtList.size()) {
            // Each ball keeps the flag stored under its own ids: at the same position when
            // nothing moved, else wherever it is (a group that grew, or a damaged piece that
            // was skipped, shifts every later record; matching by position alone would drop
            // the balls the player owns there).
            for (std::size_t i = 0; i < builtList.size(); ++i) {
                // With "0*0*1/1*0*1" stored and a catalogue of 0*0, 0*1 and 1*0, the last ball has
                // no record at its own position but is found one place earlier and stays owned.
                // Ball 0*1 has no stored record and keeps the catalogue's flag.
                PlayerModelInfo& b = builtList[i];
                auto same = [&b](const PlayerModelInfo& s) {
                    return s.mainID == b.mainID && s.subID == b.subID;
                };
                if (i < storedList.size() && same(storedList[i])) {
                    b.isGet = storedList[i].isGet;
                } else if (auto it = std::find_if(storedList.begin(), storedList.end(), same);
                           it != storedList.end()) {
                    b.isGet = it->isGet;
                }
            }
            // Keep the scene's model objects on the records.
            for (std::size_t i = 0; i < builtList.size() && i < allModelInfo.size(); ++i) {
                allModelInfo[i].isGet = builtList[i].isGet;
            }
            PlayerPrefs::SetString(Key::AllModelInfoKey, WritePlayerModelInfo(allModelInfo));
            return;
        }
        chosen = stored;
    }
    // Take the flags of the chosen text onto the catalogue's records, keeping their objects.
    std::vector<PlayerModelInfo> chosenList = ReadPlayerModelInfo(chosen);
    if (allModelInfo.size() == chosenList.size()) {
        for (std::size_t i = 0; i < chosenList.size(); ++i) {
            // Fields are copied one by one because records read from text carry null objects;
            // assigning whole records would lose the model pointers.
            allModelInfo[i].mainID = chosenList[i].mainID;
            allModelInfo[i].subID = chosenList[i].subID;
            allModelInfo[i].isGet = chosenList[i].isGet;
        }
    } else {
        allModelInfo = std::move(chosenList);
    }
}

void PlayerInfo::ClearModel() {
    // Leaves ball 0*0 as the one owned. This changes memory only; the store follows when the
    // ownership text is next written, for example by SetModelInfo.
    for (auto& m : allModelInfo) m.isGet = (m.mainID == 0 && m.subID == 0) ? 1 : 0;
}

PlayerModelInfo PlayerInfo::GetModel(int mainId, int subId) const {
    for (const auto& m : allModelInfo) {
        if (m.mainID == mainId && m.subID == subId) return m;
    }
    // An unknown pair gives a default record whose ids are 0 and 0, the same as those of a real
    // ball, so the ids alone do not tell a caller that nothing was found. The result is a copy,
    // and changing it does not touch allModelInfo.
    return PlayerModelInfo{};
}

void PlayerInfo::SetModelInfo(int mainId, int subId, int isGet) {
    for (auto& m : allModelInfo) {
        if (m.mainID == mainId && m.subID == subId) m.isGet = isGet;
    }
    // The whole list is written again on each call, even when no record matched the ids.
    PlayerPrefs::SetString(Key::AllModelInfoKey, WritePlayerModelInfo(allModelInfo));
    if (AllModelList* list = AllModelList::Instance()) list->SetModelUIInfo(mainId, subId, isGet);
}
