# SPDX-License-Identifier: GPL-3.0-or-later
# The programs are built as Debian builds its own packages: with the flags dpkg-buildflags gives for
# this system, all hardening on (without hardening=+all, Debian 12 links with -z relro but not
# -z now). CMake reads neither CPPFLAGS (where -D_FORTIFY_SOURCE comes) nor LDFLAGS on its own, so
# they are asked for here at configure time, never copied by hand.

# Sanitizers and unoptimised builds are for finding faults: fortification wants optimisation, and
# the package is never made from them (cpack refuses, see carovana_package_checks.cmake).
set(carovana_debian_flags_default ON)
if(CAROVANA_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(carovana_debian_flags_default OFF)
endif()
option(CAROVANA_DEBIAN_FLAGS "Build with dpkg-buildflags' flags, all hardening on" ${carovana_debian_flags_default})
set(CAROVANA_HARDENED OFF)

if(CAROVANA_DEBIAN_FLAGS)
    find_program(CAROVANA_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT CAROVANA_DPKG_BUILDFLAGS)
        message(WARNING "dpkg-buildflags not found (package dpkg-dev): the programs are built without "
                        "Debian's hardening, and cpack will not make a package of them")
        return()
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run from the source folder, whose path dpkg-buildflags maps to "." in -ffile-prefix-map.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${CAROVANA_DPKG_BUILDFLAGS} --get ${kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
        endif()
        # The figures depend on double arithmetic as written: flags that would change it are refused.
        if(flags MATCHES "-ffast-math|-Ofast|-march=native|-ffp-contract=(fast|on)|-funsafe-math")
            message(FATAL_ERROR "dpkg-buildflags gives ${kind}='${flags}', which would change the figures")
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(carovana_${kind} ${flags})
    endforeach()
    add_compile_options(${carovana_CPPFLAGS} ${carovana_CXXFLAGS})
    add_link_options(${carovana_LDFLAGS})
    set(CAROVANA_HARDENED ON)
    message(STATUS "Debian build flags: ${carovana_CPPFLAGS} ${carovana_CXXFLAGS} | ${carovana_LDFLAGS}")
endif()
