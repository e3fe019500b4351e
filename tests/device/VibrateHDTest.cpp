// ctest-label: thread
// Vibration through the Java bridge against a stand-in activity and vibrator: the strengths,
// the setting that gates them, the one-time service lookup, no phone at all, and a failing
// service that is logged rather than thrown.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/java/Activity.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "engine/java/StandIn.h"
#include "game/device/VibrateHD.h"
#include "tests/ball/BallTestSupport.h"

namespace {

namespace java = engine::java;
using balltest::BallScene;
using balltest::LogCapture;

class VibrateTest : public BallScene {
protected:
    void SetUp() override {
        BallScene::SetUp();
        VibrateHD::Forget();
        vibrator = std::make_shared<java::StandInObject>("android.os.Vibrator");
        vibrator->Def("vibrate", [this](std::int64_t ms) {
            // Throwing comes before recording, so a refused call leaves no entry in vibrations.
            if (refuse)
                throw java::JavaException("java.lang.SecurityException", "no VIBRATE permission");
            vibrations.push_back(ms);
        });
        auto application = std::make_shared<java::StandInObject>("android.app.Application");
        application->Def("getSystemService", [this](std::string name) {
            services.push_back(name);
            return java::Object(vibrator);
        });
        auto activity = std::make_shared<java::StandInObject>("com.ballhop.app.GameActivity");
        activity->Def("getApplication", [application] { return java::Object(application); });
        auto cls = std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
        cls->Field(std::string(java::kActivityField), java::Value::Kind::Object,
                   java::Object(activity));
        java::ClassRegistry::Register(std::string(java::kActivityClassName), cls);
    }
    void TearDown() override {
        java::ClassRegistry::Unregister(java::kActivityClassName);
        VibrateHD::Forget();
    }

    std::shared_ptr<java::StandInObject> vibrator;
    std::vector<std::int64_t> vibrations;
    std::vector<std::string> services;
    bool refuse = false;
};

TEST_F(VibrateTest, EachStrengthVibratesItsMillisecondsAndTheServiceIsLookedUpOnce) {
    VibrateHD::MinimumVibrate();
    VibrateHD::SmallVibrate();
    VibrateHD::MediumVibrate();
    VibrateHD::LargeVibrate();
    VibrateHD::HandelVibrate();
    // The list is compared whole, so order counts as well as the values: one entry per call, in
    // call order.
    EXPECT_EQ(vibrations, (std::vector<std::int64_t>{15, 35, 55, 85, VibrateHD::kHandheldMs}));
    // Five vibrations but a single entry: the first call looks the service up and the others use
    // the stored object.
    EXPECT_EQ(services, std::vector<std::string>{"vibrator"});
    EXPECT_EQ(VibrateHD::vibrateManager, java::Object(vibrator));
}

TEST_F(VibrateTest, WithVibrationOffNothingReachesThePhoneButVibrateItselfStillDoes) {
    Info()->SetIsVibrate(0);
    VibrateHD::SmallVibrate();
    VibrateHD::LargeVibrate();
    VibrateHD::HandelVibrate();
    EXPECT_TRUE(vibrations.empty());
    EXPECT_TRUE(services.empty()) << "the service is not even looked up";
    // Vibrate skips the setting that the named strengths check, and as nothing was stored so far,
    // it also does the lookup itself.
    VibrateHD::Vibrate(40);
    EXPECT_EQ(vibrations, std::vector<std::int64_t>{40});
}

TEST_F(VibrateTest, WithoutAnActivityNothingIsCalledOrLogged) {
    // This has to precede the first vibration, because a vibrator that was already found would be
    // reused without asking for the activity.
    java::ClassRegistry::Unregister(java::kActivityClassName);
    LogCapture log;
    VibrateHD::SmallVibrate();
    EXPECT_TRUE(services.empty());
    EXPECT_TRUE(VibrateHD::vibrateManager.IsNull());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(VibrateTest, AFailingVibratorIsOneWarningAndTheGameGoesOn) {
    // The handler reads the flag when it is called, so setting it after SetUp is enough. The
    // lookup still succeeds; only the vibration itself throws.
    refuse = true;
    LogCapture log;
    EXPECT_NO_THROW(VibrateHD::LargeVibrate());
    EXPECT_EQ(log.Count("no VIBRATE permission"), 1);
}

TEST_F(VibrateTest, ADeathShakesThePhoneHard) {
    Gm()->SetGameState(GameState::Play);
    game->Frames(1);
    Ball()->GameOver();
    ASSERT_FALSE(vibrations.empty());
    // Only the last entry is compared, which leaves room for vibrations earlier in the run; 85 is
    // the duration LargeVibrate sends.
    EXPECT_EQ(vibrations.back(), 85);
}

}  // namespace
