/*
 * Checks how the way of drawing is picked: GL driver names are sorted into software and hardware,
 * the setting's text is parsed, and a forced request wins over what the machine offers while Auto
 * follows it. Plain arguments, an environment variable and a temporary directory stand in for the
 * machine, so no real GPU is needed.
 */
#include "render/backend/renderer_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tr::render {
namespace {

TEST(RendererChoice, SoftwareOpenGlDriversAreRecognised) {
    // LLVMPIPE in the list shows that letter case does not matter.
    for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa swrast",
                             "GDI Generic", "LLVMPIPE"})
        EXPECT_TRUE(is_software_gl(soft)) << soft;
    // The word Mesa alone does not mean software, and an empty name is not taken for software
    // either.
    for (const char* hw : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                           "NVIDIA GeForce GTX 1650/PCIe/SSE2", "virgl", ""})
        EXPECT_FALSE(is_software_gl(hw)) << hw;
}

TEST(RendererChoice, SettingForcesAWayAndAutoFollowsTheMachine) {
    RendererRequest r;
    ASSERT_TRUE(parse_renderer_request("Cairo", r));
    EXPECT_EQ(r, RendererRequest::Cairo);
    ASSERT_TRUE(parse_renderer_request("gpu", r));
    EXPECT_EQ(r, RendererRequest::Accelerated);
    EXPECT_FALSE(parse_renderer_request("vulkan", r));

    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    std::string why;
    EXPECT_EQ(choose_renderer(RendererRequest::Auto, false, why), RendererKind::Cairo);
    EXPECT_EQ(choose_renderer(RendererRequest::Auto, true, why), RendererKind::Accelerated);
    EXPECT_EQ(choose_renderer(RendererRequest::Software, true, why), RendererKind::Software);
    EXPECT_EQ(choose_renderer(RendererRequest::Accelerated, false, why), RendererKind::Accelerated);
    // why is checked right after the forced Accelerated call, as every call is handed the same
    // string.
    EXPECT_NE(why.find("setting"), std::string::npos);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // With the variable set, Auto picks Cairo although a GPU is reported.
    EXPECT_EQ(choose_renderer(RendererRequest::Auto, true, why), RendererKind::Cairo);
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

TEST(RendererChoice, GpuDeviceIsARenderNode) {
    auto dir = std::filesystem::temp_directory_path() / ("tr_dri_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(has_gpu_device(dir.c_str()));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next check.
    std::ofstream(dir / "card0").put('x');  // a display card alone does not render for us
    EXPECT_FALSE(has_gpu_device(dir.c_str()));
    std::ofstream(dir / "renderD128").put('x');
    EXPECT_TRUE(has_gpu_device(dir.c_str()));
    EXPECT_FALSE(has_gpu_device((dir / "missing").c_str()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tr::render
