# What is installed besides the programs, and the Debian package of it all:
# the man pages (their examples' path filled in, gzipped), the licence as
# the package's copyright file, the changelog, the lintian overrides, the
# examples and the documents; the programs are stripped when installed.

include(GNUInstallDirs)

set(ZMK_DEFAULT_MAINTAINER "ZMK developers <zmk@localhost>")
set(ZMK_MAINTAINER "${ZMK_DEFAULT_MAINTAINER}" CACHE STRING
    "The package's maintainer, \"Name <address>\": the control file and the changelog")
set(ZMK_EXAMPLES_DIR "${CMAKE_INSTALL_FULL_DATADIR}/zmk/examples")
# The package installs below /usr; its man pages name the installed paths
# only when the build is configured for that prefix too.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(STATUS "The man pages name ${ZMK_EXAMPLES_DIR}: for the Debian package, "
                 "run make package, which configures build-deb with "
                 "-DCMAKE_INSTALL_PREFIX=/usr")
endif()

# Writes INPUT to OUTPUT (a name ending in .gz, in another directory)
# gzipped as Debian wants it: the most compression, no name or time stamp.
function(zmk_gzip input output)
  string(REGEX REPLACE "\\.gz$" "" plain "${output}")
  get_filename_component(directory "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${directory}"
    COMMAND ${CMAKE_COMMAND} -E copy "${input}" "${plain}"
    COMMAND gzip -9nf "${plain}"
    DEPENDS "${input}" VERBATIM)
endfunction()

set(zmk_man_pages man/zmk.1 man/zmk.ini.5)
if(TARGET zmk-report)
  list(APPEND zmk_man_pages man/zmk-report.1)
endif()
set(zmk_gzipped)
foreach(page ${zmk_man_pages})
  get_filename_component(name "${page}" NAME)
  string(REGEX REPLACE ".*\\." "" section "${name}")
  configure_file("${page}" "${CMAKE_BINARY_DIR}/man/${name}" @ONLY)
  zmk_gzip("${CMAKE_BINARY_DIR}/man/${name}" "${CMAKE_BINARY_DIR}/man/gz/${name}.gz")
  list(APPEND zmk_gzipped "${CMAKE_BINARY_DIR}/man/gz/${name}.gz")
  install(FILES "${CMAKE_BINARY_DIR}/man/gz/${name}.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()

configure_file(packaging/changelog.in "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
zmk_gzip("${CMAKE_BINARY_DIR}/packaging/changelog" "${CMAKE_BINARY_DIR}/packaging/gz/changelog.gz")
list(APPEND zmk_gzipped "${CMAKE_BINARY_DIR}/packaging/gz/changelog.gz")
add_custom_target(zmk_gzipped ALL DEPENDS ${zmk_gzipped})

# The overrides: one always, those of the default maintainer only with it.
set(zmk_overrides "${CMAKE_BINARY_DIR}/packaging/lintian-overrides")
file(READ packaging/lintian-overrides zmk_override_text)
if(ZMK_MAINTAINER STREQUAL ZMK_DEFAULT_MAINTAINER)
  file(READ packaging/lintian-overrides-default-maintainer zmk_default_text)
  string(APPEND zmk_override_text "${zmk_default_text}")
endif()
file(CONFIGURE OUTPUT "${zmk_overrides}" CONTENT "${zmk_override_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  packaging/lintian-overrides packaging/lintian-overrides-default-maintainer)

install(FILES "${CMAKE_BINARY_DIR}/packaging/gz/changelog.gz" packaging/copyright
        README.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The documents beside README as its links name them.
install(FILES docs/zmk-ini.md docs/example.md docs/example-map.png docs/adjudicating.md
        docs/performance.md docs/hacking.md DESTINATION "${CMAKE_INSTALL_DOCDIR}/docs")
install(FILES "${zmk_overrides}" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME zmk)
install(FILES examples/ZMK.INI examples/LOG.DAT examples/ENTRY.EDI DESTINATION "${CMAKE_INSTALL_DATADIR}/zmk/examples")

# The programs are installed stripped of their symbols and of the .comment
# and .note sections, as Debian's own packages are.
foreach(program zmk zmk-report)
  if(TARGET ${program})
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
      RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"stripping ${program} failed\")
    endif()")
  endif()
endforeach()

set(CPACK_PACKAGE_NAME zmk)
set(CPACK_PACKAGE_CONTACT "${ZMK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZMK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter and checker for VHF contest logs")
set(CPACK_PACKAGE_DESCRIPTION
    "ZMK converts the data file of the Dravik contest logger (amateur-radio VHF
and microwave contests) into ZMK.LOG, a fixed-column text log. It reads the
contest rules and the own station from the file's definition section, checks
the log the way the contest is scored (duplicates, new WWL squares, new
optional-exchange values) and writes one line per valid contact, laid out as
the layout file ZMK.INI says.

zmk-report explains such logs for entrants and contest committees, one or a
thousand at a time: why each contact counts or not, the claimed totals, the
distance check and the multipliers, as text or JSON, with a map of the
worked squares (SVG) and the checked log as REG1TEST.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# zmk is linked statically; dpkg-shlibdeps finds what zmk-report needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake")
set(CPACK_GENERATOR DEB)
include(CPack)
