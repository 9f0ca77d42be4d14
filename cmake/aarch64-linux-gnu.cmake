# Cross build for 64-bit ARM (the CPUs of phones) on a Debian machine with the
# cross compiler and the :arm64 development packages installed side by side with
# the native ones (scripts/test-arm64 installs them).
#
# Debian's cross compiler already searches the multiarch folders
# (/usr/include/aarch64-linux-gnu, /usr/lib/aarch64-linux-gnu) where the :arm64
# packages put their files, and its C library lives in /usr/aarch64-linux-gnu, so
# no --sysroot is passed: both roots are searched for libraries and CMake
# packages, and pkg-config only ever sees the arm64 .pc files.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(TR_ARM64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${TR_ARM64_SYSROOT} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the arm64 .pc files (plus the architecture-independent ones).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Test executables, test discovery and build-time tools run under user-mode
# emulation. The programs' root for the dynamic loader is / and not the cross C
# library's folder: the :arm64 libraries pull in Debian's own arm64 C library, whose
# libc.so.6 the loader finds through the system's library cache, and a loader from
# the cross package (an older build of the same version) with that libc.so.6 hangs
# in the first pthread_create. From / the loader and the C library are one build.
find_program(TR_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(TR_ARM64_RUN_ROOT / CACHE PATH "Root given to qemu-aarch64 -L for the dynamic loader")
set(CMAKE_CROSSCOMPILING_EMULATOR ${TR_QEMU_AARCH64} -L ${TR_ARM64_RUN_ROOT})
