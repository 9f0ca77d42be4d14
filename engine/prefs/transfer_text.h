#pragma once
// Text forms for carrying a save between machines by hand: base64 (what a clipboard
// and a text field keep intact) and a 256-bit digest that tells a damaged or cut text
// from a whole one.
#include <optional>
#include <string>
#include <string_view>

namespace tr {

std::string to_base64(std::string_view bytes);                    // standard alphabet, padded
std::optional<std::string> from_base64(std::string_view text);    // nullopt on any stray byte
std::string digest_hex(std::string_view bytes);                   // BLAKE2b-256, lower-case hex

}  // namespace tr
