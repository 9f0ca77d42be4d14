/*
 * Checks that a text has 1 to 4096 bytes before touching the clipboard, and counts it as shared
 * only once the clipboard accepts it.
 */
#include "platform/share.h"

#include "engine/util/log.h"
#include "platform/clipboard.h"

namespace tr {

bool ClipboardShare::share_text(std::string_view text) {
    if (text.empty() || text.size() > 4096) {
        log_warning("share: nothing to share or the text is too long");
        return false;
    }
    if (!clipboard_.set_text(text)) {
        log_warning("share: the clipboard refused the text");
        return false;
    }
    ++shared;
    return true;
}

}  // namespace tr
