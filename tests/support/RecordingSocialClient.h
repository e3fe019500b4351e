// A game-services client for tests: records every call and answers as the test says, either
// at once (inside the call) or later, when the test releases the held answers (which then
// reach the game through engine::Social::Pump(), as a real client's would).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/social/Social.h"

class RecordingSocialClient : public engine::SocialClient {
public:
    struct Progress {
        std::string id;
        double percent = 0;
        bool operator==(const Progress&) const = default;
    };
    struct Score {
        long long score = 0;
        std::string board;
        bool operator==(const Score&) const = default;
    };

    // ---- how it answers ------------------------------------------------------------------
    bool answerLater = false;  // hold every answer until Release()
    bool signInSucceeds = true;
    std::vector<engine::AchievementState> achievements;  // what LoadAchievements returns
    std::set<std::string> failingIds;                    // progress reports of these ids fail
    bool scoresSucceed = true;

    // ---- what it saw ---------------------------------------------------------------------
    int activations = 0;
    int authentications = 0;
    int achievementLoads = 0;
    int achievementScreens = 0;
    int leaderboardScreens = 0;
    std::vector<std::string> leaderboardsShown;  // the board of each leaderboard screen
    std::vector<Progress> progress;
    std::vector<Score> scores;
    bool authenticated = false;

    void Activate() override { ++activations; }
    void Authenticate(engine::SocialResult done) override {
        ++authentications;
        authenticated = signInSucceeds;
        Answer([done, ok = signInSucceeds] { done(ok); });
    }
    void LoadAchievements(engine::SocialAchievementsResult done) override {
        ++achievementLoads;
        Answer([done, list = achievements] { done(list); });
    }
    void ReportProgress(const std::string& id, double percent, engine::SocialResult done) override {
        progress.push_back({id, percent});
        Answer([done, ok = failingIds.count(id) == 0] { done(ok); });
    }
    void ReportScore(long long score, const std::string& board,
                     engine::SocialResult done) override {
        scores.push_back({score, board});
        Answer([done, ok = scoresSucceed] { done(ok); });
    }
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ShowLeaderboardUI(const std::string& board) override {
        ++leaderboardScreens;
        leaderboardsShown.push_back(board);
    }
    bool IsAuthenticated() const override { return authenticated; }

    // Answers everything held, in call order; the answers wait for Social::Pump().
    void Release() {
        std::vector<std::function<void()>> due;
        due.swap(held);
        for (auto& answer : due) answer();
    }
    std::size_t HeldCount() const { return held.size(); }

    std::vector<std::string> ReportedIds() const {
        std::vector<std::string> ids;
        for (const Progress& p : progress) ids.push_back(p.id);
        return ids;
    }

private:
    void Answer(std::function<void()> answer) {
        if (answerLater) {
            held.push_back(std::move(answer));
        } else {
            answer();
        }
    }
    std::vector<std::function<void()>> held;
};
