// libFuzzer target: the network-time reply parser. The first 8 bytes are the transmit
// timestamp the request carried, the rest is the datagram that came back. A reply is
// taken only when it keeps every promise of a trusted answer, and then its time is the
// transmit timestamp's milliseconds, read in the era of the 2036 wrap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sntp_client.h"

namespace {
uint64_t be(const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    const uint64_t sent = be(data, 8);
    const uint8_t* reply = data + 8;
    const size_t n = size - 8;
    auto ms = tr::parse_sntp_reply(reply, n, sent);
    if (!ms) return 0;
    if (n < tr::kSntpPacketSize) std::abort();
    if ((reply[0] & 7) != 4 || (reply[0] >> 6) == 3 || reply[1] == 0 || reply[1] > 15) std::abort();
    if (be(reply + 24, 8) != sent) std::abort();
    const uint64_t secs = be(reply + 40, 4), frac = be(reply + 44, 4);
    if (secs == 0 && frac == 0) std::abort();
    // Seconds with the top bit clear are past the 2036 wrap: the next era.
    const uint64_t era_secs = (secs & 0x80000000u) ? secs : secs + (uint64_t(1) << 32);
    if (*ms != era_secs * 1000 + ((frac * 1000) >> 32)) std::abort();
    // The request the parser answers to is what we send: mode 3, our timestamp.
    const tr::SntpPacket req = tr::build_sntp_request(sent);
    if (req[0] != 0x1B || be(req.data() + 40, 8) != sent) std::abort();
    return 0;
}
