# The installed game: the program in bin/, its content in share/bowstand/, and what
# the desktop needs to show it (menu entry, icons, AppStream metainfo, man page).
# The version in the metainfo, the man page and --version is the project's.
include(GNUInstallDirs)
set(BOWSTAND_APP_ID org.bowstand.Bowstand)
set(BOWSTAND_RELEASE_DATE 2026-12-25)
set(BOWSTAND_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/bowstand)

# The program finds its content from its own folder, wherever the prefix is.
file(RELATIVE_PATH assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/bowstand)
target_compile_definitions(app PRIVATE BOWSTAND_ASSETS_FROM_BIN="${assets_from_bin}")

set(dist_in ${PROJECT_SOURCE_DIR}/dist)
set(dist_out ${PROJECT_BINARY_DIR}/dist)
configure_file(${dist_in}/bowstand.desktop.in ${dist_out}/${BOWSTAND_APP_ID}.desktop @ONLY)
configure_file(${dist_in}/bowstand.metainfo.xml.in ${dist_out}/${BOWSTAND_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist_in}/bowstand.6.in ${dist_out}/bowstand.6 @ONLY)

install(TARGETS bowstand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${BOWSTAND_INSTALL_ASSETS}
        PATTERN "__pycache__" EXCLUDE)
install(FILES ${dist_out}/${BOWSTAND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${BOWSTAND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist_out}/bowstand.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${dist_in}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
