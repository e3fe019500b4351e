// Names the game shares with the maker's Java SDK: the Java classes and listener interfaces
// it calls, the ad placement ids, the analytics event kinds and the event parameter keys the
// game fills. They must match the SDK character for character. Parameter keys end in their
// type: _s text, _l whole number, _b true/false, _d decimal.
#pragma once

#include <string_view>

namespace Qelt {

struct QeltConst {
    // Java classes and listener interfaces.
    static constexpr std::string_view package_ADRewardManager = "com.tovarin.reward.RewardManager";
    static constexpr std::string_view package_ADReward = "org.nimbo.quell.reward.RewardAd";
    static constexpr std::string_view package_ADInterstitialManager =
        "com.tovarin.interstitial.InterstitialManager";
    static constexpr std::string_view package_ADInterstitial =
        "org.nimbo.quell.interstitial.InterstitialAd";
    static constexpr std::string_view package_BannerManager = "com.tovarin.banner.BannerAdManager";
    static constexpr std::string_view package_QeltConfig = "com.tovarin.LibConfig";
    static constexpr std::string_view package_QeltAnalyticsUtil = "com.tovarin.AnalyticsUtil";
    static constexpr std::string_view package_ADRewardCallback =
        "org.nimbo.quell.reward.RewardAd$RewardEventListener";
    static constexpr std::string_view package_ADIntersitialCallback =
        "org.nimbo.quell.interstitial.InterstitialAd$InterstitialEventListener";
    static constexpr std::string_view package_Qelt_JUtil = "com.tovarin.Utils";

    // Ad placements. There is no placement 0006.
    // Only asked whether any rewarded video is cached; never preloaded or played.
    static constexpr std::string_view reward_dead_unit_id = "M-GameV1-DeadResult-Reward-0001";
    // Revive in endless mode.
    static constexpr std::string_view reward_revive_unit_id = "M-GameV1-RevivePage-Reward-0002";
    // Gems for watching a video.
    static constexpr std::string_view reward_collection_unit_id =
        "M-GameV1-PropCollection-Reward-0003";
    // Game over in endless mode.
    static constexpr std::string_view interstitial_lose_unit_id = "M-GameV1-GameFail-Inter-0004";
    // End of a challenge level, failed or cleared.
    static constexpr std::string_view interstitial_level_unit_id =
        "M-GameV1-BreakThrough-Inter-0005";
    // Revive in a challenge level.
    static constexpr std::string_view reward_breakThrFail_unit_id =
        "M-GameV1-BreakThrFail-Reward-0007";

    // Analytics event kinds. The game sends only clicks (and Show, which it never calls).
    static constexpr int QeltEX_CLICK = 67262581;
    static constexpr int QeltEX_SHOW = 67240565;
    static constexpr int QeltEX_SEARCH = 67262837;
    static constexpr int QeltEX_SET_STATE = 67248245;
    static constexpr int QeltEX_CHECK = 67243125;
    static constexpr int QeltEX_LIST_EDIT = 67243381;
    static constexpr int QeltEX_SHARE = 67241845;
    static constexpr int QeltEX_MOVE = 67241077;
    static constexpr int QeltEX_DOWNLOAD = 67240821;
    static constexpr int QeltEX_HIDE = 67247733;
    static constexpr int QeltEX_SUGGESTION = 67247221;
    static constexpr int QeltEX_DEBUG = 67247477;
    static constexpr int QeltEX_PROFILER_IMAGE_PREDICTION = 67245941;
    static constexpr int QeltEX_PROFILER_IMAGE_PROFILE = 67245173;
    static constexpr int QeltEX_URL_REQUEST = 67244149;
    static constexpr int QeltEX_OPERATION = 67244405;
    static constexpr int QeltEX_SELECT = 67300725;
    static constexpr int QeltEX_COUNT = 67297397;
    static constexpr int QeltEX_VIP = 67298165;
    static constexpr int QeltEX_UPLOAD = 67304821;

    // Parameter keys of a click event.
    static constexpr std::string_view QeltEX_CLICK_NAME_STRING = "name_s";           // event name
    static constexpr std::string_view QeltEX_CLICK_POSITION_X_INT = "position_x_l";  // a number
    static constexpr std::string_view QeltEX_CLICK_FLAG_STRING = "flag_s";           // a text
};

struct AndroidConst {
    // The parameter bundle every analytics event carries.
    static constexpr std::string_view package_bundle = "android.os.Bundle";
};

}  // namespace Qelt
