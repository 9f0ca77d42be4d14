#pragma once
// The system clipboard for plain text. The desktop one is filled in by the program
// (it lives beside the window, which the game does not include); MemoryClipboard
// keeps the text in memory for tests and headless runs.
#include <string>
#include <string_view>

namespace tr {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool set_text(std::string_view text) = 0;  // false when the system refused
    virtual std::string text() const = 0;
};

class MemoryClipboard final : public Clipboard {
public:
    bool set_text(std::string_view text) override {
        text_ = std::string(text);
        ++writes;
        return true;
    }
    std::string text() const override { return text_; }
    int writes = 0;

private:
    std::string text_;
};

}  // namespace tr
