# Install layout and the Debian package of the application.
#
# Everything the package holds is in the "catalogue" component, so that
# `cmake --install <build> --component catalogue` and cpack lay out the same
# files: the executable in bin/, its assets in share/addon-catalogue/assets
# (where the executable looks for them relative to itself: ../share/...),
# the desktop entry and its icon. Development tools (the stand-in game, the
# generator scripts beside some assets) stay out of it.

include(GNUInstallDirs)

set(ADDON_PACKAGE_COMPONENT catalogue)

install(TARGETS addon-catalogue
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT ${ADDON_PACKAGE_COMPONENT})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/addon-catalogue/assets
  COMPONENT ${ADDON_PACKAGE_COMPONENT}
  PATTERN "*.py" EXCLUDE
  PATTERN "__pycache__" EXCLUDE
  PATTERN "tools" EXCLUDE
  PATTERN "README.md" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/addon-catalogue.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT ${ADDON_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/addon-catalogue.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
  COMPONENT ${ADDON_PACKAGE_COMPONENT})
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVu-LICENSE.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/addon-catalogue
  COMPONENT ${ADDON_PACKAGE_COMPONENT})

# --- CPack: one Debian package, addon-catalogue_<version>_<arch>.deb --------
set(CPACK_PACKAGE_NAME addon-catalogue)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Add-on Catalogue developers")
set(CPACK_PACKAGE_CONTACT "Add-on Catalogue developers <maintainers@addoncatalogue.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Catalogue of add-ons for a sandbox game")
set(CPACK_PACKAGE_DESCRIPTION
  "A phone-style catalogue of add-ons (maps, skins, textures) for a sandbox game.\n\
Browse the list, look at each add-on's pictures and versions, and hand the\n\
add-on file to the game. Runs in a window, or headless for scripted runs.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY addon-catalogue)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/")

# Only the package's component: the other install rules of the tree (the
# stand-in game among them) are not built for a package and must not run.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};${ADDON_PACKAGE_COMPONENT};/")

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://addoncatalogue.invalid/")

# The runtime libraries: read off the executable by dpkg-shlibdeps where it
# exists; otherwise the SDL2 runtime packages of Debian 12 by name. The font
# is shipped in the assets, so no font package is needed.
find_program(ADDON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ADDON_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.10), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libfmt9, libstdc++6 (>= 12), libc6 (>= 2.34)")
endif()

include(CPack)
