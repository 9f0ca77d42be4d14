#pragma once
// Automation scripts for headless runs: one command a line, '#' starts a comment.
// Frames advance at exactly 1/30 s. Nothing is drawn unless a command needs a picture
// (`shot`; `dump ui` and `press` on a label measure texts) or `draw on` asks for it. An unknown command, a bad argument or a failed
// `press` stops the run with exit status 2 and a message naming the line.
#include <functional>
#include <iosfwd>
#include <string>

namespace tr {

class Engine;
class PrefStore;
class Random;
class FixedClock;
class Platform;

struct ScriptHost {
    Engine* engine = nullptr;
    PrefStore* prefs = nullptr;
    PrefStore* plain = nullptr;
    Random* random = nullptr;
    FixedClock* clock = nullptr;            // advanced with every frame
    Platform* platform = nullptr;           // steered by ad, purchase, signin, push, ntp
    std::function<void()> frame;            // run one frame (update, and the draw list if asked)
    std::function<void()> measure;          // build the draw list now: labels get their sizes
    std::function<bool(const std::string& png_path)> shot;  // draw the frame now and write it
    bool* draw_every_frame = nullptr;       // `draw on|off`: build the draw list every frame
    // True while the running scene keeps the progress in memory and writes it back with
    // its autosave (the chopping screen): a `prefs set` then would be overwritten, so it
    // is refused. Unset: never.
    std::function<bool()> scene_holds_save;
};

// Runs the script text; `name` is used in messages. Returns the process exit status
// (0 done, 2 stopped on an error); messages go to `err`.
int run_script(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& err);

// The active scene's nodes, depth-first, as the JSON array `dump ui` writes.
std::string dump_ui_json(Engine& engine);

}  // namespace tr
