// What the desktop window's events mean to the game: leaving the screen pauses,
// keyboard focus alone does not unless the player asks for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app_events.h"
#include "engine/core/engine.h"

using namespace tr;

namespace {

struct Recorder : Behaviour {
    std::string* log;
    explicit Recorder(std::string* l) : log(l) {}
    void on_application_pause(bool paused) override { *log += paused ? "pause " : "resume "; }
    void on_application_focus(bool focused) override { *log += focused ? "focus " : "blur "; }
};

TEST(WindowEvents, OnlyLeavingTheScreenPausesUnlessFocusLossIsChosen) {
    struct Case {
        const char* name;
        std::vector<WindowEvents> frames;
        bool pause_on_focus_loss;
        const char* heard;
    } cases[] = {
        {"another window focused", {{.focus_lost = true}, {.focus_gained = true}}, false, "focus "},
        // The keyboard coming back after the restore is one more focus notice.
        {"minimised and restored", {{.hidden = true, .focus_lost = true}, {.shown = true}, {.focus_gained = true}}, false,
         "pause resume focus focus "},
        {"focus loss chosen", {{.focus_lost = true}, {.focus_gained = true}}, true, "pause resume focus "},
        {"hidden and shown in one frame", {{.hidden = true, .shown = true}}, false, "pause resume focus "},
        {"machine slept", {{.slept = true}}, false, "pause resume focus "},
        {"shown without having left", {{.shown = true}}, false, ""},
    };
    for (const Case& c : cases) {
        Engine e;
        std::string heard;
        e.world().create("listener")->add<Recorder>(&heard);
        for (const WindowEvents& f : c.frames) {
            deliver_window_events(e, f, c.pause_on_focus_loss);
            e.step(1.f / 30);
        }
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_FALSE(e.paused()) << c.name;
    }
}

TEST(WindowEvents, MinimisedStaysPausedUntilShown) {
    Engine e;
    std::string heard;
    e.world().create("listener")->add<Recorder>(&heard);
    deliver_window_events(e, {.hidden = true}, false);
    deliver_window_events(e, {.focus_gained = true}, false);  // focus alone does not bring it back
    EXPECT_TRUE(e.paused());
    EXPECT_EQ(heard, "pause ");
    deliver_window_events(e, {.shown = true}, false);
    EXPECT_FALSE(e.paused());
}

}  // namespace
