# What `cmake --install` lays out, by GNUInstallDirs: the executables; the game's files in
# CMAKE_INSTALL_DATADIR/zintra, where they find them; the desktop's entry, icons and metainfo in
# CMAKE_INSTALL_DATAROOTDIR, where desktops look whatever the data folder (Debian's games layout
# has bin=games, data=share/games, and still share/applications); man pages; the licences.
if(NOT EMSCRIPTEN)
  set(ZINTRA_INSTALL_LICENSE_DIR ${CMAKE_INSTALL_DOCDIR} CACHE STRING
    "Where the licences are installed, relative to the prefix")
  set(share ${CMAKE_INSTALL_DATAROOTDIR})
  set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
  # The man pages carry the release.
  foreach(page zintra.6 zintra-headless.6 zintra-board.8)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page}
      @ONLY)
  endforeach()
  set(man ${PROJECT_BINARY_DIR}/man)

  if(TARGET zintra)
    install(TARGETS zintra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${ZINTRA_ASSET_DIR}/manifest.txt ${ZINTRA_ASSET_DIR}/deployment.ini
      DESTINATION ${ZINTRA_INSTALL_ASSET_DIR})
    install(DIRECTORY ${ZINTRA_ASSET_DIR}/sprites ${ZINTRA_ASSET_DIR}/sounds
      ${ZINTRA_ASSET_DIR}/fonts DESTINATION ${ZINTRA_INSTALL_ASSET_DIR})
    if(NOT WIN32)
      install(FILES ${ZINTRA_ASSET_DIR}/zintra.desktop DESTINATION ${share}/applications)
      foreach(size 16 32 48 64 128 256 512)
        install(FILES ${ZINTRA_ASSET_DIR}/icons/zintra-${size}.png
          DESTINATION ${share}/icons/hicolor/${size}x${size}/apps RENAME zintra.png)
      endforeach()
      configure_file(${linux}/com.quenby.zintra.metainfo.xml.in
        ${PROJECT_BINARY_DIR}/com.quenby.zintra.metainfo.xml @ONLY)
      install(FILES ${PROJECT_BINARY_DIR}/com.quenby.zintra.metainfo.xml
        DESTINATION ${share}/metainfo)
      install(FILES ${man}/zintra.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
  endif()
  if(TARGET zintra-headless)
    install(TARGETS zintra-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(NOT WIN32)
      install(FILES ${man}/zintra-headless.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
  endif()
  if(TARGET zintra-board)
    # A service, started by the system rather than by a player.
    install(TARGETS zintra-board RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})
    install(FILES ${man}/zintra-board.8 DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/Zlib.txt
    ${PROJECT_SOURCE_DIR}/LICENSES/CC-BY-4.0.txt ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt
    DESTINATION ${ZINTRA_INSTALL_LICENSE_DIR})
endif()
