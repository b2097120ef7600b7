# `cpack -G DEB` in a build folder makes holdout_VERSION_amd64.deb of what cmake/Install.cmake
# installs, under /usr. Its library dependencies come from dpkg-shlibdeps, so they name the
# packages (and versions) the built program really links against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holdout)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Holdout team <team@holdout.example>")
set(CPACK_PACKAGE_VENDOR "The Holdout team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person zombie-survival shooter")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # holdout_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL ES drivers are loaded at run time, so no link names them; most machines want Mesa's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgl1-mesa-dri)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://holdout.example/)
# The package's long description (cpack puts the summary above it): what the game is.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Holdout is a single-player first-person shooter set in a small town overrun
by zombies. Each day you leave your fenced base, loot the day's supply boxes
(ammunition, food and drink, medkits), fight the zombies that roam the
streets, see and hear you and give chase, and get back to the base door to
end the day. Points from kills and loot buy a rifle, a shotgun or a sniper
rifle in the weapon shop; every day brings more zombies.
.
It is made for touch screens and plays as well with a mouse and keyboard
or a game pad. A scripted player can play whole days by itself (--bot).")

include(CPack)
