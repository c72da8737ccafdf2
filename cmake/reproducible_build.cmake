# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of one commit, in any two folders, make byte-identical programs and packages: every
# time stamp is the last commit's (SOURCE_DATE_EPOCH, unless the caller sets one), and no folder's
# path is left in what the compiler writes.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CAROVANA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE CAROVANA_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_status ERROR_QUIET)
        # A new commit configures again, so that the stamp follows it.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT git_status EQUAL 0)
            unset(CAROVANA_SOURCE_DATE_EPOCH)
        elseif(EXISTS "${head_log}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
        endif()
    endif()
endif()

if(CAROVANA_SOURCE_DATE_EPOCH)
    # Qt's resource compiler stamps each file it embeds with its time, a checkout's time unless
    # SOURCE_DATE_EPOCH says otherwise: every custom step of the build runs with it.
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
                 "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CAROVANA_SOURCE_DATE_EPOCH}")
else()
    message(WARNING "No SOURCE_DATE_EPOCH and no git history: the build and the package carry today's time")
endif()

# dpkg-buildflags maps the source folder to "."; a build folder outside it is mapped too (the
# later option wins for the paths under both).
if(CAROVANA_HARDENED)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
