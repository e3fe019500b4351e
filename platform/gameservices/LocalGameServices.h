// LocalGameServices: the desktop's and the simulator's game-services client, standing in for
// the phone's. A local player signs in after a short delay on the game clock (successfully,
// unless told otherwise); achievement progress and the leaderboard's best score are kept in a
// key-value store of the client's own (never the game's profile), so they outlive the run as
// the phone's account would; the built-in screens are drawn over the game
// (GameServicesScreen), or, headless, only named in the log.
//
// Every answer is asynchronous, as the phone's is: it is given on the client's frame (Tick,
// which engine::Social::Pump runs before delivering answers), the sign-in after
// Options::signInSeconds, everything else on the next frame. Calls made while not signed in
// fail (reports) or answer an empty list (achievements). Achievements and leaderboards are
// the ones of AchievementCatalogue; a report for an unknown id or board fails, with a log
// line.
//
// What the store holds (keys of this client's store only):
//   "achievement/<id>"  int, progress 0 to 100 (100: unlocked); progress never goes back
//   "leaderboard/<id>"  int, the local player's best score on that board
// A stored value out of range is read as the nearest sound value, with a warning.
//
// Main thread only (as the facade calls it).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/Social.h"
#include "engine/store/KeyValueStore.h"
#include "platform/gameservices/GameServicesScreen.h"

namespace platform::gameservices {

class LocalGameServices : public engine::SocialClient {
public:
    struct Options {
        double signInSeconds = 0.5;  // game-clock delay before the sign-in answers
        bool signInSucceeds = true;  // false: every sign-in fails (tests, trying the game)
        bool screens = true;         // false (headless): the screens are only logged
        std::string playerName = "You";
    };

    explicit LocalGameServices(std::shared_ptr<engine::KeyValueStore> store);
    LocalGameServices(std::shared_ptr<engine::KeyValueStore> store, Options options);

    // ---- engine::SocialClient ------------------------------------------------------------
    void Activate() override;
    void Authenticate(engine::SocialResult done) override;
    void LoadAchievements(engine::SocialAchievementsResult done) override;
    void ReportProgress(const std::string& id, double percent, engine::SocialResult done) override;
    void ReportScore(long long score, const std::string& board, engine::SocialResult done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& board) override;
    bool IsAuthenticated() const override { return signedIn; }
    void Tick() override;

    // ---- for the app and tests -----------------------------------------------------------
    void SetSignInSucceeds(bool succeeds) { options.signInSucceeds = succeeds; }
    // Signs the player out (the next Authenticate signs in again).
    void SignOut() { signedIn = false; }
    bool Activated() const { return activated; }
    // Stored progress of an achievement (0 to 100), and the best score on a board.
    double Progress(const std::string& id) const;
    std::optional<long long> BestScore(const std::string& board) const;
    // Answers not given yet.
    std::size_t Waiting() const { return waiting.size(); }

    GameServicesScreen& Screen() { return screen; }
    const engine::KeyValueStore& Store() const { return *store; }

    static std::string AchievementKey(std::string_view id);
    static std::string LeaderboardKey(std::string_view board);

private:
    struct Pending {
        double seconds = 0;  // game time still to wait; answered on the first frame at or below 0
        std::function<void()> answer;
    };
    void Later(double seconds, std::function<void()> answer);

    std::shared_ptr<engine::KeyValueStore> store;
    Options options;
    bool activated = false;
    bool signedIn = false;
    std::vector<Pending> waiting;
    GameServicesScreen screen;
};

}  // namespace platform::gameservices
