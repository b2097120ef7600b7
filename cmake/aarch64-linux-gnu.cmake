# Cross build for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler, against an
# arm64 root of the game's Debian packages. The root's folder comes from the variable
# HOLDOUT_ARM64_SYSROOT (in the environment or on the command line); scripts/cross-arm64.sh makes
# it and sets it. Programs built here run under qemu-aarch64-static with that root as their /,
# which ctest and the program tests use through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

# The environment is read again in every try-compile project, where the cache is not.
if(NOT HOLDOUT_ARM64_SYSROOT AND DEFINED ENV{HOLDOUT_ARM64_SYSROOT})
  set(HOLDOUT_ARM64_SYSROOT "$ENV{HOLDOUT_ARM64_SYSROOT}")
endif()
if(NOT HOLDOUT_ARM64_SYSROOT OR NOT IS_DIRECTORY "${HOLDOUT_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "HOLDOUT_ARM64_SYSROOT must name an arm64 root with the game's packages "
                      "(scripts/cross-arm64.sh makes one); got '${HOLDOUT_ARM64_SYSROOT}'")
endif()
set(ENV{HOLDOUT_ARM64_SYSROOT} "${HOLDOUT_ARM64_SYSROOT}")

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${HOLDOUT_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${HOLDOUT_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the root's .pc files and prefixes their paths with the root.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${HOLDOUT_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${HOLDOUT_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${HOLDOUT_ARM64_SYSROOT}/usr/share/pkgconfig")

find_program(HOLDOUT_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${HOLDOUT_QEMU_AARCH64};-L;${HOLDOUT_ARM64_SYSROOT}")
