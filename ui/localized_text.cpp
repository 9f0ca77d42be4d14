/*
 * Builds a label's text from its key, and again when the table's revision differs from the one
 * last used. localize() reuses a behaviour already on the label, so a second call replaces the
 * key, prefix and suffix instead of adding a rival that writes the same text.
 */
#include "ui/localized_text.h"

#include "engine/util/localization.h"

namespace tr::ui {

void LocalizedText::refresh() {
    if (key.empty()) return;
    Localization* loc = ctx().loc;
    seen_ = loc ? loc->revision() : 0;
    // The cast is unchecked: this behaviour must sit on a Label node, which localize() ensures by
    // its parameter type.
    auto* l = static_cast<Label*>(&node());
    std::string_view t = loc ? std::string_view(loc->get(key)) : std::string_view(key);
    if (prefix.empty() && suffix.empty()) {
        l->set_text(t);
        return;
    }
    std::string s;
    s.reserve(prefix.size() + t.size() + suffix.size());
    s.append(prefix).append(t).append(suffix);
    l->set_text(s);
}

void LocalizedText::update() {
    Localization* loc = ctx().loc;
    if (loc && loc->revision() != seen_) refresh();
}

Label* localize(Label* label, std::string_view key, std::string_view prefix, std::string_view suffix) {
    if (!label) return nullptr;
    auto* t = label->get<LocalizedText>();
    if (!t) t = label->add<LocalizedText>();
    t->key = std::string(key);
    t->prefix = std::string(prefix);
    t->suffix = std::string(suffix);
    t->refresh();
    return label;
}

Label* localize_caption(Node* button, std::string_view key) {
    return button ? localize(button->find_as<Label>("Label"), key) : nullptr;
}

Label* localize_title(Node* popup, std::string_view key) {
    return popup ? localize(popup->find_as<Label>("TitleRibbon/Title"), key) : nullptr;
}

}  // namespace tr::ui
