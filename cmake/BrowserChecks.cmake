# The browser checks of static sites (tests/browser): the npm packages of
# tests/browser/package-lock.json installed into the build folder, the
# fixture site checked, the checker shown to fail each spoilt copy of it,
# and zmk_add_site_check() for any other site a test writes.
#
#   zmk_add_site_check(NAME SITE_DIR [SCREENSHOTS PAGE...]
#                      [FIXTURES_REQUIRED FIXTURE...])
#
# adds the CTest test browser_NAME (label "browser"), which runs
# tests/browser/check-site.js on SITE_DIR and keeps the screenshots of
# each PAGE (a path below SITE_DIR) in build/browser/screenshots/NAME. A
# site that another test writes gets its check at the end of this file,
# beside the fixture's, requiring the fixture that the writing test sets
# up (FIXTURES_SETUP), so that CTest runs the two in order.
#
# Needs node, npm, java and chromium; configure with
# -DZMK_BROWSER_TESTS=OFF to leave the browser checks out, and with
# -DZMK_CHROMIUM=PATH for a Chromium that is not the one on PATH.

find_program(ZMK_NODE node)
find_program(ZMK_NPM npm)
find_program(ZMK_JAVA java)
find_program(ZMK_CHROMIUM chromium)
foreach(tool NODE:nodejs NPM:npm JAVA:openjdk-17-jre-headless CHROMIUM:chromium)
  string(REPLACE ":" ";" tool "${tool}")
  list(GET tool 0 variable)
  list(GET tool 1 package)
  if(NOT ZMK_${variable})
    string(TOLOWER "${variable}" command)
    message(FATAL_ERROR "The browser checks need ${command}: install the Debian package "
            "${package} (make test does), or configure with -DZMK_BROWSER_TESTS=OFF")
  endif()
endforeach()

set(ZMK_BROWSER_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/tests/browser)
set(ZMK_BROWSER_DIR ${CMAKE_BINARY_DIR}/browser)
set(ZMK_NODE_MODULES ${ZMK_BROWSER_DIR}/node_modules)

# npm ci runs again only when the package list or the lock file changes:
# its mark inside node_modules is named by their hash, so a new checkout
# of the same files installs nothing, and a removed node_modules is made
# again. Install scripts are not run: vnu-jar's would fetch a Java runtime.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${ZMK_BROWSER_SOURCE}/package.json ${ZMK_BROWSER_SOURCE}/package-lock.json)
file(READ ${ZMK_BROWSER_SOURCE}/package.json package_json)
file(READ ${ZMK_BROWSER_SOURCE}/package-lock.json package_lock)
string(SHA256 lock_hash "${package_json}${package_lock}")
set(npm_mark ${ZMK_NODE_MODULES}/.zmk-npm-ci-${lock_hash})
file(MAKE_DIRECTORY ${ZMK_BROWSER_DIR})
add_custom_command(OUTPUT ${npm_mark}
  COMMAND ${CMAKE_COMMAND} -E copy ${ZMK_BROWSER_SOURCE}/package.json
          ${ZMK_BROWSER_SOURCE}/package-lock.json ${ZMK_BROWSER_DIR}
  COMMAND ${ZMK_NPM} ci --ignore-scripts --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${npm_mark}
  WORKING_DIRECTORY ${ZMK_BROWSER_DIR}
  COMMENT "Installing the browser checks' npm packages (npm ci)"
  VERBATIM)
add_custom_target(browser_npm_packages ALL DEPENDS ${npm_mark})

function(zmk_add_site_check name site)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SCREENSHOTS;FIXTURES_REQUIRED")
  add_test(NAME browser_${name}
           COMMAND ${ZMK_NODE} ${ZMK_BROWSER_SOURCE}/check-site.js --modules ${ZMK_NODE_MODULES}
                   --shots ${ZMK_BROWSER_DIR}/screenshots/${name} ${site} ${arg_SCREENSHOTS})
  set_tests_properties(browser_${name} PROPERTIES LABELS browser
                       ENVIRONMENT ZMK_CHROMIUM=${ZMK_CHROMIUM})
  if(arg_FIXTURES_REQUIRED)
    set_tests_properties(browser_${name} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES_REQUIRED}")
  endif()
endfunction()

set(fixture_site ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/site)
zmk_add_site_check(fixture_site ${fixture_site} SCREENSHOTS index.html results.html log.html)
# The faults test runs four checkers at a time.
add_test(NAME browser_faults COMMAND ${ZMK_NODE} ${ZMK_BROWSER_SOURCE}/faults.js
                                     --modules ${ZMK_NODE_MODULES} ${fixture_site})
set_tests_properties(browser_faults PROPERTIES LABELS browser PROCESSORS 4
                     ENVIRONMENT ZMK_CHROMIUM=${ZMK_CHROMIUM})
