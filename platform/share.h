#pragma once
// Sharing a text: on a phone the system's share chooser; here the text goes to the
// clipboard (the game then tells the player it was copied).
#include <string_view>

namespace tr {

class Clipboard;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool share_text(std::string_view text) = 0;  // false: nothing was shared
};

class ClipboardShare final : public ShareSheet {
public:
    explicit ClipboardShare(Clipboard& clipboard) : clipboard_(clipboard) {}
    bool share_text(std::string_view text) override;
    int shared = 0;  // texts handed over

private:
    Clipboard& clipboard_;
};

}  // namespace tr
