// The boot scene and the lobby: the language, title look, sound switches, update
// notice, panel stack with the back key and the pause rule, and the way into the game.
#include <gtest/gtest.h>

#include "core/cs_panel.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/util/localization.h"
#include "shell/lobby_manager.h"
#include "tests/shell/lobby_world.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

using test::LobbyWorld;

// The table pairs a language code and a worn costume, -1 for none, with the expected pictures.
// Costume 1 overrides the language: code 3 gets title_bg_cn and lobby_title_cs instead of the
// Japanese look. Costumes 0 and 4 leave the language's look alone. Costume 7 with code 5 yields no
// background at all, which means keep the present one, and the general logo.
TEST(LobbyRules, BackgroundLogoAndBootPictureByLanguageAndCostume) {
    struct Case {
        int code, costume;
        const char *bg, *logo;
    };
    const Case cases[] = {
        {1, -1, "LobbyBG", "Logo_KoreanVersion"},   {2, -1, "title_bg_en", "Logo_elseVersion"},
        {3, -1, "title_bg_jn", "Logo_elseVersion"}, {4, -1, "title_bg_cn", "lobby_title_cs"},
        {5, -1, "title_bg_cn", "lobby_title_ct"},   {12, -1, "title_bg_vt", "Logo_elseVersion"},
        {9, -1, "title_bg_en", "Logo_elseVersion"}, {3, 1, "title_bg_cn", "lobby_title_cs"},
        {1, 0, "LobbyBG", "Logo_KoreanVersion"},    {2, 4, "title_bg_en", "Logo_elseVersion"},
        {5, 7, nullptr, "Logo_elseVersion"},
    };
    for (const Case& c : cases) {
        // The result may be null, and a std::string must not be built from a null pointer, so both
        // sides turn null into the word "unchanged" before they are compared.
        const char* bg = lobby::background_for(c.code, c.costume);
        EXPECT_EQ(bg ? std::string(bg) : std::string("unchanged"), c.bg ? std::string(c.bg) : std::string("unchanged"))
            << c.code << "/" << c.costume;
        EXPECT_STREQ(lobby::logo_for(c.code, c.costume), c.logo) << c.code << "/" << c.costume;
    }
    // The second argument says whether the desktop is Korean and counts only while no language is
    // chosen, code 0. A stored choice wins: code 3 on a Korean desktop still gets the English
    // picture, and code 1 gets the Korean one on any desktop.
    EXPECT_STREQ(lobby::boot_picture(1, false), "inh_int_ko");
    EXPECT_STREQ(lobby::boot_picture(3, true), "inh_int_en");
    EXPECT_STREQ(lobby::boot_picture(0, true), "inh_int_ko");
    EXPECT_STREQ(lobby::boot_picture(0, false), "inh_int_en");
    EXPECT_EQ(lobby::code_for_locale("ja_JP.UTF-8"), 3);
    EXPECT_EQ(lobby::code_for_locale("it_IT.UTF-8"), 2);  // not one of the twelve: English
    // The toggle's name has a space after the underscore and is matched exactly. Without the space
    // the lookup gives 0, which is no language.
    EXPECT_EQ(lobby::code_of_toggle("btn_ Japanese"), 3);
    EXPECT_EQ(lobby::code_of_toggle("btn_Japanese"), 0);
}

TEST(Boot, ShowsThePictureThenMovesToTheLobby) {
    LobbyWorld t("ko_KR.UTF-8");
    t.load("BootScene");
    EXPECT_EQ(t.sprite_of("inhsprite"), "inh_int_ko");  // no choice yet, a Korean desktop
    // Long enough for the picture's time to run out, with no input from the player.
    t.frames(70);
    EXPECT_EQ(t.world().scene_name(), "LobbyScene");
}

TEST(Boot, TheBackKeySkipsToTheLobbyAndATapOpensThePromotedPage) {
    LobbyWorld t;
    // The stored choice picks the Korean picture here, where the test above got it from the
    // desktop's locale.
    t.services.secure.set_int("Lan_Code", 1);
    t.load("BootScene");
    EXPECT_EQ(t.sprite_of("inhsprite"), "inh_int_ko");
    t.click("inhsprite");
    EXPECT_EQ(t.services.platform->scripted.links.opened.size(), 1u);
    t.back();
    // One frame is enough after the back key, against the wait of the test above, which shows that
    // the key cut the picture short.
    t.frames(1);
    EXPECT_EQ(t.world().scene_name(), "LobbyScene");
}

TEST(Lobby, FirstStartOnAJapaneseDesktop) {
    LobbyWorld t("ja_JP.UTF-8");
    t.load("LobbyScene");
    // Nothing was stored beforehand, so the 3 comes from the desktop's locale, and the lobby saves
    // it as the player's language on this first load.
    EXPECT_EQ(t.services.secure.get_int("Lan_Code"), 3);
    EXPECT_EQ(t.services.loc.language(), 3);
    EXPECT_EQ(t.sprite_of("bg"), "title_bg_jn");
    EXPECT_EQ(t.sprite_of("Logo_Image"), "Logo_elseVersion");
    // Green marks the chosen language's toggle and grey one that is not chosen.
    EXPECT_EQ(t.sprite_of("btn_ Japanese"), "ui/button_green@250x70");
    EXPECT_EQ(t.sprite_of("btn_English"), "ui/button_grey@250x70");
}

TEST(Lobby, AWornCostumeChoosesTheTitleLook) {
    LobbyWorld t;
    // Code 9 without a costume gives title_bg_en and Logo_elseVersion, as the rules table shows,
    // so both pictures checked below can only come from the costume.
    t.services.secure.set_int("Lan_Code", 9);
    t.services.secure.set_int("custom_wearing", 1);
    t.load("LobbyScene");
    EXPECT_EQ(t.sprite_of("bg"), "title_bg_cn");
    EXPECT_EQ(t.sprite_of("Logo_Image"), "lobby_title_cs");
}

TEST(Lobby, PickingALanguageReTextsTheOpenPanelsAtOnce) {
    LobbyWorld t;
    t.load("LobbyScene");
    ASSERT_EQ(t.services.loc.language(), 2);
    t.click("btn_Language");
    EXPECT_EQ(t.text_of("Panel_Language/TitleRibbon/Title"), "Language");
    t.click("btn_ Japanese");
    EXPECT_EQ(t.services.loc.language(), 2);  // chosen, not applied until the confirmation
    t.click("btn_Language_Ok");
    EXPECT_EQ(t.services.loc.language(), 3);
    EXPECT_EQ(t.services.secure.get_int("Lan_Code"), 3);
    // The expected text is fetched for language 3 by number, so the check does not depend on the
    // language now in force.
    EXPECT_EQ(t.text_of("btn_Start/Label"), t.services.loc.get_in("UI_Play", 3));
    EXPECT_EQ(t.sprite_of("bg"), "title_bg_jn");
    // An open panel follows a language change in the frame after it.
    t.click("btn_Option");
    // The language is changed on the service itself, past the language panel and its confirmation,
    // so the open panel has to notice the change by its own means.
    t.services.loc.set_language(9);
    t.frames(1);
    EXPECT_EQ(t.text_of("Panel_Option/TitleRibbon/Title"), t.services.loc.get_in("UI_Settings", 9));
    EXPECT_EQ(t.text_of("btn_Login/Label"), t.services.loc.get_in("L_Option_Btn_Login", 9));
}

TEST(Lobby, SoundSwitchesMuteAtOnceAndAreStored) {
    LobbyWorld t;
    t.load("LobbyScene");
    ASSERT_TRUE(t.services.audio.music);
    t.click("btn_Option");
    t.click("btn_BGSound_Off");
    EXPECT_FALSE(t.services.audio.music);
    // The stored value is the reverse of the switch: 1 means off and 0 means on. Reading it as an
    // "on" flag would turn the sound round at the next start.
    EXPECT_EQ(t.services.secure.get_int("Load_BG_State"), 1);
    t.click("btn_EffectSound_Off");
    EXPECT_FALSE(SoundManager::Instance->Effect_State);
    EXPECT_EQ(t.services.secure.get_int("Load_Effect_State"), 1);
    EXPECT_EQ(t.sprite_of("btn_BGSound_Off"), "ui/button_green@150x64");
    // The switches hold in the chopping screen: the sound player is the same one.
    t.load("GameScene", 3);
    EXPECT_FALSE(t.services.audio.music);
    EXPECT_FALSE(SoundManager::Instance->BG_State);
    t.load("LobbyScene");
    t.click("btn_Option");
    // Turning the music back on after the round trip checks the other direction, with 0 stored
    // again.
    t.click("btn_BGSound_On");
    EXPECT_TRUE(t.services.audio.music);
    EXPECT_EQ(t.services.secure.get_int("Load_BG_State"), 0);
}

// Each block builds a world of its own, so the notice stored by the Korean player in the first
// cannot be what keeps the panel shut in the second.
TEST(Lobby, UpdateNoticeOnceAVersionForKoreanPlayers) {
    {
        LobbyWorld t;
        t.services.secure.set_int("Lan_Code", 1);
        t.load("LobbyScene");
        EXPECT_TRUE(t.shown("Update_Notice_Panel"));
        // The version is stored as soon as the notice is shown, not when it is closed. The second
        // load finds the same version there and stays quiet.
        EXPECT_EQ(t.services.secure.get_string("active_notice"), "4.70.00");
        EXPECT_NE(t.text_of("Notice_title_label").find("- Ver 4.70.00 "), std::string::npos);
        t.click("btn_close");
        EXPECT_FALSE(t.shown("Update_Notice_Panel"));
        t.load("LobbyScene");
        EXPECT_FALSE(t.shown("Update_Notice_Panel"));  // the same version again: nothing
    }
    {
        LobbyWorld t;
        t.services.secure.set_int("Lan_Code", 2);
        t.load("LobbyScene");
        EXPECT_FALSE(t.shown("Update_Notice_Panel"));
    }
}

TEST(Lobby, DeletesTheBoostCarryOverKeys) {
    LobbyWorld t;
    // The value 12 makes sure there is something to delete, and has() below tells a deleted key
    // from one merely set to zero. iBBong is the control: a lobby that cleared too much would lose
    // its 4.
    for (const char* k : lobby::kRemnantKeys) t.services.secure.set_float(k, 12);
    t.services.secure.set_int("iBBong", 4);
    t.load("LobbyScene");
    for (const char* k : lobby::kRemnantKeys) EXPECT_FALSE(t.services.secure.has(k)) << k;
    EXPECT_EQ(t.services.secure.get_int("iBBong"), 4);
}

TEST(Lobby, OneDialogAtATimeAndTheBackKeyWalksTheStack) {
    LobbyWorld t;
    t.load("LobbyScene");
    t.click("btn_Help");
    EXPECT_TRUE(t.shown("Panel_Help"));
    // Calls the handler directly and not through a click, so the refusal is the handler's own.
    LobbyManager::Instance->btn_Option();  // options while help is open: nothing
    t.frames(1);
    EXPECT_FALSE(t.shown("Panel_Option"));
    t.back();
    EXPECT_FALSE(t.shown("Panel_Help"));
    // Twelve frames outlast the 0.35 s in which a second back key is ignored. Without them the
    // next press would be dropped, as the one further down is meant to be.
    t.frames(12);
    t.back();  // nothing open: the quit dialog
    EXPECT_TRUE(t.shown("Panel_Exit_Info"));
    // The banner comes and goes with the quit dialog: up when it opens, still up through the
    // ignored press, and down after the press that closes it.
    EXPECT_TRUE(t.services.platform->scripted.ads.banner);
    t.back();  // within 0.35 s: ignored
    EXPECT_TRUE(t.shown("Panel_Exit_Info"));
    t.frames(12);
    t.back();
    EXPECT_FALSE(t.shown("Panel_Exit_Info"));
    EXPECT_FALSE(t.services.platform->scripted.ads.banner);
    // With the last panel gone the collider behind the panels has to go too.
    EXPECT_FALSE(t.shown("BackCollider"));
    t.click("btn_Option");
    t.click("btn_PrivacyPolicy");
    EXPECT_TRUE(t.shown("goPnPrivacyPolicy"));
    EXPECT_NE(t.text_of("lbPrivacyPolicy").find("Privacy Policy"), std::string::npos);
    // The policy opens on top of the options and does not replace them, so the stack holds two
    // panels. Options over help was refused above, so stacking depends on the panel asked for.
    EXPECT_EQ(Cs_Panel::instance->lstOpenPanel.size(), 2u);
}

// Enter answers every lobby dialog with its default button, and only the top one.
TEST(Lobby, EnterPressesTheTopDialogsDefaultButton) {
    LobbyWorld t;
    t.load("LobbyScene");
    // Each panel is opened straight on the stack, without the button that normally leads to it, so
    // they can all be tried from the title screen. Enter has to close the panel without asking to
    // quit, and the stack is emptied before the next one so that Enter meets a single dialog.
    for (const char* name : {"Panel_Help", "Panel_Option", "Panel_Language", "Update_Notice_Panel",
                             "goPnPrivacyPolicy", "Save_Info_Panel", "GPGS_Info_SignedOut"}) {
        Node* panel = t.world().find(name);
        ASSERT_NE(panel, nullptr) << name;
        Cs_Panel::instance->OpenPanel(panel);
        t.frames(2);
        t.world().input().confirm();
        t.frames(2);
        EXPECT_FALSE(t.shown(name)) << name << " did not answer Enter";
        EXPECT_FALSE(t.world().quit_requested()) << name;
        while (Cs_Panel::instance->top_panel()) Cs_Panel::instance->ClosePanel();
        t.frames(12);
    }
    // The quit dialog is tried last, because its default button ends the run and would spoil the
    // check on quitting for the other panels.
    t.back();  // the quit dialog: Enter leaves the game
    ASSERT_TRUE(t.shown("Panel_Exit_Info"));
    t.world().input().confirm();
    t.frames(2);
    EXPECT_TRUE(t.world().quit_requested());
}

// The privacy policy scrolls to the last line of its text and no further, whatever
// its length, and its bar shows where the view is.
TEST(Lobby, PrivacyPolicyScrollsWithinItsText) {
    LobbyWorld t;
    t.load("LobbyScene");
    t.click("btn_Option");
    t.click("btn_PrivacyPolicy");
    // static_cast passes a null pointer through, so the assertion below catches a missing node; it
    // does not check the node's type.
    auto* view = static_cast<ScrollView*>(t.world().find("PrivacyScroll"));
    auto* text = static_cast<Label*>(t.world().find("lbPrivacyPolicy"));
    ASSERT_TRUE(view && text);
    // One long text and one short one. The expected end is 250 plus whatever the text exceeds the
    // view by. If the view were 500 high, a text of 2600 would stop at 250 + 2100 = 2350, while
    // one of 300 would stay at 250 and show no thumb.
    for (float height : {2600.f, 300.f}) {
        text->measured = {880, height};  // what the renderer measures when it draws the text
        t.frames(2);
        const Vec2 c = view->world_position();
        // Forty steps push well past the end, so the final position shows the limit and not the
        // distance scrolled. The sixty frames let the movement settle, as the comparison allows
        // almost no difference.
        for (int i = 0; i < 40; ++i) t.world().input().scroll_steps(0, 1, true, c.x, c.y);
        t.frames(60);
        EXPECT_FLOAT_EQ(view->content()->position.y, 250 + std::max(0.f, height - view->view_size.y)) << height;
        EXPECT_EQ(t.shown("ScrollThumb"), height > view->view_size.y) << height;
        // The same push the other way has to end exactly at the starting position, with no
        // overshoot.
        for (int i = 0; i < 40; ++i) t.world().input().scroll_steps(0, -1, true, c.x, c.y);
        t.frames(60);
        EXPECT_FLOAT_EQ(view->content()->position.y, 250) << height;
    }
}

TEST(Lobby, PausingOpensTheQuitDialogUnlessALinkSentThePlayerOut) {
    LobbyWorld t;
    t.load("LobbyScene");
    t.click("btn_Option");
    t.click("Link_Naver_Cafe");  // the link asks for the pause
    ASSERT_EQ(t.services.platform->scripted.links.opened.size(), 1u);
    t.engine->app_pause();
    t.frames(1);
    EXPECT_TRUE(t.shown("Panel_Option"));
    EXPECT_FALSE(t.shown("Panel_Exit_Info"));
    t.engine->app_focus();
    // The link excuses one pause. That one was used up by the trip out and back, so this second
    // pause closes the options and brings up the quit dialog.
    t.engine->app_pause();  // a pause of the player's own
    t.frames(1);
    EXPECT_FALSE(t.shown("Panel_Option"));
    EXPECT_TRUE(t.shown("Panel_Exit_Info"));
    t.engine->app_focus();
    t.click("btn_Exit_Yes");
    EXPECT_TRUE(t.world().quit_requested());
}

TEST(Lobby, StartLoadsTheChoppingScreenBehindTheLoadingPage) {
    LobbyWorld t;
    t.load("LobbyScene");
    t.click("btn_Start");
    EXPECT_TRUE(t.shown("goPnLoading"));
    EXPECT_EQ(t.services.analytics.count("btn_start"), 1);
    // The scene change takes several frames, during which the loading page stays in front, so the
    // new scene is looked for only after a good wait.
    t.frames(60);
    EXPECT_EQ(t.world().scene_name(), "GameScene");
    EXPECT_NE(UImanager::Instance, nullptr);
}

class LobbyLanguages : public ::testing::TestWithParam<int> {};

// Runs once for each language code and gathers the problems of all panels in one list instead of
// stopping at the first. Each entry is tagged with its moment, so a single run shows what has to
// be fixed in that language.
TEST_P(LobbyLanguages, EveryPanelHasItsPicturesAndTexts) {
    LobbyWorld t;
    t.services.secure.set_int("Lan_Code", GetParam());
    t.load("LobbyScene");
    std::vector<std::string> problems;
    auto look = [&](const std::string& moment) {
        for (const std::string& p : text_fit_problems(t.world())) problems.push_back(p + " (" + moment + ")");
    };
    look("title");
    // Every panel of the lobby once, alone on the title screen.
    for (const char* name : {"Panel_Help", "Panel_Option", "Panel_Language", "Update_Notice_Panel", "goPnPrivacyPolicy",
                             "Panel_Exit_Info", "Save_Info_Panel", "GPGS_Info_SignedOut", "GPGS_Info_SignedIn",
                             "Panel_Achievements", "Panel_Leaderboard"}) {
        Node* panel = t.world().find(name);
        ASSERT_NE(panel, nullptr) << name;
        Cs_Panel::instance->OpenPanel(panel);
        // Several frames pass before the look, so the panel is measured after it has opened and
        // its texts are set.
        t.frames(8);
        look(name);
        while (Cs_Panel::instance->top_panel()) Cs_Panel::instance->ClosePanel();
        t.frames(1);
    }
    // The save transfer's panels with their longest texts and the largest numbers.
    for (const char* key : {"L_Save_Export_Failed", "L_Save_Import_None", "L_Save_Refused_Edited", "L_Save_Imported"}) {
        Node* info = t.world().find("Panel_Save_Info");
        ASSERT_NE(info, nullptr);
        // Joins two messages in one label to get the longest text this panel has to hold.
        info->find_as<Label>("lbSaveInfo")->set_text(t.services.loc.get(key) + "\n" +
                                                      t.services.loc.get("L_Save_Exported_File"));
        Cs_Panel::instance->OpenPanel(info);
        t.frames(8);
        look(key);
        while (Cs_Panel::instance->top_panel()) Cs_Panel::instance->ClosePanel();
        t.frames(1);
    }
    {
        Node* ask = t.world().find("Panel_Save_Import");
        ASSERT_NE(ask, nullptr);
        std::string big = t.services.loc.get("L_Save_Summary");
        // Puts the largest 32-bit number, written with its separators, in place of each mark to
        // get the widest summary. The 3 is the length of a mark such as "{0}", and a mark that a
        // translation lacks is skipped.
        for (const char* mark : {"{0}", "{1}", "{2}", "{3}", "{4}"})
            if (auto at = big.find(mark); at != std::string::npos) big.replace(at, 3, "2,147,483,647");
        ask->find_as<Label>("lbSaveThis")->set_text(big);
        ask->find_as<Label>("lbSaveFile")->set_text(big);
        Cs_Panel::instance->OpenPanel(ask);
        t.frames(8);
        look("Panel_Save_Import");
        while (Cs_Panel::instance->top_panel()) Cs_Panel::instance->ClosePanel();
        t.frames(1);
    }
    // These panels are switched on directly and not opened on the stack, so the loop also has to
    // switch them off. The label names are built from the panel's, as in Saving_Panel_state, and a
    // panel without such a label is simply looked at as it is.
    for (const char* progress : {"Saving_Panel", "loading_Panel", "goPnLoading"}) {
        Node* p = t.world().find(progress);
        ASSERT_NE(p, nullptr) << progress;
        p->set_active(true);
        if (Label* l = p->find_as<Label>(std::string(progress) + "_state"))
            l->set_text(t.services.loc.get("L_Save_Label_2") + "...");
        if (Label* l = p->find_as<Label>(std::string(progress) + "_reason")) l->set_text(t.services.loc.get("L_Cloud_Conflict"));
        t.frames(2);
        look(progress);
        p->set_active(false);
    }
    // Comparing with an empty list, instead of asking whether the list is empty, makes a failure
    // print the entries themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(unknown_sprites(t.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(t.world()), std::vector<std::string>{});
    t.load("BootScene", 1);
    EXPECT_EQ(unknown_sprites(t.world()), std::vector<std::string>{});
}

// Range leaves out its end, so this covers the codes 1 to 12.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LobbyLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
