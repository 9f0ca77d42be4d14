/*
 * Drives the coupon panel from the button that opens it to the result it lists, on a started game
 * with a known set of codes. The tests type a code, confirm it, then compare the balances, the
 * used marks and the result text with what they were before. Codes and marks are tied by position,
 * so a gift and its mark can be checked together. The last test leaves the panel out and looks at
 * the code list in the settings.
 */
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/ui_manager.h"
#include "events/coupons.h"

namespace tr::test {
namespace {

struct CouponWorld : TestWorld {
    UImanager* u = nullptr;
    CouponWorld() {
        u = &start_game();
        // The position of a code is the position of its mark in coupon_switch: TIMBERRUSH is at
        // index 7, so using it turns the eighth '0' into '1'. Reordering this list breaks the
        // switch strings expected below.
        u->coupon = {"나무꾼만만세", "B1", "C2", "D3", "E4", "F5", "G6", "TIMBERRUSH", "H8", "I9", "J10", "K11", "NEWRUSH470"};
        u->coupon_switch = std::string(13, '0');
    }
    // Writes the text straight into the field, so no focus, finger or keyboard event is involved;
    // the Korean test covers that path.
    void type_and_ok(std::string_view code) {
        u->btn_coupon();
        InputField* f = u->coupon_input.resolve();
        f->text = std::string(code);
        f->touch();
        u->btn_Coupon_OK();
    }
    std::string result() { return u->coupon_list->text(); }
    bool result_shown() { return u->coupon_info_panel->active(); }
};

TEST(Coupons, TypedCodesMatchInUpperCaseAndGiveTheirGiftOnce) {
    CouponWorld t;
    UImanager& ui = *t.u;
    ui.iSamPoint = 0;
    t.type_and_ok("  timberRush ");
    EXPECT_EQ(ui.iSamPoint, 50);
    EXPECT_EQ(ui.coupon_switch, "0000000100000");
    EXPECT_EQ(t.result(), "G_Store_Kategorie_1 + 50");
    EXPECT_TRUE(t.result_shown());
    EXPECT_FALSE(ui.CouponPanel->active());
    EXPECT_EQ(t.analytics.count("coupon_use_fb"), 1);
    // On disk with its mark before the result shows.
    EXPECT_EQ(t.secure.get_string("coupon_switch"), "0000000100000");
    ui.coupon_info_exit();
    EXPECT_FALSE(t.result_shown());

    // The same code again: nothing more, "already used".
    t.type_and_ok("TIMBERRUSH");
    EXPECT_EQ(ui.iSamPoint, 50);
    EXPECT_EQ(t.result(), "G_Coupon_Result_x");
    ui.coupon_info_exit();

    // Code 6 then the big code: both given, both marked.
    t.type_and_ok("g6");
    ui.coupon_info_exit();
    // Read after the previous result is closed, so the difference counts only what the big code
    // writes.
    const int commits = t.secure.commits();
    t.type_and_ok("NEWRUSH470");
    EXPECT_EQ(t.secure.commits(), commits + 1) << "the gift's four parts and the code's mark in one commit";
    // 50 from TIMBERRUSH, 100 from G6 and 500 from NEWRUSH470; the refused repeat adds nothing.
    EXPECT_EQ(ui.iSamPoint, 50 + 100 + 500);
    EXPECT_EQ(ui.iBBong, 10);
    EXPECT_EQ(ui.iAuto, 10);
    EXPECT_EQ(ui.iHelper, 10);
    EXPECT_EQ(ui.coupon_switch, "0000001100001");
    EXPECT_EQ(t.result(), "G_Store_Kategorie_1 + 500\nG_Bbong_Label + 10\nG_Auto_Label + 10\nG_Helper_Label + 10");
}

TEST(Coupons, UnknownOrEmptyCodesChangeNothing) {
    // One character short and one too many show that a code must match whole, not by its start.
    // Each code gets a new world, so no earlier attempt can affect it.
    for (std::string_view code : {"", "   ", "TIMBERRUS", "TIMBERRUSHX", "b1 c2"}) {
        CouponWorld t;
        UImanager& ui = *t.u;
        const int32_t sam = ui.iSamPoint;
        t.type_and_ok(code);
        EXPECT_EQ(ui.iSamPoint, sam) << code;
        EXPECT_EQ(ui.coupon_switch, std::string(13, '0')) << code;
        EXPECT_EQ(t.result(), "G_Coupon_Result_0") << code;
    }
}

TEST(Coupons, AKoreanCodeTypedThroughTheFieldMatches) {
    CouponWorld t;
    UImanager& ui = *t.u;
    const int32_t sam = ui.iSamPoint;
    ui.btn_coupon();
    t.frames(10);  // the panel's opening tween
    InputField* f = ui.coupon_input.resolve();
    const Vec2 at = f->world_position();
    // Press and release fall in separate frames, and the field must have focus before any text is
    // sent.
    t.world.input().finger_down(1, at.x, at.y);
    t.frames(1);
    t.world.input().finger_up(1, at.x, at.y);
    t.frames(1);
    ASSERT_TRUE(f->focused);
    t.world.input().text_editing("나무", 2);  // the IME's preedit shows, nothing committed yet
    t.frames(1);
    EXPECT_EQ(f->composition, "나무");
    EXPECT_EQ(f->text, "");
    t.world.input().text_input("나무꾼만만세");
    t.world.input().text_editing("", 0);
    t.world.input().edit_submit();  // Enter in the field: the OK button's check
    t.frames(1);
    EXPECT_EQ(ui.iSamPoint, sam + 50);
    EXPECT_EQ(ui.coupon_switch[0], '1');
}

TEST(Coupons, TheBuildsSettingsHoldThirteenCodes) {
    TestServices s({.game_data = true});
    const auto codes = s.settings.get_string_list("coupon_codes");
    // The same length as the switch string the fixture sets, one mark for each code.
    ASSERT_EQ(codes.size(), 13u);
    for (const std::string& c : codes) EXPECT_EQ(coupons::normalized(c), c) << "a code typed as written matches";
}

}  // namespace
}  // namespace tr::test
