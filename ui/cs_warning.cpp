#include "ui/cs_warning.h"

#include <algorithm>
#include <cmath>
#include <vector>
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

namespace {

constexpr float kToastW = 600, kToastH = 80;

// How much a toast centred at `at` would hide: the button it is about (the pressed
// one) counts most, then every other button of the dialog on top.
struct Cover {
    int pressed = 0, others = 0;
    bool operator<(const Cover& o) const { return pressed != o.pressed ? pressed < o.pressed : others < o.others; }
};

bool overlaps(const Node& b, Vec2 at) {
    Vec2 c, half;
    float m[6];
    b.world_matrix(m);
    const auto& btn = static_cast<const Button&>(b);
    const Vec2 area = btn.touch_area();
    const float sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
    const Vec2 pivot = btn.touch_size.x > 0 ? Vec2{0.5f, 0.5f} : btn.pivot;
    c = {m[4] + (0.5f - pivot.x) * area.x * sx, m[5] + (0.5f - pivot.y) * area.y * sy};
    half = {area.x * sx / 2, area.y * sy / 2};
    if (half.x >= 600 && half.y >= 340) return false;  // a full-screen blocker is no control
    return std::fabs(c.x - at.x) < half.x + kToastW / 2 && std::fabs(c.y - at.y) < half.y + kToastH / 2;
}

void count_cover(const Node& n, Vec2 at, const Button* pressed, Cover& cover) {
    if (!n.active()) return;
    if (n.kind() == NodeKind::Button) {
        const auto& b = static_cast<const Button&>(n);
        if (b.on_click && b.touch_area().x > 0 && overlaps(b, at)) ++(&b == pressed ? cover.pressed : cover.others);
    }
    for (const Node* c : n.children()) count_cover(*c, at, pressed, cover);
}

}  // namespace

void Cs_Warning::place_clear_of_buttons() {
    if (!twPos) return;
    // Where the toast may go, best first: just above the pressed button (below it near
    // the top), then the top and the bottom of the screen, then the middle.
    std::vector<Vec2> spots;
    const Button* pressed = world().current_button();
    if (pressed) {
        Vec2 p = pressed->world_position();
        float half = pressed->touch_area().y / 2;
        float x = std::clamp(p.x, -kHalfRoomX, kHalfRoomX);
        spots.push_back({x, std::clamp(p.y + half + kGap, -kTopY, kTopY)});
        spots.push_back({x, std::clamp(p.y - half - kGap, -kTopY, kTopY)});
    }
    for (float y : {kTopY, -kTopY, kMiddleY, 0.f, -kMiddleY}) spots.push_back({0, y});
    // With a dialog open its buttons are what the player answers next; on the bare
    // screen only the pressed button matters (the toast is about it).
    Node* layer = world().top_layer();
    Vec2 best = spots.front();
    Cover best_cover{1 << 20, 1 << 20};
    for (Vec2 at : spots) {
        Cover c;
        if (layer)
            count_cover(*layer, at, pressed, c);
        else if (pressed && overlaps(*pressed, at))
            c.pressed = 1;
        if (c < best_cover) {
            best_cover = c;
            best = at;
        }
        if (c.pressed == 0 && c.others == 0) break;
    }
    twPos->opt.from = {best.x, best.y - kSlide, 0};
    twPos->opt.to = {best.x, best.y, 0};
}

void Cs_Warning::show(std::string_view text) {
    if (Label* l = lbMessage.resolve()) l->set_text(text);
    flShowTime = 0;
    place_clear_of_buttons();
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
