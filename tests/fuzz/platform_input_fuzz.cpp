// libFuzzer target: the outside input the platform services read (a push inbox file, a
// saved-game slot file, an address to open, a time-server text) is taken or refused,
// never crashes, and what is taken keeps its promises (an opened address is https on
// the allowed host; a slot read back re-encodes to the same bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/util/log.h"
#include "platform/desktop_game_services.h"
#include "platform/desktop_push_inbox.h"
#include "platform/link_opener.h"
#include "platform/network_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tr::Log::set_stderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    tr::PushMessage m;
    std::string why;
    if (tr::parse_push_message(text, {}, m, why) && m.sender.empty()) std::abort();

    tr::SavedGame g;
    if (tr::DesktopGameServices::decode_slot(text, g) == tr::SlotStatus::Ok &&
        tr::DesktopGameServices::encode_slot(g) != text) {
        // Same content, possibly another spelling of the header: it must read back equal.
        tr::SavedGame again;
        if (tr::DesktopGameServices::decode_slot(tr::DesktopGameServices::encode_slot(g), again) != tr::SlotStatus::Ok ||
            again.data != g.data || again.cover_png != g.cover_png)
            std::abort();
    }

    tr::ScriptedLinkOpener links({"allowed.example"});
    if (links.open(text)) {
        auto a = tr::parse_https_address(text);
        if (!a || a->host != "allowed.example") std::abort();
    }

    tr::TimeServer server;
    (void)tr::parse_time_server(text, server);
    return 0;
}
