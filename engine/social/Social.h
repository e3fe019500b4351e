// Social: the game-services interface (sign-in, achievements, leaderboards, the client's own
// screens), a static facade over one replaceable client, as the phone's engine has it.
//
//     engine::Social::SetClient(client);   // the apps (platform/gameservices) or a test
//     engine::Social::Activate();
//     engine::Social::Authenticate([](bool ok) { ... });
//
// Threads and hand-over. Every callback the game passes in runs on the main thread, in one of
// two ways:
//   - a client that answers inside the call (on the calling thread, before the call returns)
//     has its callback run at once, there;
//   - any later answer, from a client thread, a timer or a later frame, goes into a queue that
//     Pump() drains on the main thread, once per frame (the loop calls it). Answers run in the
//     order they arrived; an answer that arrives while Pump() runs waits for the next Pump().
// A client receives its completions as SocialCompletion handles, which may be copied to and
// called from any thread. Only the first call of a completion counts; later ones are dropped
// with a warning, so a confused client cannot pay an achievement's reward twice.
//
// With no client installed (or SetClient(nullptr)) a default client stands in that fails every
// call at once: Authenticate and the reports answer false, LoadAchievements an empty list,
// IsAuthenticated false, the screens do not open. It logs "game services: no client" once per
// kind of call, so a game without a client does not fill the log at every death.
//
// A client's clock. Pump() first gives the client its frame (SocialClient::Tick), on the main
// thread, so a client that works on the game clock (the desktop's local stand-in signs in
// after a short delay) answers from there; those answers are delivered by the same Pump().
//
// The game's calls, as the game makes them:
//   sign-in (the flow's ConnectedGooglePlay, and the start screen's retry):
//       engine::Social::Activate();
//       engine::Social::Authenticate([](bool success) { ... });
//   after a successful sign-in:
//       engine::Social::LoadAchievements([](std::vector<engine::AchievementState> list) {
//           for (const auto& a : list) achievements->UpDateAchievementInfoDic(a.id, a.completed);
//       });
//   an achievement reached:  engine::Social::ReportProgress(id, 100.0, [](bool ok) { ... });
//   a finished endless run:  engine::Social::ReportScore(score, kLeaderboardGlobalRanking, {});
//   the start screen's achievements button, once signed in:
//       engine::Social::ShowAchievementsUI();
//   the start screen's leaderboard button, once signed in:
//       engine::Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
// Not signed in, the start screen first shows the toast "Reconnecting" and calls
// Authenticate; on success it sets GameManager's IsConnect and makes the same Show call, on
// failure it clears IsConnect and shows "connection failure". The built-in screens are drawn
// by the client over the game (an engine::Overlay), modal while open; the game is not told
// when they close.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// The game's one leaderboard.
inline constexpr const char* kLeaderboardGlobalRanking = "leaderboard_global_ranking";

// One achievement as the client reports it.
struct AchievementState {
    std::string id;
    bool completed = false;
    double percent = 0;  // progress, 0 to 100
};

namespace social_detail {
// Queues a finished answer for Pump(). Safe from any thread.
void Post(std::function<void()> delivery);
// The warning for a completion called a second time.
void WarnRepeatedAnswer();
}  // namespace social_detail

// The answer to one call, handed to the client. Call it once, from any thread, with the result.
template <class T>
class SocialCompletion {
public:
    SocialCompletion() = default;
    explicit SocialCompletion(std::function<void(T)> callback)
        : state(std::make_shared<State>(std::move(callback))) {}

    void operator()(T result) const {
        if (!state) return;
        if (state->answered.exchange(true)) {
            social_detail::WarnRepeatedAnswer();
            return;
        }
        if (!state->callback) return;
        if (state->inCall.load() && std::this_thread::get_id() == state->caller) {
            state->callback(std::move(result));
            return;
        }
        social_detail::Post(
            [callback = std::move(state->callback), result = std::move(result)]() mutable {
                callback(std::move(result));
            });
    }

    // Whether the client has answered already.
    bool Answered() const { return state && state->answered.load(); }

private:
    friend class Social;
    struct State {
        explicit State(std::function<void(T)> cb)
            : callback(std::move(cb)), caller(std::this_thread::get_id()) {}
        std::function<void(T)> callback;  // moved out on the one answer that counts
        std::thread::id caller;           // the thread that made the call
        std::atomic<bool> inCall{true};   // the facade's call into the client is still running
        std::atomic<bool> answered{false};
    };
    // Marks the facade's call as returned: answers from now on go through the queue.
    void EndCall() const {
        if (state) state->inCall.store(false);
    }
    std::shared_ptr<State> state;
};

using SocialResult = SocialCompletion<bool>;
using SocialAchievementsResult = SocialCompletion<std::vector<AchievementState>>;

// What a game-services client implements. The facade calls it on the main thread only.
class SocialClient {
public:
    virtual ~SocialClient() = default;

    // Makes this the platform's social client (the phone's "activate").
    virtual void Activate() = 0;
    // Signs the local user in; answers success.
    virtual void Authenticate(SocialResult done) = 0;
    // The player's achievements; an empty list when they cannot be had.
    virtual void LoadAchievements(SocialAchievementsResult done) = 0;
    // Reports progress (0 to 100) of one achievement; 100 unlocks it.
    virtual void ReportProgress(const std::string& id, double percent, SocialResult done) = 0;
    // Reports a score to a leaderboard.
    virtual void ReportScore(long long score, const std::string& board, SocialResult done) = 0;
    // Opens the client's own achievements screen over the game.
    virtual void ShowAchievementsUI() = 0;
    // Opens the client's own screen of one leaderboard; an empty id: the client's default.
    virtual void ShowLeaderboardUI(const std::string& board) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The client's frame, once per frame on the main thread, before the queued answers are
    // delivered (Social::Pump). Answers given here are delivered by that same Pump.
    virtual void Tick() {}
};

class Social {
public:
    // Installs the client; null puts the failing default back. Answers already queued are
    // still delivered by Pump().
    static void SetClient(std::shared_ptr<SocialClient> client);
    // The client in use (the default one when none was installed).
    static std::shared_ptr<SocialClient> Client();

    static void Activate();
    static void Authenticate(std::function<void(bool success)> done);
    static void LoadAchievements(std::function<void(std::vector<AchievementState>)> done);
    static void ReportProgress(std::string id, double percent, std::function<void(bool)> done);
    static void ReportScore(long long score, std::string board, std::function<void(bool)> done);
    static void ShowAchievementsUI();
    // The leaderboard `board`; without one, the client's default leaderboard.
    static void ShowLeaderboardUI(const std::string& board);
    static void ShowLeaderboardUI();
    static bool IsAuthenticated();

    // Gives the client its frame (SocialClient::Tick), then runs, on the calling (main)
    // thread, every answer queued before the delivery starts.
    static void Pump();
    // Answers waiting for Pump().
    static std::size_t PendingCount();
    // Drops queued answers undelivered (a test's clean slate; never in the game).
    static void DiscardPending();

private:
    template <class T, class Call>
    static void Dispatch(std::function<void(T)> done, Call&& call) {
        SocialCompletion<T> completion(std::move(done));
        // Answers after this call returns, or after it threw, go through the queue.
        struct EndOfCall {
            const SocialCompletion<T>& completion;
            ~EndOfCall() { completion.EndCall(); }
        } endOfCall{completion};
        const std::shared_ptr<SocialClient> client = Client();  // kept alive through the call
        call(*client, completion);
    }
};

}  // namespace engine
