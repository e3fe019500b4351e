// The local game-services client: sign-in on the game clock, progress and scores in its own
// store, the built-in screens.
#include "platform/gameservices/LocalGameServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/gameservices/AchievementCatalogue.h"

namespace platform::gameservices {

namespace {

// A stored value outside [low, high] reads as the nearest bound, with a warning.
int InRange(int value, int low, int high, const std::string& key) {
    // Only the returned value is corrected; the store keeps what it had. A stored progress of 130
    // reads as 100, and the warning is logged again at each read.
    if (value >= low && value <= high) return value;
    engine::Log::Warning("game services: stored " + key + " = " + std::to_string(value) +
                         " is out of range; read as " + std::to_string(value < low ? low : high));
    return value < low ? low : high;
}

}  // namespace

LocalGameServices::LocalGameServices(std::shared_ptr<engine::KeyValueStore> store_)
    : LocalGameServices(std::move(store_), Options{}) {}

LocalGameServices::LocalGameServices(std::shared_ptr<engine::KeyValueStore> store_,
                                     Options options_)
    : store(std::move(store_)), options(std::move(options_)) {}

std::string LocalGameServices::AchievementKey(std::string_view id) {
    // The prefix keeps an achievement and a leaderboard with the same id apart. Changing it would
    // orphan progress already stored.
    return "achievement/" + std::string(id);
}

std::string LocalGameServices::LeaderboardKey(std::string_view board) {
    return "leaderboard/" + std::string(board);
}

void LocalGameServices::Activate() {
    activated = true;
}

void LocalGameServices::Later(double seconds, std::function<void()> answer) {
    // A wait of 0 is answered by the next Tick, not inside the call that asked.
    waiting.push_back({seconds, std::move(answer)});
}

void LocalGameServices::Tick() {
    // Comes before the early return, so a closed screen leaves the overlay list even when no
    // answer is waiting.
    screen.Tick();
    if (waiting.empty()) return;
    // Due answers are taken out before they are given: giving one never changes the list
    // (answers reach the game through the facade's queue), but this keeps it plainly safe.
    std::vector<Pending> due;
    const double step = engine::Time::deltaTime();
    for (auto it = waiting.begin(); it != waiting.end();) {
        // The wait is tested before the frame's time is taken off, so an answer comes on the frame
        // after its wait runs out. With 0.5 seconds and frames of 0.25, the first two Ticks bring
        // it to 0 and the third answers.
        if (it->seconds <= 0) {
            due.push_back(std::move(*it));
            // erase returns the following element, so this branch must not advance the iterator.
            // Answers due together keep the order they were asked in.
            it = waiting.erase(it);
        } else {
            it->seconds -= step;
            ++it;
        }
    }
    for (Pending& p : due) p.answer();
}

void LocalGameServices::Authenticate(engine::SocialResult done) {
    // Already signed in: the answer is true even if sign-ins have since been set to fail.
    if (signedIn) {
        Later(0, [done] { done(true); });
        return;
    }
    // The option is read when the wait ends, so a SetSignInSucceeds made during the delay still
    // decides the result.
    Later(options.signInSeconds, [this, done] {
        signedIn = options.signInSucceeds;
        if (!signedIn) engine::Log::Warning("game services: the local player could not sign in");
        done(signedIn);
    });
}

double LocalGameServices::Progress(const std::string& id) const {
    const std::string key = AchievementKey(id);
    const std::optional<int> stored = store->GetInt(key);
    return stored ? InRange(*stored, 0, 100, key) : 0;
}

// No value means no score was ever stored, which callers must tell apart from a stored score of 0.
std::optional<long long> LocalGameServices::BestScore(const std::string& board) const {
    const std::optional<int> stored = store->GetInt(LeaderboardKey(board));
    if (!stored) return std::nullopt;
    return *stored;
}

void LocalGameServices::LoadAchievements(engine::SocialAchievementsResult done) {
    std::vector<engine::AchievementState> list;
    if (signedIn) {
        for (const AchievementDefinition& a : Achievements()) {
            const double percent = Progress(std::string(a.id));
            list.push_back({std::string(a.id), percent >= 100, percent});
        }
    }
    // The list is made at the time of the call, so progress reported before the answer arrives is
    // not in it.
    Later(0, [done, list = std::move(list)] { done(list); });
}

void LocalGameServices::ReportProgress(const std::string& id, double percent,
                                       engine::SocialResult done) {
    bool ok = false;
    if (!signedIn) {
        engine::Log::Warning("game services: not signed in; progress of " + id + " not kept");
    } else if (!FindAchievement(id)) {
        engine::Log::Warning("game services: no achievement \"" + id + "\" in this game");
    } else {
        // Progress only grows; NaN and values outside 0..100 are brought into range.
        const double clamped = percent >= 0 ? std::min(percent, 100.0) : 0.0;
        // The store holds whole numbers. Rounding down keeps 99.9 at 99, so an achievement does
        // not unlock before a full 100.
        const int value = static_cast<int>(std::floor(clamped));
        // A report that is not higher writes nothing but still counts as a success.
        if (value > Progress(id)) store->SetInt(AchievementKey(id), value);
        ok = true;
    }
    Later(0, [done, ok] { done(ok); });
}

void LocalGameServices::ReportScore(long long score, const std::string& board,
                                    engine::SocialResult done) {
    bool ok = false;
    if (!signedIn) {
        engine::Log::Warning("game services: not signed in; score " + std::to_string(score) +
                             " not kept");
    } else if (!FindLeaderboard(board)) {
        engine::Log::Warning("game services: no leaderboard \"" + board + "\" in this game");
    } else {
        // The store holds an int, so a larger score is kept as INT_MAX; a plain cast could turn it
        // into an unrelated number.
        const int value = static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
        const std::optional<long long> best = BestScore(board);
        // The first score is stored whatever it is, even negative; after that it must beat the
        // best, and an equal one is not written.
        if (!best || value > *best) store->SetInt(LeaderboardKey(board), value);
        ok = true;
    }
    Later(0, [done, ok] { done(ok); });
}

void LocalGameServices::ShowAchievementsUI() {
    if (!signedIn) {
        engine::Log::Warning("game services: not signed in; the achievements screen stays shut");
        return;
    }
    if (!options.screens) {
        engine::Log::Info("game services: the achievements screen opens (not drawn headless)");
        return;
    }
    // The rows are copies taken now; progress made while the screen is open shows the next time it
    // is opened.
    std::vector<GameServicesScreen::AchievementRow> rows;
    for (const AchievementDefinition& a : Achievements()) {
        const double percent = Progress(std::string(a.id));
        rows.push_back({std::string(a.title), std::string(a.description), percent, percent >= 100});
    }
    screen.OpenAchievements(std::move(rows));
}

void LocalGameServices::ShowLeaderboardUI(const std::string& board) {
    // An empty name means the catalogue's first leaderboard, so the catalogue must hold at least
    // one for front() to be valid.
    const LeaderboardDefinition* definition =
        board.empty() ? &Leaderboards().front() : FindLeaderboard(board);
    if (!definition) {
        engine::Log::Warning("game services: no leaderboard \"" + board + "\" to show");
        return;
    }
    if (!signedIn) {
        engine::Log::Warning("game services: not signed in; the leaderboard screen stays shut");
        return;
    }
    if (!options.screens) {
        engine::Log::Info("game services: the leaderboard screen opens (not drawn headless)");
        return;
    }
    std::vector<GameServicesScreen::LeaderboardEntry> entries;
    // The lookup uses the definition's id, since board may be empty. Without a stored score the
    // list stays empty, and the screen shows its "No score yet" text.
    if (const std::optional<long long> best = BestScore(std::string(definition->id)))
        entries.push_back({1, options.playerName, *best});
    screen.OpenLeaderboard(std::string(definition->title), std::move(entries));
}

}  // namespace platform::gameservices
