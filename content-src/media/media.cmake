# Media of the demo content pack: the introductory film, the help page, the
# teacher's report form and the credits of the about window, all made from
# the sources beside this file and put into ${ZNO_PORTABLE_DIR}/sourcer.
#
#   include(${CMAKE_CURRENT_SOURCE_DIR}/media/media.cmake)
#
# Defines the target content_media (part of ALL) and, when testing is on,
# the test content_media_check.
#
# The film and the report form are the slow ones (LibreOffice, an encode):
# each is made in the build tree, depends only on its source and the script
# that makes it, and is then copied into the portable folder, so a rebuild
# without changes makes neither again and a cleared portable folder is
# refilled by a copy.

if(NOT DEFINED ZNO_PORTABLE_DIR)
  message(FATAL_ERROR "media.cmake: set ZNO_PORTABLE_DIR before including it")
endif()

set(ZNO_MEDIA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(ZNO_MEDIA_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR}/../../tools/media ABSOLUTE)
set(ZNO_MEDIA_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/media)
set(_zno_media_out ${ZNO_PORTABLE_DIR}/sourcer)

# Fail at configure time, with the way out, rather than halfway through a build.
foreach(_zno_tool bash ffmpeg ffprobe espeak-ng convert soffice iconv timeout)
  string(MAKE_C_IDENTIFIER "ZNO_MEDIA_${_zno_tool}" _zno_var)
  string(TOUPPER ${_zno_var} _zno_var)
  find_program(${_zno_var} ${_zno_tool})
  if(NOT ${_zno_var})
    message(FATAL_ERROR "The content pack needs '${_zno_tool}'. Run scripts/setup.sh, "
                        "or configure with -DZNO_BUILD_PACK=OFF.")
  endif()
endforeach()
set(_zno_bash ${ZNO_MEDIA_BASH})

# A file made in the build tree, copied into the portable folder.
function(_zno_media_copy name what)
  add_custom_command(
    OUTPUT ${_zno_media_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_zno_media_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZNO_MEDIA_BINARY_DIR}/${name} ${_zno_media_out}/${name}
    DEPENDS ${ZNO_MEDIA_BINARY_DIR}/${name}
    COMMENT "Copying ${what} into the portable folder"
    VERBATIM)
endfunction()

# ---- film: made in the build tree, then copied -----------------------------
add_custom_command(
  OUTPUT ${ZNO_MEDIA_BINARY_DIR}/film-XVid.avi
  COMMAND ${_zno_bash} ${ZNO_MEDIA_TOOLS_DIR}/make-film.sh
          ${ZNO_MEDIA_SOURCE_DIR}/film.txt ${ZNO_MEDIA_BINARY_DIR}/film-XVid.avi
  DEPENDS ${ZNO_MEDIA_TOOLS_DIR}/make-film.sh ${ZNO_MEDIA_SOURCE_DIR}/film.txt
  COMMENT "Making the introductory film"
  VERBATIM)
_zno_media_copy(film-XVid.avi "the film")

# ---- report form: made in the build tree, then copied -----------------------
add_custom_command(
  OUTPUT ${ZNO_MEDIA_BINARY_DIR}/zvit.doc
  COMMAND ${_zno_bash} ${ZNO_MEDIA_TOOLS_DIR}/make-zvit.sh
          ${ZNO_MEDIA_SOURCE_DIR}/zvit.fodt ${ZNO_MEDIA_BINARY_DIR}/zvit.doc
  DEPENDS ${ZNO_MEDIA_TOOLS_DIR}/make-zvit.sh ${ZNO_MEDIA_SOURCE_DIR}/zvit.fodt
  COMMENT "Making the report form (Word 97)"
  VERBATIM)
_zno_media_copy(zvit.doc "the report form")

# ---- help page and credits: quick, written straight into the folder ---------
add_custom_command(
  OUTPUT ${_zno_media_out}/help.htm
  COMMAND ${_zno_bash} ${ZNO_MEDIA_TOOLS_DIR}/to-cp1251.sh --crlf --html
          ${ZNO_MEDIA_SOURCE_DIR}/help.html ${_zno_media_out}/help.htm
  DEPENDS ${ZNO_MEDIA_TOOLS_DIR}/to-cp1251.sh ${ZNO_MEDIA_SOURCE_DIR}/help.html
  COMMENT "Writing the help page"
  VERBATIM)
add_custom_command(
  OUTPUT ${_zno_media_out}/credits.txt
  COMMAND ${_zno_bash} ${ZNO_MEDIA_TOOLS_DIR}/make-credits.sh
          ${ZNO_MEDIA_SOURCE_DIR}/credits.txt ${_zno_media_out}/credits.txt
  DEPENDS ${ZNO_MEDIA_TOOLS_DIR}/make-credits.sh ${ZNO_MEDIA_TOOLS_DIR}/to-cp1251.sh
          ${ZNO_MEDIA_SOURCE_DIR}/credits.txt
  COMMENT "Writing the credits"
  VERBATIM)

add_custom_target(content_media ALL
  DEPENDS
    ${_zno_media_out}/film-XVid.avi
    ${_zno_media_out}/zvit.doc
    ${_zno_media_out}/help.htm
    ${_zno_media_out}/credits.txt
  SOURCES
    ${ZNO_MEDIA_SOURCE_DIR}/film.txt
    ${ZNO_MEDIA_SOURCE_DIR}/zvit.fodt
    ${ZNO_MEDIA_SOURCE_DIR}/help.html
    ${ZNO_MEDIA_SOURCE_DIR}/credits.txt)

# The shipped files, checked as the program and a student meet them.
if(ZNO_BUILD_TESTS)
  add_test(NAME content_media_check
    COMMAND ${_zno_bash} ${ZNO_MEDIA_TOOLS_DIR}/check-media.sh
            ${ZNO_PORTABLE_DIR} ${ZNO_MEDIA_SOURCE_DIR}/credits.txt)
  set_tests_properties(content_media_check PROPERTIES TIMEOUT 300 LABELS content)
endif()
