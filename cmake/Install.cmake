# Where an installed program keeps its parts, and the Debian package CPack makes of them.
include(GNUInstallDirs)

set(ledgerwick_programs ledgerwick-cli)
if(TARGET ledgerwick)
  list(APPEND ledgerwick_programs ledgerwick)
endif()
install(TARGETS ${ledgerwick_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  # The programs find the delivered catalog beside their executables.
  install(FILES resources/catalog.json DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES delivery/README-Windows.txt DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES resources/catalog.json DESTINATION ${CMAKE_INSTALL_DATADIR}/ledgerwick)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ledgerwick)
  if(TARGET ledgerwick)
    # The desktop's menu entry of the window, with the icon at the sizes the build rendered and as drawn.
    install(FILES resources/ledgerwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size ${LEDGERWICK_ICON_SIZES})
      install(FILES ${LEDGERWICK_ICON_DIR}/ledgerwick-${size}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ledgerwick.png)
    endforeach()
    install(FILES resources/icon/ledgerwick.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  # Debian's machine-readable copyright file names the project's licence and the libraries compiled in; the
  # SBOM lies outside /usr/share/doc, which minimal systems leave out.
  install(FILES delivery/debian-copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ledgerwick RENAME copyright)
  if(LEDGERWICK_OWN_SBOM)
    install(FILES ${LEDGERWICK_OWN_SBOM} DESTINATION ${CMAKE_INSTALL_DATADIR}/ledgerwick)
  endif()
  if(LEDGERWICK_CLI_MAN_PAGE)
    install(FILES ${LEDGERWICK_CLI_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

set(LEDGERWICK_PACKAGE_MAINTAINER "Corvanel" CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME ledgerwick)
set(CPACK_PACKAGE_VENDOR Corvanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Makes and checks CycloneDX SBOMs for the source libraries of RAD Studio")
set(CPACK_PACKAGE_HOMEPAGE_URL ${LEDGERWICK_MAKER_URL})
set(CPACK_STRIP_FILES ON)
if(NOT WIN32 AND TARGET ledgerwick)
  # pkexec's action for the window's elevated restart names the window where this installation puts it:
  # CMAKE_INSTALL_FULL_BINDIR as GNUInstallDirs makes it, but from the prefix the installation is given
  # (cmake --install --prefix, or CPack's /usr), which may differ from the configured one.
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(installed_bindir "${CMAKE_INSTALL_BINDIR}")
  else()
    set(installed_bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  endif()
  set(installed_policy ${CMAKE_BINARY_DIR}/installed/org.corvanel.ledgerwick.policy)
  install(CODE "
    set(LEDGERWICK_INSTALLED_WINDOW \"${installed_bindir}/ledgerwick\")
    configure_file(\"${PROJECT_SOURCE_DIR}/resources/ledgerwick.policy.in\" \"${installed_policy}\" @ONLY)")
  install(FILES ${installed_policy} DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
endif()
if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LEDGERWICK_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
