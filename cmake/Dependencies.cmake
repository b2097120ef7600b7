# Third-party libraries, all from the system's packages. Their headers are SYSTEM includes so
# that their warnings never fail our build.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(holdout_glm INTERFACE)
target_include_directories(holdout_glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
target_compile_definitions(holdout_glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(holdout_recast INTERFACE)
target_include_directories(holdout_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(holdout_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(holdout_stb INTERFACE)
target_include_directories(holdout_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR}/stb)

find_package(nlohmann_json REQUIRED)
