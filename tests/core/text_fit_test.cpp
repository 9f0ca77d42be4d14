// Every text of the chopping screen fits its box in all twelve languages, with the
// largest values a save can hold: the screen as it starts, after each of its buttons
// is pressed, and with each of its pop-up panels shown. The panels are found by
// walking the scene, so a panel a feature adds is checked without naming it here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "core/ui_manager.h"
#include "growth/boost_items.h"
#include "store/shop_panel.h"
#include "ui/cs_warning.h"
#include "tests/core/real_scene.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

// The biggest numbers the save's keys can carry (the tree level: five digits, beyond
// any level reached in play).
void fill_largest_save(RealScene& s) {
    const std::string max64 = std::to_string(std::numeric_limits<int64_t>::max());
    const int64_t max32 = std::numeric_limits<int32_t>::max();
    s.secure.set_string("Point", max64);
    s.secure.set_string("needPoint", max64);
    for (const char* key : {"iDiaPoint", "iBBong", "iAuto", "iHelper", "critical_cost", "asu_cost"})
        s.secure.set_int(key, max32);
    s.secure.set_int("iWeaponLevel", UImanager::META_AXE_COUNT - 1);
    s.secure.set_float("iEnemyLevel", 99999);
    // The widest saw and bill texts: three-digit stacks and four-digit run lengths.
    for (const char* key : {"iSaw_level", "iHelper_ad_bill_level"}) s.secure.set_int(key, 18);
    for (const char* key : {"iSaw_Stack", "iHelper_ad_bill_Stack"}) s.secure.set_int(key, 149);
}

// The check itself on a small screen: each fault it exists for is found, and a
// label that keeps to its box is not reported.
TEST(TextFitCheck, FindsOverflowWordBreaksLeftPlatesAndOverlaps) {
    RealScene s(2);
    World& w = s.world();
    auto* panel = w.create<Panel>("FitProbe");
    auto label = [&](Node* parent, const char* name, const char* text, Vec2 at, TextFit fit) {
        auto* l = w.create<Label>(name, parent);
        l->set_text(text);
        l->set_font_size(28);
        l->set_fit(fit);
        l->set_position(at.x, at.y);
        return l;
    };
    auto* plate = w.create<Sprite>("Plate", panel);
    plate->set_sprite("ui/white@64x64");
    plate->size = {200, 60};
    plate->set_position(0, 200);
    label(plate, "Fits", "Chop", {0, 0}, {.box = {180, 50}, .min_size = 14});
    label(panel, "TooLong", "Fähigkeiten verbessern", {0, 0}, {.box = {60, 40}, .min_size = 20});
    label(panel, "Free", "+1,234", {0, -200}, {});
    auto* plate2 = w.create<Sprite>("Plate2", panel);
    plate2->set_sprite("ui/white@64x64");
    plate2->set_position(-400, 200);
    label(plate2, "Wide", "Wide", {0, 0}, {.box = {100, 50}, .min_size = 14});
    label(panel, "A", "Overlap", {300, -100}, {.box = {200, 40}});
    label(panel, "B", "Overlap", {330, -110}, {.box = {200, 40}});

    std::vector<std::string> found = text_fit_problems(w);
    auto has = [&](const std::string& needle) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.find(needle) != std::string::npos; });
    };
    EXPECT_TRUE(has("FitProbe/TooLong \"Fähigkeiten verbessern\": overflows its box"));
    EXPECT_TRUE(has("FitProbe/Free \"+1,234\": has no fit box"));
    EXPECT_TRUE(has("FitProbe/Plate2/Wide \"Wide\": its box leaves Scene/FitProbe/Plate2"));
    EXPECT_TRUE(has("FitProbe/A \"Overlap\": overlaps Scene/FitProbe/B"));
    EXPECT_FALSE(has("FitProbe/Plate/Fits"));

    // Free texts are allowed under the nodes the caller names.
    found = text_fit_problems(w, {.free_text_under = {"FitProbe"}});
    EXPECT_FALSE(has("has no fit box"));
}

// What the player sees around a text: the face of its panel (inside the frame's
// border), the screen's edge, and buttons or icons drawn over it.
TEST(TextFitCheck, FindsTextsAndButtonsOffTheFrameOffTheScreenAndUnderControls) {
    RealScene s(2);
    World& w = s.world();
    auto* panel = w.create<Panel>("FrameProbe");
    auto* bg = w.create<Sprite>("Background", panel);
    bg->set_sprite("ui/panel@600x400");  // face: about 18 units inside each edge
    auto label = [&](const char* name, const char* text, Vec2 at) {
        auto* l = w.create<Label>(name, panel);
        l->set_text(text);
        l->set_font_size(24);
        l->set_fit({.box = {200, 34}, .min_size = 12});
        l->set_position(at.x, at.y);
        return l;
    };
    auto button = [&](const char* name, Vec2 at) {
        auto* b = w.create<Button>(name, panel);
        b->set_sprite("ui/button_green@120x60");
        b->set_position(at.x, at.y);
        return b;
    };
    label("Inside", "Chop", {0, 100});
    label("OnTheBorder", "Chop", {0, -190});
    button("BtnAcross", {0, -195});
    button("BtnResting", {-200, -150});
    label("UnderPlus", "2,147,483,647", {150, 0});
    button("Plus", {250, 0});
    auto* off = w.create<Panel>("EdgeProbe");
    auto* edge = w.create<Label>("AtTheEdge", off);
    edge->set_text("Подземелье");
    edge->set_fit({.box = {200, 34}});
    edge->set_position(600, 200);

    const std::vector<std::string> found = text_fit_problems(w);
    auto has = [&](const std::string& needle) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.find(needle) != std::string::npos; });
    };
    EXPECT_TRUE(has("FrameProbe/OnTheBorder \"Chop\": leaves the frame of Scene/FrameProbe"));
    EXPECT_TRUE(has("FrameProbe/BtnAcross: leaves the frame of Scene/FrameProbe"));
    EXPECT_TRUE(has("FrameProbe/UnderPlus \"2,147,483,647\": runs under Scene/FrameProbe/Plus"));
    EXPECT_TRUE(has("EdgeProbe/AtTheEdge \"Подземелье\": is cut by the screen's edge"));
    EXPECT_FALSE(has("FrameProbe/Inside"));
    EXPECT_FALSE(has("FrameProbe/BtnResting"));
}

class TextFit : public ::testing::TestWithParam<int> {};

TEST_P(TextFit, EveryPanelFitsWithTheLargestValues) {
    RealScene s(GetParam(), fill_largest_save);
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    World& w = s.world();
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    std::vector<std::string> problems;  // each once, with the first moment it showed
    std::set<std::string> seen;
    auto look = [&](const std::string& moment) {
        for (const std::string& p : text_fit_problems(w, check))
            if (seen.insert(p).second) problems.push_back(p + " (" + moment + ")");
    };
    auto close_all = [&] {
        ui->btn_Exit(true);
        close_boost_lists(*ui);
        s.frames(4);
    };
    look("the screen");

    // Every button of the screen as it starts, pressed once.
    std::vector<NodeHandle> buttons;
    for (Node* top : w.scene_root()->children()) {
        if (!top->active() || top->kind() != NodeKind::Panel) continue;
        std::vector<Node*> todo{top};
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            if (!n->active()) continue;
            if (n->kind() == NodeKind::Button && static_cast<Button*>(n)->on_click) buttons.push_back(n->handle());
            for (Node* c : n->children()) todo.push_back(c);
        }
    }
    ASSERT_GE(buttons.size(), 6u);
    std::set<const Node*> opened;  // top-level panels a button showed
    for (const NodeHandle& h : buttons) {
        auto* b = static_cast<Button*>(h.resolve());
        if (!b || !b->active()) continue;
        const std::string name = b->path();
        b->on_click();
        s.frames(12);
        look("after " + name);
        for (Node* top : w.scene_root()->children())
            if (top->active()) opened.insert(top);
        close_all();
        // A toggle that hid other buttons (the menu fold) is pressed again to bring them back.
        auto hidden = [&] {
            return std::any_of(buttons.begin(), buttons.end(), [](const NodeHandle& o) {
                Node* n = o.resolve();
                return n && !n->active();
            });
        };
        if (hidden() && b->active()) {
            b->on_click();
            s.frames(12);
        }
        EXPECT_FALSE(hidden()) << name << " left buttons of the screen hidden";
    }

    // The three boosts running at their longest, with their time left on the buttons.
    ui->btn_bbong300();
    ui->btn_auto300();
    ui->btn_helper3();
    s.frames(12);
    look("boosts running");
    close_all();

    // Every message of the toast.
    if (Cs_Warning* toast = ui->warning()) {
        for (int n = 0; n < Cs_Warning::kMessageCount; ++n) {
            toast->Call_Warning(n);
            s.frames(8);
            look("toast " + std::to_string(n));
        }
        toast->Call_Warning_Key("G_Boost_Option_Locked");
        s.frames(8);
        look("toast of a locked option");
        s.frames(60);
    }

    // Every other pop-up panel of the scene shown on its own.
    for (Node* top : w.scene_root()->children()) {
        if (top->kind() != NodeKind::Panel || top->active() || opened.count(top)) continue;
        top->set_active(true);
        s.frames(12);
        look(top->name() + " shown");
        top->set_active(false);
        close_all();
    }
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "language " << GetParam() << ":" << report;
}

// Each page of the shop in every event mode: the package list's caption and rows
// (the event package's row while an event runs) fit, and no row lies over another.
TEST_P(TextFit, TheShopPagesFitInEveryEventMode) {
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE("event_mode " + std::to_string(mode));
        RealScene s(GetParam(), [mode](RealScene& r) {
            fill_largest_save(r);
            r.services.settings.merge_text("{\"event_mode\": " + std::to_string(mode) + "}", "test");
        });
        UImanager* ui = UImanager::Instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->event_mode, mode);
        ui->btn_Exit(true);
        ui->btn_Ad();
        std::vector<std::string> problems;
        for (int page = 0; page < 4; ++page) {
            Cs_Shop::instance->SetPanel(page);
            s.frames(4);
            for (const std::string& p : text_fit_problems(s.world()))
                if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
        }
        std::string report;
        for (const std::string& p : problems) report += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << "language " << GetParam() << ":" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextFit, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
