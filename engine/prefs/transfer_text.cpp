/*
 * Turns bytes into base64 and back and computes their digest with libsodium, which each function
 * initialises first because repeated calls are harmless.
 */
#include "engine/prefs/transfer_text.h"

#include <sodium.h>

#include <vector>

namespace tr {

std::string to_base64(std::string_view bytes) {
    if (sodium_init() < 0) return {};
    // The length includes the terminating NUL: 5 bytes need 8 characters, so n is 9 and the text
    // is cut to 8.
    const size_t n = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string out(n, '\0');
    sodium_bin2base64(out.data(), n, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(n - 1);  // the terminating NUL
    return out;
}

std::optional<std::string> from_base64(std::string_view text) {
    if (sodium_init() < 0) return std::nullopt;
    std::string out(text.size() / 4 * 3 + 3, '\0');
    size_t len = 0;
    const char* end = nullptr;
    // No characters are ignored, and decoding stops at the first foreign one. "QUJD!" stops after
    // 4 of 5 characters, so end falls short and the text is refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(len);
    return out;
}

std::string digest_hex(std::string_view bytes) {
    if (sodium_init() < 0) return {};
    unsigned char h[32];
    // Without a key, equal bytes give the same digest on every machine.
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    char hex[sizeof h * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, h, sizeof h);
    return hex;
}

}  // namespace tr
