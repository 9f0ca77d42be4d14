/*
 * Drives the log console through a running game world: function keys and the back key, the drawn
 * rows, the stored list and dragging. Lines enter through the log functions or straight through
 * HandleLog, and the rows show them newest first while the logs list keeps them oldest first. Rows
 * are redrawn by a frame, so the tests run one between a change and reading a row.
 */
#include <gtest/gtest.h>

#include <thread>

#include "shell/log_console.h"
#include "test_world.h"

namespace tr::test {
namespace {

struct ConsoleWorld : TestWorld {
    UImanager* u = nullptr;
    xLogConsole* console = nullptr;
    // Made before the scene, as the application does, so it hears the back key first.
    ConsoleWorld() {
        console = xLogConsole::CreateConsoleBox(world);
        u = &start_game();
        frames(1);
    }
    // The row is looked up by node name and used at once, so i has to name a row the console
    // window really has.
    std::string line(int i) const { return static_cast<Label*>(world.find("Line" + std::to_string(i)))->text(); }
    Color colour(int i) const { return world.find("Line" + std::to_string(i))->color; }
    void key(int n) {
        world.input().function_key(n);
        frames(1);
    }
};

TEST(LogConsole, StartsHiddenF12TogglesAndTheBackKeyClosesItWithoutReachingThePanels) {
    ConsoleWorld t;
    EXPECT_EQ(xLogConsole::CreateConsoleBox(t.world), t.console) << "one console";
    EXPECT_FALSE(t.console->show);
    EXPECT_FALSE(t.node("ConsoleWindow")->active());
    t.key(12);
    EXPECT_TRUE(t.node("ConsoleWindow")->active());

    t.u->OpenPanel(t.node("StorePanel"));
    t.seconds(0.5f);  // past the back key's guard after the start
    t.back_key();
    EXPECT_FALSE(t.console->show) << "the back key closes the open console";
    EXPECT_TRUE(t.node("StorePanel")->active()) << "and the panel below keeps its back key";
    t.seconds(0.5f);
    t.back_key();
    EXPECT_FALSE(t.node("StorePanel")->active());
}

TEST(LogConsole, NewestFirstInTheirColoursCollapsesRepeatsAndClears) {
    ConsoleWorld t;
    t.key(12);
    log_info("plain");
    for (int i = 0; i < 3; ++i) log_warning("again");
    log_error("broken");
    t.frames(1);
    EXPECT_EQ(t.line(0), "broken");
    EXPECT_EQ(t.colour(0).g, 0.35f) << "errors are red";
    // The length of the error's stack trace is not fixed, so the first warning's row is searched
    // for. With two trace lines in rows 1 and 2, row becomes 3, the warnings fill 3 to 5 and
    // "plain" stands in 6.
    int row = 1;
    while (t.line(row).rfind("    at ", 0) == 0) ++row;  // the error's stack trace
    EXPECT_EQ(t.line(row), "again");
    EXPECT_EQ(t.colour(row).b, 0.25f) << "warnings are yellow";
    EXPECT_EQ(t.line(row + 1), "again");
    EXPECT_EQ(t.line(row + 2), "again");
    EXPECT_EQ(t.line(row + 3), "plain");
    EXPECT_EQ(t.colour(row + 3).b, 1.f) << "plain lines are white";

    t.console->SetCollapse(true);
    t.frames(1);
    EXPECT_EQ(t.line(row), "again");
    EXPECT_EQ(t.line(row + 1), "plain") << "three equal lines show once";

    t.key(1);
    EXPECT_TRUE(t.console->logs.empty());
    EXPECT_EQ(t.line(0), "");
}

TEST(LogConsole, KeepsTheNewestThousandLinesAndSurvivesASceneLoad) {
    ConsoleWorld t;
    for (int i = 0; i < 1500; ++i) t.console->HandleLog("line " + std::to_string(i), "", xLogConsole::LogType::Log);
    ASSERT_EQ(t.console->logs.size(), xLogConsole::kMaxLogs);
    EXPECT_EQ(t.console->logs.front().message, "line 500");
    EXPECT_EQ(t.console->logs.back().message, "line 1499");
    t.world.replace_scene_root();
    t.frames(1);
    EXPECT_EQ(xLogConsole::find(t.world), t.console);
}

TEST(LogConsole, TheTitleBarDragsTheWindow) {
    ConsoleWorld t;
    t.key(12);
    Node* w = t.node("ConsoleWindow");
    const Vec3 before = w->position;
    Input& in = t.world.input();
    in.finger_down(1, before.x, before.y + 268);  // on the title bar
    t.frames(1);
    // From the grab point this is +100 across and 200 - 268 = -68 up, and the window must move by
    // exactly that, without jumping to the finger.
    in.finger_move(1, before.x + 100, before.y + 200);
    t.frames(1);
    in.finger_up(1, before.x + 100, before.y + 200);
    t.frames(1);
    EXPECT_FLOAT_EQ(w->position.x, before.x + 100);
    EXPECT_FLOAT_EQ(w->position.y, before.y - 68);
}

// A worker writes while the frames run (a sign-in that failed, a rejected inbox file):
// its lines join on the frame's thread, in order and each once, without a stack.
TEST(LogConsole, LinesFromOtherThreadsJoinOnTheFramesThreadWithoutAStack) {
    ConsoleWorld t;
    t.key(12);
    const size_t before = t.console->logs.size();
    std::thread worker([] {
        log_error("from a worker");
        for (int i = 0; i < 200; ++i) log_info("worker line " + std::to_string(i));
    });
    t.frames(5);  // the console reads and draws its list meanwhile
    // The join makes sure every line has been written, and the frame after it takes over those
    // that arrived since the last one. Checking earlier could miss some.
    worker.join();
    t.frames(1);
    EXPECT_EQ(t.line(0), "worker line 199");
    std::vector<std::string> got;
    for (size_t i = before; i < t.console->logs.size(); ++i)
        if (t.console->logs[i].message.rfind("worker line ", 0) == 0) got.push_back(t.console->logs[i].message);
    ASSERT_EQ(got.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(got[size_t(i)], "worker line " + std::to_string(i));
    for (size_t i = before; i < t.console->logs.size(); ++i)
        if (t.console->logs[i].message == "from a worker") {
            // An error logged on the frame's own thread does carry a trace, as the colour test
            // shows; one from a worker must not.
            EXPECT_TRUE(t.console->logs[i].stackTrace.empty());
        }
}

}  // namespace
}  // namespace tr::test
