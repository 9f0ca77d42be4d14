/*
 * Turns the renderer setting and what can be learnt about the machine into one RendererKind plus a
 * reason for the log. The setting text is parsed first, the device directory is probed for a
 * render node the user can open, and choose_renderer weighs the two without touching OpenGL. The
 * driver string helpers serve later, once an OpenGL context is current, to tell a CPU rasteriser
 * from real hardware.
 */
#include "render/backend/renderer_choice.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tr::render {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower on a negative char is undefined.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool parse_renderer_request(std::string_view text, RendererRequest& out) {
    // Case is ignored, and `out` is left untouched when the text is not recognised.
    std::string t = lower(text);
    if (t == "auto" || t.empty()) out = RendererRequest::Auto;
    else if (t == "accelerated" || t == "gpu") out = RendererRequest::Accelerated;
    else if (t == "software") out = RendererRequest::Software;
    else if (t == "cairo") out = RendererRequest::Cairo;
    else return false;
    return true;
}

const char* renderer_kind_name(RendererKind kind) {
    switch (kind) {
        case RendererKind::Accelerated: return "accelerated";
        case RendererKind::Software: return "software";
        case RendererKind::Cairo: return "cairo";
    }
    return "?";
}

bool is_software_gl(std::string_view gl_renderer) {
    // The names below are lower case to match. An empty string gives false, so an unnamed driver
    // counts as hardware.
    std::string r = lower(gl_renderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "lavapipe"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

bool has_gpu_device(const char* dri_dir) {
    std::error_code ec;
    // With `ec`, a directory that cannot be opened yields no entries instead of throwing, so the
    // answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(dri_dir, ec)) {
        std::string name = entry.path().filename().string();
        // A node the user cannot both read and write is passed over.
        if (name.starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

std::string current_gl_renderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

RendererKind choose_renderer(RendererRequest request, bool gpu_device, std::string& reason) {
    switch (request) {
        case RendererRequest::Accelerated:
            reason = "forced by the \"renderer\" setting";
            return RendererKind::Accelerated;
        case RendererRequest::Software:
            reason = "forced by the \"renderer\" setting";
            return RendererKind::Software;
        case RendererRequest::Cairo:
            reason = "forced by the \"renderer\" setting";
            return RendererKind::Cairo;
        case RendererRequest::Auto:
            break;
    }
    const char* forced_soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" count as off; "1" selects cairo even with a GPU.
    if (forced_soft && *forced_soft && std::string_view(forced_soft) != "0") {
        reason = "OpenGL is set to software rendering (LIBGL_ALWAYS_SOFTWARE)";
        return RendererKind::Cairo;
    }
    if (!gpu_device) {
        reason = "no GPU device, OpenGL would rasterise on the CPU";
        return RendererKind::Cairo;
    }
    reason = "a GPU device is present";
    return RendererKind::Accelerated;
}

}  // namespace tr::render
