# Where `cmake --install` (and so the Debian package) puts the program, laid
# out as a desktop program of the system: the program files in bin, the demo
# content read only under share/zno-trainer, the desktop entry, icons,
# AppStream data and manual pages where desktops and man look for them.
# The portable folder in the build tree stays as it is; this only copies.
#
# The office plugin installs itself (src/office/CMakeLists.txt).

include(GNUInstallDirs)

# One name for the program across the desktop entry, the icons and AppStream.
set(ZNO_APP_ID ua.zno_trainer.ZnoTrainer)
# The screenshot that software centres show is fetched from the project's
# published pages, so AppStream needs their address.
set(ZNO_HOMEPAGE "https://zno-trainer.example.org" CACHE STRING
    "The project's home page; data/screenshots/ is published under it")

set(_zno_data ${PROJECT_SOURCE_DIR}/data)
set(_zno_share ${CMAKE_INSTALL_DATADIR}/zno-trainer)

install(TARGETS zno-trainer zno-packbuilder RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The demo pack as the build assembled it. report/ stays behind: an installed
# program writes its reports into the user's documents folder.
if(ZNO_BUILD_PACK)
  install(DIRECTORY ${ZNO_PORTABLE_DIR}/otbor ${ZNO_PORTABLE_DIR}/sourcer ${ZNO_PORTABLE_DIR}/pict
          DESTINATION ${_zno_share})
endif()

# The scripts that make a pack's film, help page, report form and credits,
# so that a teacher's pack can have media of its own without the source tree;
# the demo's sources beside them show every format.
install(PROGRAMS
          ${PROJECT_SOURCE_DIR}/tools/media/make-film.sh
          ${PROJECT_SOURCE_DIR}/tools/media/make-zvit.sh
          ${PROJECT_SOURCE_DIR}/tools/media/make-credits.sh
          ${PROJECT_SOURCE_DIR}/tools/media/to-cp1251.sh
          ${PROJECT_SOURCE_DIR}/tools/media/check-media.sh
        DESTINATION ${_zno_share}/tools)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content-src/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/content-src
        PATTERN "CMakeLists.txt" EXCLUDE
        PATTERN "*.cmake" EXCLUDE)

install(FILES ${_zno_data}/${ZNO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${_zno_data}/${ZNO_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/data/${ZNO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/data/${ZNO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${_zno_data}/man/zno-trainer.1 ${_zno_data}/man/zno-packbuilder.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The icon is drawn once, as SVG; the fixed sizes that menus and older
# desktops want are rendered from it, so they can never drift apart.
set(_zno_icon_svg ${_zno_data}/icons/${ZNO_APP_ID}.svg)
install(FILES ${_zno_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(ZNO_RSVG_CONVERT rsvg-convert)
if(ZNO_RSVG_CONVERT)
  set(_zno_icon_pngs)
  foreach(_zno_size 16 22 24 32 48 64 128 256)
    set(_zno_png ${CMAKE_CURRENT_BINARY_DIR}/data/icons/${_zno_size}/${ZNO_APP_ID}.png)
    add_custom_command(
      OUTPUT ${_zno_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/data/icons/${_zno_size}
      COMMAND ${ZNO_RSVG_CONVERT} --width ${_zno_size} --height ${_zno_size} --output ${_zno_png} ${_zno_icon_svg}
      DEPENDS ${_zno_icon_svg}
      COMMENT "Rendering the ${_zno_size} px icon"
      VERBATIM)
    list(APPEND _zno_icon_pngs ${_zno_png})
    install(FILES ${_zno_png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_zno_size}x${_zno_size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${_zno_icon_pngs})
else()
  message(STATUS "rsvg-convert not found (package librsvg2-bin): "
                 "only the scalable icon is installed")
endif()
