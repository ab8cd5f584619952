# Installing the game (cmake --install) and the Debian package (scripts/package).
# Everything the installed game reads lives under one prefix: the executable in
# bin/, its content in share/voltchain/content, found relative to the executable.
include(GNUInstallDirs)

set(app_id org.voltchain.Voltchain)
target_compile_definitions(voltchain PRIVATE VOLTCHAIN_APP_ID="${app_id}")

# The release the version belongs to, for the man page, the metadata and the package's changelog.
set(VOLTCHAIN_RELEASE_DATE 2027-01-04)
set(RELEASE_DATE ${VOLTCHAIN_RELEASE_DATE})
# The changelog wants the day of the week too; date(1) is part of every Debian system.
execute_process(COMMAND date -u -R -d "${VOLTCHAIN_RELEASE_DATE} 12:00" OUTPUT_VARIABLE RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR})

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/voltchain)  # Debian names it after the package
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/${app_id}.desktop.in ${generated}/${app_id}.desktop @ONLY)
configure_file(${packaging}/${app_id}.metainfo.xml.in ${generated}/${app_id}.metainfo.xml @ONLY)
configure_file(${packaging}/voltchain.6.in ${generated}/voltchain.6 @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
# Debian keeps manual pages and changelogs compressed, without a timestamp in the header.
add_custom_command(OUTPUT ${generated}/voltchain.6.gz ${generated}/changelog.gz
  COMMAND gzip -9n -c ${generated}/voltchain.6 > ${generated}/voltchain.6.gz
  COMMAND gzip -9n -c ${generated}/changelog > ${generated}/changelog.gz
  DEPENDS ${generated}/voltchain.6 ${generated}/changelog)
add_custom_target(voltchain_docs ALL DEPENDS ${generated}/voltchain.6.gz ${generated}/changelog.gz)

install(TARGETS voltchain RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/voltchain/content
  PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/content/README.md DESTINATION ${docdir} RENAME content.md)
install(FILES ${generated}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${app_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/content/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
  RENAME ${app_id}.png)
install(FILES ${generated}/voltchain.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${docdir})

# The Debian package: voltchain_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltchain)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Voltchain developers <voltchain@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: the fonts of the texts, the GL and EGL libraries SDL opens for the window
# and for screenshots, and Mesa's drivers behind them where the GPU brings none of its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-cjk, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D arcade runner with a chain of batteries")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A chain of batteries runs along a curved road: drag sideways to steer the
first battery, pick up loose batteries, pass gates, dodge slicers, power toys
through sockets and end each level in a finish that turns batteries into
coins. Between runs the coins buy upgrades, battery skins and stations.

Thirty-seven levels in eight chapters, in twelve languages.")
include(CPack)
