#pragma once
// The system clipboard of a windowed run, through SDL (which the game itself never
// includes); the program hands it to the platform layer for sharing.
#include "platform/clipboard.h"

namespace tr {

class SdlClipboard final : public Clipboard {
public:
    bool set_text(std::string_view text) override;
    std::string text() const override;
};

}  // namespace tr
