// Names the game shares with the maker's Java SDK: the Java classes and listener interfaces
// it calls, the ad placement ids, the analytics event kinds and the event parameter keys the
// game fills. They must match the SDK character for character. Parameter keys end in their
// type: _s text, _l whole number, _b true/false, _d decimal.
#pragma once

#include <string_view>

namespace Qelt {

// Holds the text and numbers that cross from the game into Java; there is no code or state here. A
// class or interface name goes to whatever wraps it, as jRewardADCallback passes its listener
// interface to the proxy base, while an event is described by a kind number and by keys that label
// the values in its parameter bundle. The compiler cannot check these texts against Java, so a
// wrong letter still builds and shows only at run time. The members are static constexpr, which
// makes them inline, so no source file has to define them.
struct QeltConst {
    // Java classes and listener interfaces.
    static constexpr std::string_view package_ADRewardManager = "com.tovarin.reward.RewardManager";
    // The ad objects and their listener interfaces sit under org.nimbo.quell, while the managers
    // that hand the ads out sit under com.tovarin. The two prefixes are not interchangeable.
    static constexpr std::string_view package_ADReward = "org.nimbo.quell.reward.RewardAd";
    // ProbeSdkEnvironment() puts this name in front of ".getInstance() gave null: ads are off", so
    // it is also text a developer reads in the log.
    static constexpr std::string_view package_ADInterstitialManager =
        "com.tovarin.interstitial.InterstitialManager";
    static constexpr std::string_view package_ADInterstitial =
        "org.nimbo.quell.interstitial.InterstitialAd";
    // The probe asks for this manager last of the three, so a warning that carries this name means
    // the rewarded and interstitial managers both gave an instance.
    static constexpr std::string_view package_BannerManager = "com.tovarin.banner.BannerAdManager";
    static constexpr std::string_view package_QeltConfig = "com.tovarin.LibConfig";
    // The probe wants the analytics class as well as the three managers: without it the whole SDK
    // counts as unusable, even if every ad manager is there.
    static constexpr std::string_view package_QeltAnalyticsUtil = "com.tovarin.AnalyticsUtil";
    // The $ is how Java names a nested type: RewardEventListener is declared inside the class that
    // package_ADReward names. With a dot in its place Java would look for a different class and
    // not find this one.
    static constexpr std::string_view package_ADRewardCallback =
        "org.nimbo.quell.reward.RewardAd$RewardEventListener";
    // Nested in the same way. The part before the $ is exactly package_ADInterstitial, so if that
    // class moves, both texts have to change together.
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
    // The kind numbers are all different but neither consecutive nor sorted: this one, 67240565,
    // is the smallest although it stands second. Compare them for equality only; do not use them
    // as an array index or test them as a range.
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
    // This kind and the next have names of three words, which matters when reading their keys: in
    // QeltEX_PROFILER_IMAGE_PREDICTION_MODEL_STRING the kind runs up to PREDICTION and the field
    // is only MODEL.
    static constexpr int QeltEX_PROFILER_IMAGE_PREDICTION = 67245941;
    static constexpr int QeltEX_PROFILER_IMAGE_PROFILE = 67245173;
    static constexpr int QeltEX_URL_REQUEST = 67244149;
    static constexpr int QeltEX_OPERATION = 67244405;
    static constexpr int QeltEX_SELECT = 67300725;
    static constexpr int QeltEX_COUNT = 67297397;
    static constexpr int QeltEX_VIP = 67298165;
    // The largest kind number, far below the 2147483647 that a 32-bit int can hold, in C++ or in
    // Java. A new kind needs a number the SDK knows and its own group of keys below.
    static constexpr int QeltEX_UPLOAD = 67304821;

    // Event parameter keys, QeltEX_<kind>_<field>_<type>. The key text is the field in lower
    // case, words joined by "_", then the type's letter: STRING s, INT l (a whole number),
    // BOOL b, DOUBLE d. Only the click keys are ever filled by the game; the others are the
    // rest of the SDK's vocabulary, kept so that every kind's keys are spelled in one place.

    // Clicks, the only kind the game sends: it fills name_s (the event name), position_x_l (a
    // recorded number) and flag_s (a recorded text).
    static constexpr std::string_view QeltEX_CLICK_NAME_STRING = "name_s";
    // The naming rule worked through: take off QeltEX_CLICK_, leaving POSITION_X_INT; the field
    // POSITION_X becomes position_x and INT becomes l, which gives "position_x_l".
    static constexpr std::string_view QeltEX_CLICK_POSITION_X_INT = "position_x_l";
    // The game puts its recorded number in position_x_l alone, so a click with an x and no y is
    // normal and not half a point.
    static constexpr std::string_view QeltEX_CLICK_POSITION_Y_INT = "position_y_l";
    static constexpr std::string_view QeltEX_CLICK_FLAG_STRING = "flag_s";
    static constexpr std::string_view QeltEX_CLICK_PAGE_STRING = "page_s";
    static constexpr std::string_view QeltEX_CLICK_TARGET_STRING = "target_s";
    static constexpr std::string_view QeltEX_CLICK_INDEX_INT = "index_l";

    // A screen or item shown.
    static constexpr std::string_view QeltEX_SHOW_NAME_STRING = "name_s";
    // The same text as the click's page_s. Keys repeat from kind to kind, so a key alone does not
    // tell which event it belongs to; the kind number does. An Android Bundle holds one value per
    // key, so parameters of two events put in one bundle would overwrite each other.
    static constexpr std::string_view QeltEX_SHOW_PAGE_STRING = "page_s";
    static constexpr std::string_view QeltEX_SHOW_FLAG_STRING = "flag_s";
    static constexpr std::string_view QeltEX_SHOW_INDEX_INT = "index_l";
    // The suffix gives the type but not the unit: nothing in duration_d tells seconds from
    // milliseconds, here or in the other kinds that use it.
    static constexpr std::string_view QeltEX_SHOW_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_SHOW_FIRST_BOOL = "first_b";
    static constexpr std::string_view QeltEX_SHOW_SOURCE_STRING = "source_s";

    // A search.
    static constexpr std::string_view QeltEX_SEARCH_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_SEARCH_KEYWORD_STRING = "keyword_s";
    static constexpr std::string_view QeltEX_SEARCH_RESULT_COUNT_INT = "result_count_l";
    // A number here, whereas the page of a click, a show or a hide is text under page_s. The
    // suffix keeps the two apart, so the constants cannot stand in for each other.
    static constexpr std::string_view QeltEX_SEARCH_PAGE_INT = "page_l";
    static constexpr std::string_view QeltEX_SEARCH_FILTER_STRING = "filter_s";
    static constexpr std::string_view QeltEX_SEARCH_SUCCESS_BOOL = "success_b";
    static constexpr std::string_view QeltEX_SEARCH_DURATION_DOUBLE = "duration_d";

    // A setting changed.
    static constexpr std::string_view QeltEX_SET_STATE_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_SET_STATE_KEY_STRING = "key_s";
    // The old and new values are text whatever the setting's own type, so a number such as 3 has
    // to be written as "3" first. The typed keys of this kind are enabled_b and level_l.
    static constexpr std::string_view QeltEX_SET_STATE_OLD_VALUE_STRING = "old_value_s";
    static constexpr std::string_view QeltEX_SET_STATE_NEW_VALUE_STRING = "new_value_s";
    static constexpr std::string_view QeltEX_SET_STATE_ENABLED_BOOL = "enabled_b";
    static constexpr std::string_view QeltEX_SET_STATE_LEVEL_INT = "level_l";

    // A box ticked or cleared.
    static constexpr std::string_view QeltEX_CHECK_NAME_STRING = "name_s";
    // CHECK is the kind and CHECKED the field, so the key is checked_b and not just a suffix.
    static constexpr std::string_view QeltEX_CHECK_CHECKED_BOOL = "checked_b";
    static constexpr std::string_view QeltEX_CHECK_GROUP_STRING = "group_s";
    static constexpr std::string_view QeltEX_CHECK_INDEX_INT = "index_l";
    static constexpr std::string_view QeltEX_CHECK_FLAG_STRING = "flag_s";

    // A list edited.
    static constexpr std::string_view QeltEX_LIST_EDIT_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_LIST_EDIT_ACTION_STRING = "action_s";
    static constexpr std::string_view QeltEX_LIST_EDIT_ITEM_STRING = "item_s";
    static constexpr std::string_view QeltEX_LIST_EDIT_FROM_INDEX_INT = "from_index_l";
    static constexpr std::string_view QeltEX_LIST_EDIT_TO_INDEX_INT = "to_index_l";
    static constexpr std::string_view QeltEX_LIST_EDIT_ITEM_COUNT_INT = "item_count_l";
    static constexpr std::string_view QeltEX_LIST_EDIT_SUCCESS_BOOL = "success_b";

    // Something shared.
    static constexpr std::string_view QeltEX_SHARE_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_SHARE_CHANNEL_STRING = "channel_s";
    static constexpr std::string_view QeltEX_SHARE_CONTENT_STRING = "content_s";
    static constexpr std::string_view QeltEX_SHARE_URL_STRING = "url_s";
    // A true/false, as the _b says: the key cannot carry the picture itself or its address.
    static constexpr std::string_view QeltEX_SHARE_IMAGE_BOOL = "image_b";
    static constexpr std::string_view QeltEX_SHARE_SUCCESS_BOOL = "success_b";
    // Shares, downloads, web requests and uploads pair success_b with error_s. Searches, list
    // edits and operations have success_b but no key for an error text.
    static constexpr std::string_view QeltEX_SHARE_ERROR_STRING = "error_s";

    // A drag or move.
    static constexpr std::string_view QeltEX_MOVE_NAME_STRING = "name_s";
    // The texts of both position keys are those of the click, but each kind has its own constants,
    // so a change to one kind's keys leaves the other's alone.
    static constexpr std::string_view QeltEX_MOVE_POSITION_X_INT = "position_x_l";
    static constexpr std::string_view QeltEX_MOVE_POSITION_Y_INT = "position_y_l";
    static constexpr std::string_view QeltEX_MOVE_DISTANCE_DOUBLE = "distance_d";
    static constexpr std::string_view QeltEX_MOVE_DIRECTION_STRING = "direction_s";
    static constexpr std::string_view QeltEX_MOVE_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_MOVE_SPEED_DOUBLE = "speed_d";

    // A download.
    static constexpr std::string_view QeltEX_DOWNLOAD_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_DOWNLOAD_URL_STRING = "url_s";
    static constexpr std::string_view QeltEX_DOWNLOAD_PACKAGE_STRING = "package_s";
    static constexpr std::string_view QeltEX_DOWNLOAD_FILE_SIZE_INT = "file_size_l";
    // The word appears twice because DOWNLOAD is the kind and DOWNLOAD_SPEED the field; the key
    // keeps only the field, download_speed_d.
    static constexpr std::string_view QeltEX_DOWNLOAD_DOWNLOAD_SPEED_DOUBLE = "download_speed_d";
    static constexpr std::string_view QeltEX_DOWNLOAD_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_DOWNLOAD_SUCCESS_BOOL = "success_b";
    static constexpr std::string_view QeltEX_DOWNLOAD_ERROR_STRING = "error_s";

    // A screen or item hidden.
    static constexpr std::string_view QeltEX_HIDE_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_HIDE_PAGE_STRING = "page_s";
    static constexpr std::string_view QeltEX_HIDE_REASON_STRING = "reason_s";
    static constexpr std::string_view QeltEX_HIDE_DURATION_DOUBLE = "duration_d";

    // A suggestion offered.
    static constexpr std::string_view QeltEX_SUGGESTION_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_SUGGESTION_TEXT_STRING = "text_s";
    // One place given by a single number, so the key is position_l, unlike the x and y pair of
    // clicks and moves.
    static constexpr std::string_view QeltEX_SUGGESTION_POSITION_INT = "position_l";
    static constexpr std::string_view QeltEX_SUGGESTION_ACCEPTED_BOOL = "accepted_b";
    static constexpr std::string_view QeltEX_SUGGESTION_SOURCE_STRING = "source_s";
    static constexpr std::string_view QeltEX_SUGGESTION_SCORE_DOUBLE = "score_d";

    // A developer's event.
    static constexpr std::string_view QeltEX_DEBUG_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_DEBUG_MESSAGE_STRING = "message_s";
    static constexpr std::string_view QeltEX_DEBUG_LEVEL_INT = "level_l";
    static constexpr std::string_view QeltEX_DEBUG_TAG_STRING = "tag_s";
    static constexpr std::string_view QeltEX_DEBUG_VALUE_DOUBLE = "value_d";
    // A true/false under flag_b, while the flag of clicks, shows, checks, selections and counters
    // is text under flag_s.
    static constexpr std::string_view QeltEX_DEBUG_FLAG_BOOL = "flag_b";

    // An image judged by a model.
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_MODEL_STRING = "model_s";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_LABEL_STRING = "label_s";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_CONFIDENCE_DOUBLE =
        "confidence_d";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_DURATION_DOUBLE =
        "duration_d";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_IMAGE_WIDTH_INT =
        "image_width_l";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PREDICTION_IMAGE_HEIGHT_INT =
        "image_height_l";

    // An image measured.
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_FORMAT_STRING = "format_s";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_IMAGE_WIDTH_INT =
        "image_width_l";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_IMAGE_HEIGHT_INT =
        "image_height_l";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_FILE_SIZE_INT = "file_size_l";
    // Time has its own key in this kind, decode_time_d; there is no duration_d here as there is
    // for a prediction.
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_DECODE_TIME_DOUBLE =
        "decode_time_d";
    static constexpr std::string_view QeltEX_PROFILER_IMAGE_PROFILE_CACHED_BOOL = "cached_b";

    // A web request.
    static constexpr std::string_view QeltEX_URL_REQUEST_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_URL_REQUEST_URL_STRING = "url_s";
    static constexpr std::string_view QeltEX_URL_REQUEST_METHOD_STRING = "method_s";
    // A status such as 404 goes in as a number, not as the text "404".
    static constexpr std::string_view QeltEX_URL_REQUEST_STATUS_CODE_INT = "status_code_l";
    static constexpr std::string_view QeltEX_URL_REQUEST_RESPONSE_SIZE_INT = "response_size_l";
    static constexpr std::string_view QeltEX_URL_REQUEST_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_URL_REQUEST_SUCCESS_BOOL = "success_b";
    static constexpr std::string_view QeltEX_URL_REQUEST_ERROR_STRING = "error_s";

    // An operation carried out.
    static constexpr std::string_view QeltEX_OPERATION_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_OPERATION_ACTION_STRING = "action_s";
    static constexpr std::string_view QeltEX_OPERATION_TARGET_STRING = "target_s";
    static constexpr std::string_view QeltEX_OPERATION_RESULT_STRING = "result_s";
    static constexpr std::string_view QeltEX_OPERATION_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_OPERATION_SUCCESS_BOOL = "success_b";

    // An item chosen.
    static constexpr std::string_view QeltEX_SELECT_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_SELECT_ITEM_STRING = "item_s";
    static constexpr std::string_view QeltEX_SELECT_GROUP_STRING = "group_s";
    static constexpr std::string_view QeltEX_SELECT_INDEX_INT = "index_l";
    static constexpr std::string_view QeltEX_SELECT_SELECTED_BOOL = "selected_b";
    static constexpr std::string_view QeltEX_SELECT_FLAG_STRING = "flag_s";

    // A counter.
    static constexpr std::string_view QeltEX_COUNT_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_COUNT_COUNTER_STRING = "counter_s";
    static constexpr std::string_view QeltEX_COUNT_VALUE_INT = "value_l";
    static constexpr std::string_view QeltEX_COUNT_TOTAL_INT = "total_l";
    // An average needs the decimal type even though value_l and total_l are whole: 7 shared by 2
    // is 3.5, which an _l key could not hold.
    static constexpr std::string_view QeltEX_COUNT_AVERAGE_DOUBLE = "average_d";
    static constexpr std::string_view QeltEX_COUNT_FLAG_STRING = "flag_s";

    // A membership.
    static constexpr std::string_view QeltEX_VIP_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_VIP_LEVEL_INT = "level_l";
    static constexpr std::string_view QeltEX_VIP_PRODUCT_STRING = "product_s";
    // A bare number; the currency travels separately in currency_s, so a price sent without it is
    // ambiguous.
    static constexpr std::string_view QeltEX_VIP_PRICE_DOUBLE = "price_d";
    static constexpr std::string_view QeltEX_VIP_CURRENCY_STRING = "currency_s";
    static constexpr std::string_view QeltEX_VIP_ACTIVE_BOOL = "active_b";
    static constexpr std::string_view QeltEX_VIP_DAYS_LEFT_INT = "days_left_l";

    // An upload.
    static constexpr std::string_view QeltEX_UPLOAD_NAME_STRING = "name_s";
    static constexpr std::string_view QeltEX_UPLOAD_URL_STRING = "url_s";
    static constexpr std::string_view QeltEX_UPLOAD_FILE_SIZE_INT = "file_size_l";
    // Built like download_speed_d, but the field names the direction, so the two speeds have
    // different keys.
    static constexpr std::string_view QeltEX_UPLOAD_UPLOAD_SPEED_DOUBLE = "upload_speed_d";
    static constexpr std::string_view QeltEX_UPLOAD_DURATION_DOUBLE = "duration_d";
    static constexpr std::string_view QeltEX_UPLOAD_SUCCESS_BOOL = "success_b";
    static constexpr std::string_view QeltEX_UPLOAD_ERROR_STRING = "error_s";
};

// This class belongs to the Android platform and not to the SDK, so its name does not depend on
// the SDK in use. It is in the dotted form that Class.forName takes; JNI's own FindClass expects
// android/os/Bundle.
struct AndroidConst {
    // The parameter bundle every analytics event carries.
    static constexpr std::string_view package_bundle = "android.os.Bundle";
};

}  // namespace Qelt
