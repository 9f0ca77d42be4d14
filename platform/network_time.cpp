/*
 * Turns the text of a time-server setting into host, port and off flag, writing to out only once
 * the whole text has passed.
 */
#include "platform/network_time.h"

#include <charconv>

namespace tr {

bool parse_time_server(const std::string& text, TimeServer& out) {
    if (text == "off") {
        out = {"", 123, true};
        return true;
    }
    std::string host = text;
    uint16_t port = 123;
    size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        const char* b = text.data() + colon + 1;
        const char* e = text.data() + text.size();
        unsigned p = 0;
        auto [end, ec] = std::from_chars(b, e, p);
        // The wider unsigned lets 65536 be refused rather than wrap to 0. "host:" fails as well,
        // since from_chars finds no digit there.
        if (ec != std::errc() || end != e || p == 0 || p > 65535) return false;
        port = uint16_t(p);
    }
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    out = {host, port, false};
    return true;
}

}  // namespace tr
