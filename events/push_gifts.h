#pragma once
// Gifts carried by push messages. A message from the build's own push sender (the
// setting "push_sender"; any other sender is ignored) may hold amounts under "sam",
// "wood" (64-bit), "bbong", "auto" and "helper". An amount that is negative or is not
// a whole number in range counts as 0; keys that are absent keep the amount waiting.
// The waiting gift is written to the save before its panel shows, so a quit or a crash
// before OK shows it again at the next start; OK adds it (sums saturate) and clears it
// in the same save.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/scene_module.h"
#include "engine/core/engine.h"
#include "platform/push_inbox.h"

namespace tr {

class UImanager;

namespace push_gifts {
// A whole number 0..max written in decimal ("+" and spaces refused); nullopt otherwise.
std::optional<int64_t> parse_amount(std::string_view text, int64_t max);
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
    void on_message(const PushMessage& message);  // the sender check and the parsing
    void ValueReward();                           // show the waiting gift, if any
    void btn_ok();                                // add the gift to the game

    void restore_waiting_gift();  // the gift a previous run recorded and did not pay
private:
    void record_waiting_gift();
    bool listening_ = false;
};

void build_push_gifts(SceneBuild& b);
void wire_push_gifts(SceneBuild& b);

}  // namespace tr
