#pragma once
// A label that keeps the text of a localisation key: when the language changes, every
// such label on an open panel takes the new text at its next frame (and a hidden one
// when it shows again). The check is one integer compare a frame.
//
//   ui::localize(ui::label(w, p, "Title", "", {0, 0}), "UI_Help");
//   ui::localize(button->find_as<Label>("Label"), "UI_Ok");
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace tr::ui {

class LocalizedText : public Behaviour {
public:
    std::string key;
    std::string prefix, suffix;  // put around the localised text
    void refresh();              // takes the text now
    void on_enable() override { refresh(); }
    void update() override;

private:
    uint32_t seen_ = UINT32_MAX;
};

// Gives the label its key (and takes the text at once); returns the label. A null
// label is skipped.
Label* localize(Label* label, std::string_view key, std::string_view prefix = {}, std::string_view suffix = {});
// The caption of a button made by ui::button, or the title of a ui::popup.
Label* localize_caption(Node* button, std::string_view key);
Label* localize_title(Node* popup, std::string_view key);

}  // namespace tr::ui
