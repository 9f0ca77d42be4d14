#include "app/script_runner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs_cli.h"
#include "engine/prefs/save_files.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "platform/platform.h"

namespace tr {
namespace {

// The same step as the frame of the headless loop in app/game_app.cpp. If the two differed, the
// script's clock would drift away from the engine's time.
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int64_t kFingerId = 1;  // the script's one finger

// Runs of blanks and tabs count as one separator and there is no quoting. Commands that take a
// text or a name with blanks join the words again with single blanks, so the original spacing is
// lost.
std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Blanks at the end of a line leave i and j both at the end, and this test keeps them from
        // adding an empty word.
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Succeeds only when the whole word is the number: "12x" fails because p stops before the end, and
// so do an empty word and "+5", since from_chars takes no plus sign. For an unsigned T "-1" fails
// too.
template <class T>
bool parse_number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// True only when every byte reached the file and it was closed without error (a
// full disk or /dev/full is a failure, not a success).
bool write_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // A buffered write may report its error only on the flush or the close, so both results count.
    // The calls stand left of && so that they run, and the file is closed, even after an earlier
    // failure.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// The canvas point a `press` aims at: the centre of the node's drawn area.
Vec2 centre_of(const Node& n) {
    // Kinds other than sprite, button and label keep the zero size, so the point is then the
    // node's own origin.
    Vec2 size{0, 0}, pivot{0.5f, 0.5f};
    if (n.kind() == NodeKind::Sprite || n.kind() == NodeKind::Button) {
        auto& s = static_cast<const Sprite&>(n);
        size = s.drawn_size();
        pivot = s.pivot;
        // With a touch size set, the offset below becomes zero and the press aims at the button's
        // origin, whatever the pivot of its picture.
        if (n.kind() == NodeKind::Button && static_cast<const Button&>(n).touch_size.x > 0) pivot = {0.5f, 0.5f};
    } else if (n.kind() == NodeKind::Label) {
        auto& l = static_cast<const Label&>(n);
        size = l.measured;
        pivot = l.pivot;
    }
    float m[6];
    n.world_matrix(m);
    // The step from the pivot to the middle, in the node's own space, then taken through the world
    // matrix. A 200 x 80 sprite with pivot (0, 0.5) gives lx = 100 and ly = 0; unscaled, unrotated
    // and placed at (30, 40), it is pressed at (130, 40).
    float lx = (0.5f - pivot.x) * size.x, ly = (0.5f - pivot.y) * size.y;
    return {m[0] * lx + m[2] * ly + m[4], m[1] * lx + m[3] * ly + m[5]};
}

// True when one node is the other or lies above it in the tree, in either direction. A press on a
// button may hit a child drawn on it, and a press on a label may hit the button that holds it; a
// sibling does not count.
bool is_same_or_related(const Node* hit, const Node* target) {
    for (const Node* p = hit; p; p = p->parent())
        if (p == target) return true;
    for (const Node* p = target; p; p = p->parent())
        if (p == hit) return true;
    return false;
}

class Runner {
public:
    Runner(ScriptHost& host, std::ostream& err, std::string name) : h_(host), err_(err), name_(std::move(name)) {}

    int run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++line_no_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            auto w = split_words(line);
            if (w.empty()) continue;
            line_ = line;
            if (!command(w)) return 2;
            if (quit_) break;
        }
        return 0;
    }

private:
    // The rest of the current line after its command word, blanks inside kept.
    std::string rest_of_line() const {
        size_t i = line_.find_first_not_of(" \t");
        i = line_.find_first_of(" \t", i);
        if (i == std::string::npos) return {};
        ++i;  // one blank separates the command from its text
        return line_.substr(i);
    }

    // Returns false in every case, so that a command can report and stop in one return statement.
    bool fail(const std::string& msg) {
        err_ << name_ << ":" << line_no_ << ": " << msg << "\n";
        return false;
    }

    void frame() {
        // The clock moves before the frame runs, so the game's update already sees the new time.
        // Frames run from this class should go through here; calling h_.frame directly would leave
        // the clock behind.
        if (h_.clock) h_.clock->advance_seconds(kFrameSeconds);
        h_.frame();
    }

    // One frame of an `until` wait. The services' worker threads (a purchase written to
    // disk, a save) take real time, which a headless frame hardly does: past the first
    // frames each one also lets 5 ms of real time pass, so the 3000 frames of the limit
    // span 15 s however loaded the machine is.
    void waiting_frame(int i) {
        frame();
        if (i >= 100) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    bool command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        Engine& e = *h_.engine;
        Input& in = e.world().input();
        auto need = [&](size_t n) { return w.size() == n + 1; };

        if (c == "seed") {
            uint64_t s;
            if (!need(1) || !parse_number(w[1], s)) return fail("usage: seed N");
            if (h_.random) h_.random->seed(s);
        } else if (c == "clock") {
            if (!need(1)) return fail("usage: clock YYYY-MM-DDTHH:MM:SS");
            if (!h_.clock || !h_.clock->set_from_text(w[1])) return fail("bad clock time \"" + w[1] + "\"");
        } else if (c == "ntp" && w.size() == 2 && w[1] == "clock") {
            // The network time follows the script's clock (daily rewards move with `clock`).
            if (!h_.platform || !h_.clock) return fail("ntp clock needs the platform services and the script's clock");
            h_.platform->steer_network_time(h_.clock);
        } else if (c == "ntp") {
            TimeServer server;
            if (!need(1) || !parse_time_server(w[1], server)) return fail("usage: ntp HOST:PORT | off | clock");
            if (h_.platform) h_.platform->network_time().set_server(server);
        } else if (c == "prefs" && h_.scene_holds_save && h_.scene_holds_save()) {
            return fail("prefs set while \"" + e.world().scene_name() +
                        "\" runs would be overwritten by its autosave; set it before the scene starts");
        } else if (c == "prefs" || c == "plain") {
            return set_pref(c == "prefs" ? h_.prefs : h_.plain, w, c == "plain");
        } else if (c == "scene") {
            if (!need(1)) return fail("usage: scene NAME");
            if (!e.has_scene(w[1])) return fail("no scene named \"" + w[1] + "\"");
            e.load_scene(w[1]);
            for (int i = 0; i < 600 && (e.switch_pending() || e.world().scene_name() != w[1]); ++i) frame();
            if (e.world().scene_name() != w[1]) return fail("scene \"" + w[1] + "\" did not become active");
        } else if (c == "until") {
            // Frames until a node shows or goes (work of the services' worker threads
            // takes real time), at most 3000 frames.
            if (w.size() >= 4 && w[1] == "text") {
                // until text NAME TEXT...: a visible label shows that text.
                std::string want = w[3];
                for (size_t i = 4; i < w.size(); ++i) want += " " + w[i];
                auto shows = [&] {
                    Node* n = e.world().find_visible(w[2]);
                    return n && n->kind() == NodeKind::Label && static_cast<Label*>(n)->text() == want;
                };
                for (int i = 0; i < 3000 && !shows(); ++i) waiting_frame(i);
                if (!shows()) return fail("\"" + w[2] + "\" did not show \"" + want + "\"");
                return true;
            }
            if (need(2) && w[1] == "file") {
                // until file PATH: frames until a file exists, for a test that changes the
                // machine around the game (a disk it fills) and must know the game saw it.
                // Real time passes between these frames; at most a minute of it.
                auto exists = [&] { return std::filesystem::exists(w[2]); };
                for (int i = 0; i < 12000 && !exists(); ++i) waiting_frame(i);
                if (!exists()) return fail("the file \"" + w[2] + "\" did not appear");
                return true;
            }
            if (!need(2) || (w[1] != "shown" && w[1] != "hidden"))
                return fail("usage: until shown|hidden NAME | until text NAME TEXT | until file PATH");
            const bool want = w[1] == "shown";
            for (int i = 0; i < 3000 && (e.world().find_visible(w[2]) != nullptr) != want; ++i) waiting_frame(i);
            if ((e.world().find_visible(w[2]) != nullptr) != want) return fail("\"" + w[2] + "\" did not become " + w[1]);
        } else if (c == "frames") {
            int n;
            if (!need(1) || !parse_number(w[1], n) || n < 0 || n > 10'000'000) return fail("usage: frames N");
            for (int i = 0; i < n; ++i) frame();
        } else if (c == "wait") {
            double s;
            if (!need(1) || !parse_number(w[1], s) || !std::isfinite(s) || s < 0 || s > 1e6)
                return fail("usage: wait SECONDS");
            double until = e.world().time().time + s;
            // Frozen time (time scale 0) still runs frames; stop after the same span of real frames.
            long guard = long(s * 30) + 2;
            while (e.world().time().time + 1e-9 < until && guard-- > 0) frame();
        } else if (c == "tap" || c == "hold") {
            float x, y;
            if (!need(2) || !parse_number(w[1], x) || !parse_number(w[2], y)) return fail("usage: " + c + " X Y");
            in.finger_down(kFingerId, x, y);
            frame();
            if (c == "tap") {
                in.finger_up(kFingerId, x, y);
                frame();
            }
        } else if (c == "drag") {
            // drag X0 Y0 X1 Y1 [FRAMES]: a finger goes down, moves in even steps over
            // FRAMES frames (default 10) and lifts (scratching, sliders).
            float x0, y0, x1, y1;
            float steps = 10;
            if (w.size() < 5 || !parse_number(w[1], x0) || !parse_number(w[2], y0) || !parse_number(w[3], x1) ||
                !parse_number(w[4], y1) || (w.size() > 5 && (!parse_number(w[5], steps) || steps < 1 || steps > 600)))
                return fail("usage: drag X0 Y0 X1 Y1 [FRAMES]");
            in.finger_down(kFingerId, x0, y0);
            frame();
            const int n = int(steps);
            for (int i = 1; i <= n; ++i) {
                const float t = float(i) / float(n);
                in.finger_move(kFingerId, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
                frame();
            }
            in.finger_up(kFingerId, x1, y1);
            frame();
        } else if (c == "release") {
            in.finger_up(kFingerId, 0, 0);
            frame();
        } else if (c == "press") {
            // A name may hold blanks ("btn_ Japanese"): the rest of the line.
            if (w.size() < 2) return fail("usage: press NAME");
            std::string name = w[1];
            for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
            return press(name);
        } else if (c == "type") {
            // type TEXT: the text is committed to the focused input field, as the
            // keyboard and the input method commit it; then a frame.
            const std::string text = rest_of_line();
            if (text.empty()) return fail("usage: type TEXT");
            if (!e.ui().focused()) return fail("type: no input field has the keyboard (press it first)");
            in.text_input(text);
            frame();
        } else if (c == "back") {
            in.back_down();
            in.back_up();
            frame();
        } else if (c == "key" && need(1) && (w[1] == "enter" || w[1] == "escape" || w[1] == "left" ||
                                             w[1] == "right" || w[1] == "up" || w[1] == "down" ||
                                             w[1] == "tab" || w[1] == "shift+tab" || w[1] == "space")) {
            // key enter|escape|left|right|up|down|tab|shift+tab|space: the key as the window
            // gives it, then a frame (Escape goes down and up across two frames, like a press).
            const std::string& k = w[1];
            if (k == "enter") in.confirm();
            if (k == "space") in.select();
            if (k == "tab") in.focus_step(1);
            if (k == "shift+tab") in.focus_step(-1);
            if (k == "escape") in.back_down();
            if (k == "left") in.scroll_steps(-1, 0, false);
            if (k == "right") in.scroll_steps(1, 0, false);
            if (k == "up") in.scroll_steps(0, -1, false);
            if (k == "down") in.scroll_steps(0, 1, false);
            frame();
            if (k == "escape") {
                in.back_up();
                frame();
            }
        } else if (c == "wheel") {
            // wheel STEPS X Y: notches down (negative: up) with the pointer at canvas X Y.
            float steps = 0, x = 0, y = 0;
            if (!need(3) || !parse_number(w[1], steps) || !parse_number(w[2], x) || !parse_number(w[3], y))
                return fail("usage: wheel STEPS X Y");
            in.scroll_steps(0, steps, true, x, y);
            frame();
        } else if (c == "key") {
            // key F1..F12: a function key goes down before the next frame, which then runs.
            int n = 0;
            if (need(1) && w[1].size() >= 2 && (w[1][0] == 'F' || w[1][0] == 'f')) {
                const std::string_view digits = std::string_view(w[1]).substr(1);
                std::from_chars(digits.data(), digits.data() + digits.size(), n);
            }
            if (n < 1 || n > 12) return fail("usage: key F1..F12|enter|escape|left|right|up|down|tab|shift+tab|space");
            in.function_key(n);
            frame();
        } else if (c == "ad" || c == "purchase" || c == "signin") {
            static const std::vector<std::string> ad = {"complete", "close", "fail"},
                                                  pu = {"approve", "fail"}, si = {"ok", "fail"};
            const auto& ok = c == "ad" ? ad : c == "purchase" ? pu : si;
            if (!need(1) || std::find(ok.begin(), ok.end(), w[1]) == ok.end()) return fail("bad argument to " + c);
            if (!h_.platform) return fail(c + " needs the platform services");
            const std::string& a = w[1];
            if (c == "ad") {
                h_.platform->steer_next_ad(a == "complete" ? AdOutcome::Complete
                                           : a == "close"  ? AdOutcome::Close
                                                           : AdOutcome::Fail);
            } else if (c == "purchase") {
                h_.platform->steer_next_purchase(a == "approve");
            } else {
                h_.platform->steer_next_sign_in(a == "ok");
            }
        } else if (c == "push") {
            if (w.size() < 2) return fail("usage: push SENDER KEY=VALUE ...");
            PushMessage m{w[1], {}};
            for (size_t i = 2; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos || eq == 0) return fail("push data must be KEY=VALUE: " + w[i]);
                m.data[w[i].substr(0, eq)] = w[i].substr(eq + 1);
            }
            if (!h_.platform) return fail("push needs the platform services");
            h_.platform->steer_push(std::move(m));
        } else if (c == "pause") {
            e.app_pause();
            frame();
        } else if (c == "resume") {
            e.app_focus();
            frame();
        } else if (c == "dump") {
            if (!need(2)) return fail("usage: dump prefs|ui|audio FILE");
            std::string text;
            if (w[1] == "prefs") {
                text = dump_prefs_json(*h_.prefs);
            } else if (w[1] == "ui") {
                if (h_.measure) h_.measure();  // labels' sizes as drawn now
                text = dump_ui_json(e);
            } else if (w[1] == "audio") {
                // Whether the music source plays now (the sound switches' effect).
                const AudioDevice* a = e.world().ctx().audio;
                text = std::string("{\"music\": ") + (a && a->has_music() ? "true" : "false") + "}\n";
            } else {
                return fail("usage: dump prefs|ui|audio FILE");
            }
            if (!write_file(w[2], text)) return fail("cannot write " + w[2]);
        } else if (c == "shot") {
            if (!need(1)) return fail("usage: shot FILE.png");
            if (!h_.shot || !h_.shot(w[1])) return fail("cannot write screenshot " + w[1]);
        } else if (c == "draw") {
            if (!need(1) || (w[1] != "on" && w[1] != "off")) return fail("usage: draw on|off");
            if (h_.draw_every_frame) *h_.draw_every_frame = w[1] == "on";
        } else if (c == "quit") {
            e.app_quit();
            quit_ = true;
        } else {
            return fail("unknown command \"" + c + "\"");
        }
        return true;
    }

    // The same checks as the prefs command: a bounded key without NUL, an int within
    // 32 bits, a finite float, a bounded text.
    bool set_pref(PrefStore* store, const std::vector<std::string>& w, bool plain) {
        const std::string usage = plain ? "usage: plain set KEY int|float|string VALUE"
                                        : "usage: prefs set KEY int|long|float|string VALUE";
        // At least one word must follow the kind, so an empty string can't be set from a script.
        if (w.size() < 5 || w[1] != "set" || !store) return fail(usage);
        const std::string& key = w[2];
        const std::string& kind = w[3];
        // Refused here because parse_pref_value is shared by both stores and is not told which one
        // the value is for.
        if (plain && kind == "long") return fail(usage);
        // A string value may contain spaces: the rest of the line after the kind.
        std::string text = w[4];
        for (size_t i = 5; i < w.size(); ++i) text += " " + w[i];
        std::string why;
        if (!valid_pref_key(key, why)) return fail(why);
        std::optional<PrefValue> value = parse_pref_value(kind, text, why);
        if (!value) return fail(why);
        store->set_value(key, *value);
        // Flushed at once, so that a failed write is reported at the line that caused it and not
        // at the end of the run.
        if (!store->flush()) return fail("the store could not be written: " + std::string(trouble_text(store->trouble())));
        return true;
    }

    // Sends a real press and lift through the input instead of calling the button, so a node
    // covered by something else fails as it would for a player. When several words were given, the
    // name arrives already joined with single blanks.
    bool press(const std::string& name) {
        Engine& e = *h_.engine;
        Node* n = e.world().find_visible(name);
        if (!n) return fail("press: no visible node named \"" + name + "\"");
        if (n->kind() == NodeKind::Label && h_.measure) h_.measure();  // a label's size comes from its text
        Vec2 p = centre_of(*n);
        Node* hit = e.ui().hit_test(e.world(), p);
        // A hit on nothing is let through: the finger still goes down at that point. Only an
        // unrelated node on top is an error, and its path is given so that the script's writer can
        // find it.
        if (hit && !is_same_or_related(hit, n))
            return fail("press: \"" + name + "\" is covered by \"" + hit->path() + "\"");
        Input& in = e.world().input();
        in.finger_down(kFingerId, p.x, p.y);
        frame();
        in.finger_up(kFingerId, p.x, p.y);
        frame();
        return true;
    }

    ScriptHost& h_;
    std::ostream& err_;
    std::string name_;
    int line_no_ = 0;
    std::string line_;  // the current line, its comment cut off
    bool quit_ = false;
};

// Adds the node and then its children to one flat array, parent before child, so the tree shows
// only in "path". Inactive nodes are written too, with "active" and "self_active" to tell them
// apart.
void dump_node(const Node& n, nlohmann::json& out) {
    nlohmann::json j;
    j["path"] = n.path();
    j["name"] = n.name();
    j["kind"] = kind_name(n.kind());
    j["active"] = n.active();
    j["self_active"] = n.active_self();
    // Each object has the same keys whatever its kind: a node that is no label has an empty text,
    // and one that is neither sprite nor button has an empty sprite and a fill of 1. A reader need
    // not test for missing keys.
    j["text"] = n.kind() == NodeKind::Label ? static_cast<const Label&>(n).text() : std::string();
    bool sprite = n.kind() == NodeKind::Sprite || n.kind() == NodeKind::Button;
    j["sprite"] = sprite ? static_cast<const Sprite&>(n).sprite() : std::string();
    j["fill"] = sprite ? static_cast<const Sprite&>(n).fill() : 1.0f;
    j["alpha"] = n.alpha();
    j["x"] = n.position.x;
    j["y"] = n.position.y;
    j["depth"] = n.depth;
    // Pushed before the children are visited, which gives the parent-first order; j is moved from
    // and must not be used after this.
    out.push_back(std::move(j));
    for (const Node* c : n.children()) dump_node(*c, out);
}

}  // namespace

// Returns 0 when the script ends or quits and 2 at the first failed command. The name serves only
// as the prefix of messages. Each call has its own Runner, so line numbers start again at 1.
int run_script(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& err) {
    Runner r(host, err, name);
    return r.run(text);
}

std::string dump_ui_json(Engine& engine) {
    nlohmann::json out = nlohmann::json::array();
    // The scene root itself is left out and only what hangs below it is written, so an empty scene
    // gives an empty array. The JSON library sorts the keys of each object, which keeps two dumps
    // easy to compare.
    for (const Node* c : engine.world().scene_root()->children()) dump_node(*c, out);
    return out.dump(1) + "\n";
}

}  // namespace tr
