// AttendanceSheetItemList: see the header.
#include "game/ui/AttendanceSheetItemList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/java/JavaException.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AllModelList.h"
#include "game/ui/AttendanceSheetItem.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/UiCalls.h"

namespace {

void CloseCalendar() {
    if (DailySignPanel* panel = DailySignPanel::Instance()) panel->Hide();
}

// The owned balls of the mystery group, or nothing without the collection.
int MysteryBallsOwned() {
    const AllModelList* all = AllModelList::Instance();
    // Group 1 needs a list of at least two groups. The answer is -1 rather than 0, because 0 would
    // mean that no ball is owned yet and let the hand-out go on.
    if (!all ||
        static_cast<int>(all->allModelList.size()) <= AttendanceSheetItemList::kMysteryGroup)
        return -1;
    return all->allModelList[AttendanceSheetItemList::kMysteryGroup]->GetModelNum();
}

bool GemsVideoLoaded() {
    try {
        return QeltADHelper::Instance()->IsRewardCached(Qelt::QeltConst::reward_collection_unit_id);
    } catch (const engine::java::JavaException& e) {
        // A failed Java call counts as no video, so Init goes on to credit the gems directly.
        engine::Log::Warning(std::string("sign-in calendar: ") + e.what());
        return false;
    }
}

}  // namespace

void AttendanceSheetItemList::Awake() {
    attendanceSheetList.clear();
    for (int i = 0; i < kDays; ++i) {
        const std::string name = "Item (" + std::to_string(i) + ")";
        engine::Transform* child = transform()->Find(name);
        AttendanceSheetItem* item =
            child ? child->gameObject()->GetComponent<AttendanceSheetItem>() : nullptr;
        if (!item) {
            engine::Log::Warning("sign-in calendar: no day cell \"" + name + "\"");
            // A missing cell leaves a gap in the ids but not in the list: without "Item (2)",
            // index 2 holds the cell with ID 3. Look cells up by ID(), as Init does, not by index.
            continue;
        }
        item->SetID(i);
        attendanceSheetList.push_back(item);
    }
}

void AttendanceSheetItemList::Init() {
    PlayerInfo* info = PlayerInfo::Instance();
    AllModelList* all = AllModelList::Instance();
    if (!info) return;
    // The owned count read below is filled by the collection's Init, so that must run first if the
    // Start state has not triggered it yet.
    if (all && !all->IsInit()) {
        all->isInit = true;
        all->Init(false);
    }
    const int owned = MysteryBallsOwned();
    if (owned < 0) {
        engine::Log::Warning("sign-in calendar: the collection has no mystery balls; closed");
        CloseCalendar();
        return;
    }
    // This check comes before both ball hand-outs, so GiveMysteryBall can expect at least one
    // unowned ball.
    if (owned >= kMysteryBalls) {
        CloseCalendar();
        return;
    }
    if (info->GetWeakID() > 0) {
        if (engine::Random::RangeInclusive(0, 99) <= kLaterWeeksBallRoll) GiveMysteryBall();
        CloseCalendar();
        return;
    }
    AttendanceSheetItem* today = nullptr;
    for (AttendanceSheetItem* item : attendanceSheetList) {
        // With a gift id of 2, cells 0, 1 and 2 are marked and the loop ends at 2, which becomes
        // today. If today's cell is missing, the method returns below without signing.
        if (item->ID() <= info->GetGiftID()) item->SetSelectImage(true);
        if (item->ID() == info->GetGiftID()) {
            today = item;
            break;
        }
    }
    if (!today) return;
    today->PlaySelectImageAnim();
    if (today->isGetSphere) {
        GiveMysteryBall();
        return;
    }
    if (GemsVideoLoaded()) {
        UiCalls::Event("0092 DailySign Video has been loaded");
        if (RewardPanel* card = RewardPanel::Instance()) {
            // The card gets the day counted from 1, so ID 0 shows as "1". Returning here keeps the
            // direct Sign below from crediting the same day again; without a card the code falls
            // through to it.
            card->ShowBg1(std::to_string(today->ID() + 1), today->coin);
            return;
        }
    } else {
        UiCalls::Event("0093 DailySign Video is loading….");
    }
    // A gem day passes no ball, hence false and -1; GiveMysteryBall passes 0 gems, true and the
    // ball's sub id.
    info->Sign(today->coin, false, -1);
    if (CommonPanel* bar = CommonPanel::Instance()) bar->PlayDiamondEffect();
}

void AttendanceSheetItemList::GiveMysteryBall() {
    PlayerInfo* info = PlayerInfo::Instance();
    // Drawn until an unowned one comes up (one always does: not all four are owned). Should
    // the profile and the collection ever disagree about that, the draw gives up after many
    // tries rather than spin, and the first unowned ball by number is taken, if any.
    constexpr int kMostDraws = 256;
    int subId = -1;
    // Repeating the draw keeps the chance equal among the unowned balls. Even with one left, each
    // draw misses with 3 in 4, so 256 misses in a row are practically impossible.
    for (int draw = 0; draw < kMostDraws && subId < 0; ++draw) {
        const int candidate = engine::Random::RangeInclusive(0, kMysteryBalls - 1);
        if (info->GetModel(kMysteryGroup, candidate).isGet != 1) subId = candidate;
    }
    // Runs only if every draw failed, since subId is otherwise already 0 or more.
    for (int i = 0; i < kMysteryBalls && subId < 0; ++i)
        if (info->GetModel(kMysteryGroup, i).isGet != 1) subId = i;
    if (subId < 0) {
        engine::Log::Warning("sign-in calendar: every mystery ball is owned; none given");
        return;
    }
    info->Sign(0, true, subId);
}
