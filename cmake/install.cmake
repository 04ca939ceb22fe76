# `cmake --install` and the Debian package (cpack -G DEB in the build folder).
#
#   PREFIX/bin/curvana
#   PREFIX/lib/curvana/              libcurvana_windows.so, the windows (loaded by the program)
#   PREFIX/share/curvana/            vortadef.txt, readme.txt, examples/ (read-only start-up
#                                    copies; the program keeps the user's files in
#                                    ~/.local/share/Curvana)
#   PREFIX/share/applications/       the desktop entry
#   PREFIX/share/metainfo/           the AppStream metadata
#   PREFIX/share/mime/packages/      the type of parameter files (*.par, *.PAR)
#   PREFIX/share/icons/hicolor/      the icon, SVG and PNG (a figure drawn by Curvana)
#   PREFIX/share/man/man1/curvana.1  the manual page
include(GNUInstallDirs)
set(CURVANA_ID org.example.curvana)
set(CURVANA_LINUX ${CMAKE_SOURCE_DIR}/data/linux)

install(TARGETS curvana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The windows' library, where the program looks for it: PREFIX/lib/curvana.
install(TARGETS curvana_windows LIBRARY DESTINATION lib/curvana)
install(FILES ${CMAKE_SOURCE_DIR}/data/vortadef.txt ${CMAKE_SOURCE_DIR}/data/readme.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/curvana)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/curvana/examples
    FILES_MATCHING PATTERN "*.PAR" PATTERN "*.par")
install(FILES ${CURVANA_LINUX}/${CURVANA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CURVANA_LINUX}/${CURVANA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CURVANA_LINUX}/${CURVANA_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CURVANA_LINUX}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${CURVANA_ID}.svg)
install(FILES ${CURVANA_LINUX}/icon-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME ${CURVANA_ID}.png)
install(FILES ${CURVANA_LINUX}/curvana.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The icon is a figure drawn by the program from data/linux/icon.PAR (scripts/make_icon.sh).

# Installing and packaging need only the program built, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curvana)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Curvana developers <curvana@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws ornamental parametric figures")
set(CPACK_PACKAGE_DESCRIPTION
    "Curvana draws ornamental figures from parametric curves, twisted, mirrored and\n"
    "coloured, and series of them. Without a window it renders figures to PNG, SVG\n"
    "or the frames of a series.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://curvana.example.org)
# The libraries' packages from the shared libraries the program links; xdg-utils opens the
# user guide and the definitions file ("?" and the definitions key).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
