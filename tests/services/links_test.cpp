/*
 * Presses the buttons that lead out of the game and checks where they go, on a scripted platform
 * that records the addresses it is asked to open. A press opens a page and, for pages that pay,
 * raises the pause flag. The bonus is credited when the player returns, so a test has to pause,
 * focus and run a frame before it reads the balance. Expected addresses come from the same
 * settings the game reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/test_world.h"
#include "services/links.h"
#include "ui/cs_warning.h"
#include "shell/scenes.h"

namespace tr::test {
namespace {

// The settings are loaded before the game starts, so the scene runs with the addresses of the data
// directory.
struct LinkWorld : TestWorld {
    UImanager* u = nullptr;
    LinkWorld() {
        settings.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", "");
        u = &start_game();
    }
    // Returns a live reference into the script: back() is the latest page, and an unchanged size()
    // proves that a press opened nothing.
    const std::vector<std::string>& opened() { return services.platform->scripted.links.opened; }
    // The player comes back to the game from the page the link opened.
    void come_back() {
        // Leaving has to come before returning, and the frame gives the game a step in which to
        // handle the return.
        engine.app_pause();
        engine.app_focus();
        frames(1);
    }
    void press(std::string_view name) {
        auto* b = dynamic_cast<Button*>(world.find(name));
        // A fatal assertion ends just this helper, not the test that called it, so a missing
        // button is followed by failures further down in that test.
        ASSERT_NE(b, nullptr) << name;
        // The handler runs with its button set as the current one, which is cleared afterwards so
        // that later calls do not take it for a fresh press.
        world.set_current_button(b);
        b->on_click();
        world.set_current_button(nullptr);
    }
};

TEST(Links, TheSocialPagePaysItsBonusOnceEver) {
    LinkWorld t;
    UImanager& ui = *t.u;
    const int sam = ui.iSamPoint;
    t.press("btn_facebook");
    ASSERT_EQ(t.opened().size(), 1u);
    EXPECT_EQ(t.opened()[0], t.settings.get_string("links.social_page"));
    EXPECT_TRUE(ui.pause_flag);
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 50);
    EXPECT_TRUE(ui.face_book_flag);
    EXPECT_EQ(ui.check_idx, -1);
    // face_book_flag is already up from the first visit, so the balance stays at sam + 50 and does
    // not reach sam + 100.
    t.press("btn_facebook");
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 50) << "only the first visit pays";
    EXPECT_TRUE(t.analytics.logged("btn_facebook"));
}

TEST(Links, LeavingForAnythingElsePaysNothingAndARefusedLinkSendsNobodyOut) {
    LinkWorld t;
    UImanager& ui = *t.u;
    const int sam = ui.iSamPoint;
    ui.pause_flag = true;  // a purchase or an advertisement left the game, no link
    t.come_back();
    // The raised flag is not enough to earn anything: no paying page was opened before this
    // return.
    EXPECT_EQ(ui.iSamPoint, sam);
    t.press("btn_link_cafe");
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.community_page"));
    EXPECT_FALSE(ui.pause_flag) << "the community page pays nothing and is not waited for";

    // Swaps one address for a plain http one while the game runs. The refused press must add
    // nothing to the list and must not leave the game waiting for a return.
    t.settings.merge_text(R"({"links": {"developer_page": "http://elsewhere.example/games"}})", "test");
    const size_t before = t.opened().size();
    t.press("Btn_More_Game");
    EXPECT_EQ(t.opened().size(), before) << "only https addresses on the allowed hosts open";
    EXPECT_FALSE(ui.pause_flag);
}

TEST(Links, SharingPutsTheTextAndLinkOnTheClipboardAndSaysSo) {
    LinkWorld t;
    UImanager& ui = *t.u;
    t.press("btn_Share");
    const std::string copied = t.services.platform->scripted.clipboard.text();
    EXPECT_NE(copied.find("Timberline Rush"), std::string::npos);
    // The search begins with two newlines, so it passes only if a blank line separates the text
    // from the link.
    EXPECT_NE(copied.find("\n\n" + t.settings.get_string("share_link")), std::string::npos);
    EXPECT_TRUE(t.analytics.logged("btn_share"));
    t.frames(1);
    EXPECT_TRUE(ui.pause_flag) << "set at the end of the frame, as the share chooser takes the screen";
    // Three bytes are one Hangul syllable in UTF-8, so this compares exactly the first character.
    EXPECT_EQ(links::share_text(1, "L").substr(0, 3), "동") << "Korean players share the Korean text";
}

TEST(Links, TheCrossPromotionSceneShowsOneOfFourPicturesAndLinksTheGame) {
    LinkWorld t;
    register_scenes(t.engine);
    ASSERT_TRUE(t.engine.load_scene("Inhouse_Scene"));
    t.frames(2);
    Inhouse_Scene* s = t.world.find("Inhouse_Scene")->get<Inhouse_Scene>();
    ASSERT_NE(s, nullptr);
    // The picture is drawn at random, so the test checks the range and builds the expected names
    // from the number drawn: 2 means sprite inh_2 and an event ending in glowen2.
    EXPECT_GE(s->rand_, 0);
    EXPECT_LE(s->rand_, 3);
    EXPECT_EQ(s->Inhose_Image->sprite(), "inh_" + std::to_string(s->rand_));
    t.press("btn_Inhouse");
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.inhouse.glowen"));
    EXPECT_TRUE(t.analytics.logged("btn_back_lobby_inhouse_glowen" + std::to_string(s->rand_)));
}

// The makers' games: the first group's buttons share one bonus a day, the second
// group's button has a day of its own; each opens its game's page with its event.
TEST(Links, EachGroupOfTheMakersGamesPaysOnceADay) {
    LinkWorld t;
    UImanager& ui = *t.u;
    // Sets the clock to local noon of a day in December 2026. The local time is turned into
    // seconds and the zone offset taken off: nine hours ahead, 12:00 becomes 03:00 UTC. Noon keeps
    // the date well away from midnight.
    auto day = [&](int d) {
        const int64_t s = to_seconds(LocalDateTime{2026, 12, d, 12, 0, 0}) - t.clock.utc_offset();
        t.platform.scripted.time.set(UtcTime{std::chrono::milliseconds(s * 1000)});
    };
    const struct {
        const char* button;
        const char* page;
        const char* event;
    } group1[] = {
        {"onClick_inhouse0", "shadowpin", "btn_shop_inhouse_download0"},
        {"onClick_inhouse1", "shadowpin", "btn_shop_inhouse_download"},
        {"onClick_inhouse1_____________________", "brickjaw", "btn_shop_inhouse_brickjaw"},
        {"onClick_inhouse1________________", "shadowpin", "btn_shop_inhouse_shadowpin"},
        {"onClick_inhouse1______", "copperleaf", "btn_shop_inhouse_copperleaf"},
    };
    day(24);
    int sam = ui.iSamPoint;
    // The first row earns the 50, and the other four return to an unchanged balance, so the check
    // is the same for each row.
    for (const auto& c : group1) {
        SCOPED_TRACE(c.button);
        t.press(c.button);
        EXPECT_EQ(t.opened().back(), t.settings.get_string(std::string("links.inhouse.") + c.page));
        EXPECT_TRUE(t.analytics.logged(c.event));
        t.come_back();
        EXPECT_EQ(ui.iSamPoint, sam + 50) << "one bonus for the whole group";
    }
    t.press("onClick_inhouse2");
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.inhouse.stackbloom"));
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 100) << "the second group pays on its own";
    t.press("onClick_inhouse2");
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 100);
    // The total of 150 is 50 for each group on the 24th and 50 for the first group on the 25th.
    day(25);
    t.press("onClick_inhouse1______");
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 150) << "a new day pays again";
}

TEST(Links, TheReviewRequestClosesAndOpensTheGamesStorePage) {
    LinkWorld t;
    UImanager& ui = *t.u;
    ui.Set_Review();
    // Without this the closed panel after the press would prove nothing.
    ASSERT_TRUE(ui.goPnReview->active());
    t.press("Btn_Review");
    EXPECT_FALSE(ui.goPnReview->active());
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.store_page"));
    EXPECT_TRUE(ui.pause_flag);
    EXPECT_TRUE(t.analytics.logged("Btn_Review_Panel_Ax_Level_10"));
}

TEST(Links, WithoutABrowserLauncherTheToastSaysSoAndNobodyLeaves) {
    LinkWorld t;
    UImanager& ui = *t.u;
    t.services.platform->scripted.links.no_launcher = true;
    Cs_Warning* toast = t.add_toast();
    ASSERT_NE(toast, nullptr);
    t.press("btn_facebook");
    EXPECT_EQ(toast->lbMessage->text(), t.loc.get("G_Link_No_Browser"));
    EXPECT_FALSE(ui.pause_flag);
    t.come_back();
    // A press that failed must not leave a page marked as visited, or this unrelated trip would
    // collect its bonus.
    ui.pause_flag = true;  // a video later sends the player out and back
    t.come_back();
    EXPECT_FALSE(ui.face_book_flag) << "no page was seen: no bonus";
}

}  // namespace
}  // namespace tr::test
