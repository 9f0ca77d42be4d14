/*
 * Passes text between std::string and the SDL clipboard; a failed write is logged and returns
 * false, a null read becomes an empty string.
 */
#include "app/sdl_clipboard.h"

#include <SDL.h>

#include "engine/util/log.h"

namespace tr {

bool SdlClipboard::set_text(std::string_view text) {
    // SDL reads up to a terminating zero, which a string_view need not have.
    std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        log_warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlClipboard::text() const {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace tr
