/*
 * Presses the game's link and share buttons and checks what leaves the game and what it pays. A
 * press goes through the button's own handler, the scripted platform records the address or the
 * clipboard text, and the expected addresses are read from the same settings the game uses. The
 * bonus link works in two halves: the press opens the page and raises pause_flag, and the points
 * arrive when the game is paused and focused again. The tests therefore call press() first, then
 * come_back(), and only then read the points.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/test_world.h"
#include "services/links.h"
#include "shell/scenes.h"

namespace tr::test {
namespace {

struct LinkWorld : TestWorld {
    UImanager* u = nullptr;
    LinkWorld() {
        // Loads the real settings file before the game starts, so the addresses and the list of
        // allowed hosts are those the game has.
        settings.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", "");
        u = &start_game();
    }
    const std::vector<std::string>& opened() { return services.platform->scripted.links.opened; }
    // The player comes back to the game from the page the link opened.
    void come_back() {
        // The order matters: the bonus belongs to a return, so the pause has to come before the
        // focus, and one frame then lets the result settle.
        engine.app_pause();
        engine.app_focus();
        frames(1);
    }
    // Handlers may ask the world which button was pressed, so it is set around the call and
    // cleared after it. The ASSERT leaves this helper alone and not the calling test.
    void press(std::string_view name) {
        auto* b = dynamic_cast<Button*>(world.find(name));
        ASSERT_NE(b, nullptr) << name;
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
    // -1 means that no link waits for its reward. The reset keeps a later return from paying for
    // the same visit again.
    EXPECT_EQ(ui.check_idx, -1);
    t.press("btn_facebook");
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam + 50) << "only the first visit pays";
    EXPECT_TRUE(t.analytics.logged("btn_facebook"));
}

TEST(Links, LeavingForAnythingElsePaysNothingAndARefusedLinkSendsNobodyOut) {
    LinkWorld t;
    UImanager& ui = *t.u;
    const int sam = ui.iSamPoint;
    // pause_flag alone must not pay. Without a link that is waited for, the return leaves
    // iSamPoint as it was.
    ui.pause_flag = true;  // a purchase or an advertisement left the game, no link
    t.come_back();
    EXPECT_EQ(ui.iSamPoint, sam);
    t.press("btn_link_cafe");
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.community_page"));
    EXPECT_FALSE(ui.pause_flag) << "the community page pays nothing and is not waited for";

    // Replaces one address with one that is not https, keeping the other settings. The refused
    // press must also leave pause_flag down, or the next pause would be taken for a visit.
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
    EXPECT_NE(copied.find("\n\n" + t.settings.get_string("share_link")), std::string::npos);
    EXPECT_TRUE(t.analytics.logged("btn_share"));
    t.frames(1);
    EXPECT_TRUE(ui.pause_flag) << "set at the end of the frame, as the share chooser takes the screen";
    // Three bytes are compared because a Hangul syllable takes three bytes in UTF-8; a shorter cut
    // would split the character.
    EXPECT_EQ(links::share_text(1, "L").substr(0, 3), "동") << "Korean players share the Korean text";
}

// One random number from 0 to 3 picks the picture and ends the analytics name, so the count can be
// kept per picture, while the link is the same for all four. The test accepts whichever number was
// drawn and derives the expected names from it.
TEST(Links, TheCrossPromotionSceneShowsOneOfFourPicturesAndLinksTheGame) {
    LinkWorld t;
    register_scenes(t.engine);
    ASSERT_TRUE(t.engine.load_scene("Inhouse_Scene"));
    t.frames(2);
    Inhouse_Scene* s = t.world.find("Inhouse_Scene")->get<Inhouse_Scene>();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->rand_, 0);
    EXPECT_LE(s->rand_, 3);
    EXPECT_EQ(s->Inhose_Image->sprite(), "inh_" + std::to_string(s->rand_));
    t.press("btn_Inhouse");
    EXPECT_EQ(t.opened().back(), t.settings.get_string("links.inhouse.glowen"));
    EXPECT_TRUE(t.analytics.logged("btn_back_lobby_inhouse_glowen" + std::to_string(s->rand_)));
}

}  // namespace
}  // namespace tr::test
