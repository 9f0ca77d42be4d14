/*
 * Builds a static scene of sprites and labels in one pass, with no behaviour attached and no state
 * kept after the call. Positions are measured from the middle of the 1280 x 720 canvas.
 */
#include "shell/showcase_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/util/localization.h"

namespace tr {

void build_showcase_scene(World& w) {
    auto* bg = w.create<Sprite>("BGTexture");
    bg->set_sprite("GameBG/GameBG1");
    bg->size = {1280, 720};

    auto* logo = w.create<Sprite>("Logo");
    logo->set_sprite("ui/logo");
    logo->set_position(-330, 250);
    logo->set_scale(0.6f);

    auto* tree = w.create<Sprite>("Enemy");
    tree->set_sprite("12");
    // The tree and the player both have their pivot at the bottom centre and y = -250, so they
    // stand on one ground line whatever the height of their pictures.
    tree->pivot = {0.5f, 0.0f};
    tree->set_position(80, -250);

    auto* player = w.create<Sprite>("Player1");
    player->set_sprite("p1_2");
    player->pivot = {0.5f, 0.0f};
    player->set_position(-190, -250);

    const int axes[] = {1, 25, 60, 95, 130, 166, -5, -3};
    for (int i = 0; i < 8; ++i) {
        auto* a = w.create<Sprite>("Img" + std::to_string(axes[i]));
        a->set_sprite("item" + std::to_string(axes[i]));
        a->set_position(-560 + float(i) * 70, -300);
        a->set_scale(0.4f);
    }

    auto* panel = w.create<Sprite>("LanguagePanel");
    panel->set_sprite("ui/panel@380x560");
    panel->set_position(420, 0);
    Localization* loc = w.ctx().loc;
    for (int code = 1; code <= 12; ++code) {
        auto* l = w.create<Label>("Lang" + std::to_string(code), panel);
        std::string text(Localization::native_name(code));
        if (loc) {
            text += "  ";
            text += loc->get_in("UI_Play", code);
        }
        l->set_text(text);
        l->set_font_size(26);
        // Twelve rows 42 apart run from 240 down to 240 - 11 * 42 = -222, inside the 560-high
        // panel. Without a localisation table a row shows the language's name alone.
        l->set_position(0, 240 - float(code - 1) * 42);
    }
}

}  // namespace tr
