# Where `cmake --install` (and so the Debian package) puts the game, laid out as Debian lays out
# its games: the program in games/ (/usr/games/holdout), its data in share/games/holdout/ (the
# program looks there, ../share/games/holdout from its own folder), the desktop entry, the icons
# at every size, the AppStream record and the manual page.
#
# The desktop entry, the window's class (platform/input/Window.cpp) and the AppStream record's
# launchable all say "holdout"; tests/packaging checks that they agree.
set(HOLDOUT_RELEASE_DATE 2026-12-25) # the day this version was released, for the AppStream record
set(HOLDOUT_APP_ID example.holdout.Holdout)
set(HOLDOUT_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(HOLDOUT_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${HOLDOUT_PACKAGING_DIR}/holdout.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/holdout.metainfo.xml @ONLY)
configure_file(${HOLDOUT_PACKAGING_DIR}/holdout.6.in ${CMAKE_BINARY_DIR}/packaging/holdout.6 @ONLY)
# Manual pages are installed compressed, as Debian keeps them (gzip -9n: no name, no time).
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/holdout.6
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/holdout.6.gz COMMAND_ERROR_IS_FATAL ANY)

# A build of some areas only has no program to install.
if(TARGET holdout)
  install(TARGETS holdout RUNTIME DESTINATION games)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/games/holdout)
  install(FILES ${HOLDOUT_PACKAGING_DIR}/holdout.desktop DESTINATION share/applications)
  foreach(size IN LISTS HOLDOUT_ICON_SIZES)
    install(FILES ${HOLDOUT_PACKAGING_DIR}/icons/${size}x${size}/holdout.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${HOLDOUT_PACKAGING_DIR}/holdout.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/holdout.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/holdout.6.gz DESTINATION share/man/man6)
endif()
