#pragma once
// Automation scripts for headless runs: one command a line, '#' starts a comment.
// Frames advance at exactly 1/30 s. An unknown command, a bad argument or a failed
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
    std::function<void()> frame;            // run one frame (update + draw)
    std::function<bool(const std::string& png_path)> shot;  // write the last frame
};

// Runs the script text; `name` is used in messages. Returns the process exit status
// (0 done, 2 stopped on an error); messages go to `err`.
int run_script(const std::string& text, const std::string& name, ScriptHost& host, std::ostream& err);

// The active scene's nodes, depth-first, as the JSON array `dump ui` writes.
std::string dump_ui_json(Engine& engine);

}  // namespace tr
