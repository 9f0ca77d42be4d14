#pragma once
// Which way the window draws, picked for the machine it runs on:
//   accelerated: SDL's GPU renderer, when OpenGL runs on real graphics hardware;
//   cairo:       the frame drawn on the CPU by the cairo backend at the window's size
//                and shown through one streaming texture of SDL's software renderer,
//                when OpenGL is a software driver (llvmpipe, softpipe, swrast) or
//                missing: there the driver's shader threads cost most of a core
//                while the cairo path draws the same frame in about a millisecond;
//   software:    SDL's software renderer drawing the items itself (the benchmark
//                script bench/window_backends.sh measures it beside the others).
// The "renderer" setting forces one ("auto" by default).
//
// Without a GPU device (/dev/dri render node) Mesa can only rasterise on the CPU, so
// the choice is made before any OpenGL library is loaded: a software driver maps
// tens of megabytes and starts threads that stay for the whole run. With one, the
// accelerated renderer is made and its OpenGL renderer string is checked (Xvfb, for
// one, renders with llvmpipe even on a machine with a GPU); a software driver then
// gives way to the cairo path.
#include <memory>
#include <string>
#include <string_view>

namespace tr::render {

enum class RendererKind { Accelerated, Software, Cairo };
enum class RendererRequest { Auto, Accelerated, Software, Cairo };

// "auto", "accelerated" ("gpu"), "software", "cairo"; false for anything else.
bool parse_renderer_request(std::string_view text, RendererRequest& out);
const char* renderer_kind_name(RendererKind kind);

// What the OpenGL renderer string says about the driver: true for Mesa's and
// others' CPU rasterisers ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
// "Software Rasterizer", "swrast", Microsoft's "GDI Generic").
bool is_software_gl(std::string_view gl_renderer);

// True when the machine has a GPU render node this user may open.
bool has_gpu_device(const char* dri_dir = "/dev/dri");

// GL_RENDERER of the current OpenGL context ("" without one), e.g. after SDL made
// its OpenGL renderer.
std::string current_gl_renderer();

// The choice for a request; `reason` says why in words for the log.
RendererKind choose_renderer(RendererRequest request, bool gpu_device, std::string& reason);

}  // namespace tr::render
