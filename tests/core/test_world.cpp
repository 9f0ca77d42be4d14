/*
 * Builds the game world the tests run in. The constructor prepares the texts and the scene
 * identity, start_game() assembles the screen around a controller and attaches it, and frames()
 * then moves the platform and the engine on together. Stores are to be filled between the first
 * two steps, since attaching the controller loads them.
 */
#include "test_world.h"

#include <memory>

#include "core/player.h"
#include "core/scene_module.h"
#include "shell/game_scene.h"
#include "engine/util/log.h"
#include "ui/cs_warning.h"

namespace tr::test {

namespace {

constexpr const char* kTexts[][2] = {
    {"L_Warning_0", "Warning zero"},
    {"L_Warning_1", "Warning one"},
    {"L_Option_Btn_Login", "Signed in"},
    {"L_Option_Btn_Logout", "Signed out"},
    {"L_Option_Login_Fail", "Sign-in failed"},
    {"G_Not_Enough_Ginseng", "Not enough Sam"},
    {"G_Not_Enough_Dungeon_Ticket", "Not enough tickets"},
    {"G_Not_Enough_Ad", "No video available"},
    {"G_Not_Enough_Wood", "Not enough wood"},
    {"G_ToI_Lack_Ticket", "Not enough tower tickets"},
    {"G_Reward_Tree", "Tree level "},
    {"G_Reward_Arrival_Tree", " reached!"},
    {"G_Simple_UI_On", "Hide the interface?"},
    {"G_Simple_UI_Off", "Show the interface?"},
};

Label* label(World& w, const char* name, Node* parent = nullptr) { return w.create<Label>(name, parent); }

// The parts of the screen whose features are still to come: the tree panel's advert label.
void build_parts_to_come(World& w, UImanager& ui) {
    if (Node* reward = ui.enemy_reward_panel.resolve()) ui.enemy_showad_label = label(w, "enemy_showad_label", reward);
}

}  // namespace

std::string test_localization_csv() {
    std::string csv = "KEY,Korean,English,Japanese,Chinese_Sim,Chinese_Tra,French,Indonesian,Spanish,Russian,"
                      "German,Portuguese,Vietnamese\n";
    for (const auto& row : kTexts) {
        csv += row[0];
        // Writes the same text once per language, so the header above must name exactly
        // kLanguageCount languages. The quotes enclose texts that begin or end with a space, such
        // as "Tree level ".
        for (int i = 0; i < kLanguageCount; ++i) csv += std::string(",\"") + row[1] + "\"";
        csv += '\n';
    }
    return csv;
}

TestWorld::TestWorld(std::string_view scene)
    : engine(services.context()), world(engine.world()) {
    loc.load_text(test_localization_csv(), "test");
    loc.set_language(kLanguageEnglish);
    world.set_scene_identity(scene, scene == "GameScene" ? 1 : -1);
    // The bonus is static, so a value left by one test would reach the next load; it is cleared
    // here and again in the destructor.
    UImanager::buy_ticket_bonus = 0;
}

TestWorld::~TestWorld() { UImanager::buy_ticket_bonus = 0; }

UImanager& TestWorld::start_game(const std::function<void(UImanager&)>& build_more) {
    auto controller = std::make_unique<UImanager>();
    // The real chopping screen through the scene's own modules; the lumberjack's nodes
    // are there but he is attached only by tests that want his swings (add_player).
    SceneBuild b{world, controller.get()};
    build_scene(b, game_scene_modules());
    build_parts_to_come(world, *controller);
    if (build_more) build_more(*controller);
    // Attaching hands the controller to its node and triggers the load, so everything that fills
    // its fields has to come first. After the move, the returned pointer is the way to reach it.
    ui = world.create("UImanager")->attach(std::move(controller));
    frames(2);
    return *ui;
}

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) {
        platform.pump(kFrame);  // as the program does: service answers before the frame
        engine.step(kFrame);
    }
}

void TestWorld::back_key() {
    world.input().back_down();
    world.input().back_up();
    frames(1);
}

Player* TestWorld::add_player() { return attach_lumberjack(world); }

Cs_Warning* TestWorld::add_toast() {
    Node* n = world.find("Warning");
    // Finds the toast that the scene's modules built and creates nothing, so the result is null
    // while there is no screen.
    return n ? n->get<Cs_Warning>() : nullptr;
}

}  // namespace tr::test
