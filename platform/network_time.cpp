/*
 * Turns a time server text into a TimeServer. parse_time_server() splits it at commas and hands
 * each piece to parse_one(), which checks a host and its optional port; the first piece becomes
 * the main server, later ones go to the list of further servers. Both write their results only on
 * success, so a refused text leaves the caller's value as it was.
 */
#include "platform/network_time.h"

#include <charconv>

namespace tr {

namespace {

bool parse_one(const std::string& text, std::string& host, uint16_t& port);

}  // namespace

bool parse_time_server(const std::string& text, TimeServer& out) {
    if (text == "off") {
        out = {"", 123, true, {}};
        return true;
    }
    TimeServer t;
    size_t from = 0;
    for (int n = 0;; ++n) {
        const size_t comma = text.find(',', from);
        std::string host;
        uint16_t port = 123;
        // The fifth piece is refused. When no comma is left, the huge length is clamped by
        // substr() to the end; "a," leaves an empty last piece, which fails.
        if (n == 4 || !parse_one(text.substr(from, comma - from), host, port)) return false;
        if (n == 0) {
            t.host = host;
            t.port = port;
        } else {
            t.more.emplace_back(host, port);
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    out = std::move(t);
    return true;
}

namespace {

bool parse_one(const std::string& text, std::string& out_host, uint16_t& out_port) {
    std::string host = text;
    uint16_t port = 123;
    size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        const char* b = text.data() + colon + 1;
        const char* e = text.data() + text.size();
        unsigned p = 0;
        auto [end, ec] = std::from_chars(b, e, p);
        // "host:" has no digits and "host:12x" stops before the end, so both fail; 65535 passes,
        // 65536 does not.
        if (ec != std::errc() || end != e || p == 0 || p > 65535) return false;
        port = uint16_t(p);
    }
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    out_host = host;
    out_port = port;
    return true;
}

}  // namespace

}  // namespace tr
