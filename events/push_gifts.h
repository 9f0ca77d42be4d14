#pragma once
// Gifts carried by push messages. A message from the build's own push sender (the
// setting "push_sender"; any other sender is ignored) may hold amounts under "sam",
// "wood" (64-bit), "bbong", "auto" and "helper". An amount that is negative or is not
// a whole number in range counts as 0. Gifts add up: each message's amounts are added
// to the gift waiting in the save (sums saturate) and committed, with the message's
// receipt, before the inbox is told it is kept — also on the title screen and in the
// side modes, where the gift waits for the chopping screen. So a quit or a crash never
// loses a gift, and a message handed over again after a crash is not added twice. The
// chopping screen shows the waiting gift; OK adds it to the game and clears it in one
// save.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/scene_module.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "platform/push_inbox.h"

namespace tr {

class UImanager;

namespace push_gifts {
// A whole number 0..max written in decimal ("+" and spaces refused); nullopt otherwise.
std::optional<int64_t> parse_amount(std::string_view text, int64_t max);

// The gift waiting in the save.
struct Gift {
    int32_t sam = 0;
    int64_t wood = 0;
    int32_t bbong = 0, autos = 0, helper = 0;
    bool empty() const { return !sam && !wood && !bbong && !autos && !helper; }
};
Gift waiting_gift(PrefStore& store);
// Adds the message's gift to the waiting one and commits it with the receipt. True when
// the message needs nothing more (kept now or before, another sender, no amounts);
// false when the save could not be committed.
bool keep_message(PrefStore& store, std::string_view sender, const PushMessage& message);
}  // namespace push_gifts

class MessageManager : public Behaviour {
public:
    static MessageManager* Instance;
    ~MessageManager() override;

    int32_t isam = 0;
    int64_t lwood = 0;
    int32_t iBBong = 0, iAuto = 0, iHelper = 0;
    Handle<Node> message_panel;
    Handle<Label> value_list_label;
    std::string temp;
    std::string sender;  // the build's push sender
    bool token_received = false;

    void awake() override;
    void on_destroy() override;
    bool on_message(const PushMessage& message);  // keeps the gift, then shows the sum waiting
    void ValueReward();                           // show the waiting gift, if any
    void btn_ok();                                // add the gift to the game

    void restore_waiting_gift();  // the gift waiting in the save (an earlier run, another scene)
};

// The chopping screen's gift panel and MessageManager; the push listener.
void build_push_gifts(SceneBuild& b);
void wire_push_gifts(SceneBuild& b);
// The title screen and the side modes: gifts arriving there are kept in the save.
void build_push_gift_keeper(SceneBuild& b);

}  // namespace tr
