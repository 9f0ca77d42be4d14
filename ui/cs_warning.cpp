/*
 * Turns a message number or a localisation key into a toast. The number is looked up as a key, the
 * key becomes text, and show() fills the label, aims the slide and starts the tweens. show() and
 * the hide routine share three fields: flShowTime is the clock that a call sets back to 0 and the
 * routine counts up, while blIng and blOnce tell show() what is already running.
 */
#include "ui/cs_warning.h"

#include <algorithm>
#include <string>

#include "engine/util/localization.h"
#include "engine/util/log.h"

namespace tr {

namespace {

// The position in this table is the message number, so a key inserted in the middle renumbers the
// ones after it. Add at the end and raise kMessageCount too; a count larger than the list leaves
// null entries, which Call_Warning() logs as unknown.
constexpr const char* kMessageKeys[Cs_Warning::kMessageCount] = {
    "L_Warning_0",
    "L_Warning_1",
    "L_Option_Btn_Login",
    "L_Option_Btn_Logout",
    "L_Option_Login_Fail",
    "G_Not_Enough_Ginseng",          // not enough Sam
    "G_Not_Enough_Dungeon_Ticket",
    "G_Not_Enough_Ad",
    "G_Not_Enough_Wood",
    "G_ToI_Lack_Ticket",
    "G_Save_Failed_ReadOnly",        // 10..14: the save's troubles (core/local_save.cpp)
    "G_Save_Failed_Full",
    "G_Save_Failed_IoError",
    "G_Save_Failed",
    "G_Save_Resumed",
};

constexpr float kShowSeconds = 1.f;
// Where the toast (600 x 80) may stand: its centre stays this far inside the canvas.
constexpr float kHalfRoomX = 330, kTopY = 300, kMiddleY = 180, kGap = 48, kSlide = 40;

}  // namespace

const char* Cs_Warning::message_key(int number) {
    if (number < 0 || number >= kMessageCount) return nullptr;
    return kMessageKeys[number];
}

void Cs_Warning::awake() {
    if (!twAlpha) twAlpha = find_tween(&node(), TweenKind::Alpha);
    if (!twPos) twPos = find_tween(&node(), TweenKind::Position);
}

void Cs_Warning::Call_Warning(int number) {
    const char* key = message_key(number);
    if (!key) {
        log_warning("unknown warning number " + std::to_string(number));
        return;
    }
    Call_Warning_Key(key);
}

void Cs_Warning::Call_Warning_Key(std::string_view key) {
    show(ctx().loc ? std::string_view(ctx().loc->get(key)) : key);
}

void Cs_Warning::place_near_pressed_button() {
    if (!twPos) return;
    Vec2 at{0, kMiddleY};
    if (const Button* b = world().current_button()) {
        Vec2 p = b->world_position();
        float half = b->touch_area().y / 2;
        // A button at y -318 with a touch height of 100 puts the toast at -318 + 50 + 48 = -220.
        // At y 280 and height 80 the sum is 368, above kTopY, so it goes to 280 - 40 - 48 = 192.
        at = {std::clamp(p.x, -kHalfRoomX, kHalfRoomX), p.y + half + kGap};
        if (at.y > kTopY) at.y = p.y - half - kGap;  // no room above: under the button
        at.y = std::clamp(at.y, -kTopY, kTopY);
    }
    twPos->opt.from = {at.x, at.y - kSlide, 0};
    twPos->opt.to = {at.x, at.y, 0};
}

void Cs_Warning::show(std::string_view text) {
    if (Label* l = lbMessage.resolve()) l->set_text(text);
    flShowTime = 0;
    place_near_pressed_button();
    if (blIng) {
        if (twPos) {
            twPos->reset_to_beginning();
            twPos->play_forward();
        }
        return;
    }
    node().set_active(true);
    if (twAlpha) twAlpha->play_forward();
    if (twPos) twPos->play_forward();
    // One routine at a time: a second would add its frame time to the same flShowTime and halve
    // the display.
    if (!blOnce) start_routine(hide_routine());
    blIng = true;
}

// Counts real time: a toast shown while the game is paused (time scale 0) still goes.
Routine Cs_Warning::hide_routine() {
    blOnce = true;
    while (flShowTime <= kShowSeconds) {
        flShowTime += world().time().unscaled_delta;
        co_await next_frame();
    }
    if (twAlpha) twAlpha->play_reverse();
    co_await wait_realtime(0.1f);
    if (twPos) twPos->reset_to_beginning();
    if (!twAlpha) node().set_active(false);  // nothing fades it: hide it instead
    blIng = false;
    blOnce = false;
}

}  // namespace tr
