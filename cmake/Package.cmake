# The Debian package (`make deb`): the program from src/, and here what a desktop and Debian expect beside it:
# the icon's PNG sizes, the manual page and the package's documents. The package's version is the project's.
include(GNUInstallDirs)
set(TALLOMIR_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TALLOMIR_ICON_DIR ${CMAKE_BINARY_DIR}/package/icons)
set(TALLOMIR_ICON_PNGS)
foreach(LSize IN LISTS TALLOMIR_ICON_SIZES)
  list(APPEND TALLOMIR_ICON_PNGS ${TALLOMIR_ICON_DIR}/${LSize}x${LSize}/apps/tallomir.png)
endforeach()
add_custom_command(OUTPUT ${TALLOMIR_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:tallomir_iconpng> ${PROJECT_SOURCE_DIR}/resources/icons/tallomir.svg ${TALLOMIR_ICON_DIR}
          ${TALLOMIR_ICON_SIZES}
  DEPENDS tallomir_iconpng ${PROJECT_SOURCE_DIR}/resources/icons/tallomir.svg
  COMMENT "Drawing the icon's PNG sizes"
  VERBATIM)

# Debian ships manual pages and changelogs compressed, without a time stamp in the gzip header.
configure_file(${PROJECT_SOURCE_DIR}/resources/man/tallomir.1 ${CMAKE_BINARY_DIR}/package/tallomir.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
set(TALLOMIR_PACKAGE_GZIPPED)
foreach(LFile tallomir.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/${LFile}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_BINARY_DIR}/package/${LFile}
            ${CMAKE_BINARY_DIR}/package/${LFile}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/package/${LFile}
    VERBATIM)
  list(APPEND TALLOMIR_PACKAGE_GZIPPED ${CMAKE_BINARY_DIR}/package/${LFile}.gz)
endforeach()
add_custom_target(tallomir_package_files ALL DEPENDS ${TALLOMIR_ICON_PNGS} ${TALLOMIR_PACKAGE_GZIPPED})

install(DIRECTORY ${TALLOMIR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/package/tallomir.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallomir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tallomir developers <tallomir@tallomir.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "very little calendar in the tray")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tallomir lives in the desktop's notification area. A click on its icon pops up\n"
    "a small window with a month calendar and the coming days with their events,\n"
    "from Google Calendar (read-only), ICS feeds and the Orlani task file, merged\n"
    "into one offline cache.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(TALLOMIR_UPDATE_SITE_BASE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALLOMIR_UPDATE_SITE_BASE})
endif()
# The libraries come from the binary; neither the program it starts to open links and the help (xdg-open) nor the
# plugins Qt loads while it runs do. The platform, image-format and TLS plugins it loads ship with the Qt libraries
# the binary links; the SVG image format and icon engine, which draw the tray icon and the buttons, do not, nor does
# the platform plugin for a Wayland display without X11 (without it Qt would abort).
# tools/check_package_plugins.sh checks the installed package against what the program really loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libqt6svg6, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
