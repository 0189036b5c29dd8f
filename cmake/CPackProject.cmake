# Read by cpack for each package it makes. The Debian package takes its
# dependencies from dpkg-shlibdeps, and CPack leaves them out without a
# word when that program is missing, so the package is refused instead.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(ZMK_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT ZMK_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, so the package would have no "
                        "dependencies: install the Debian package dpkg-dev "
                        "(make package does)")
  endif()
endif()
