# SPDX-License-Identifier: GPL-3.0-or-later
# A program installed into the prefix's bin folder without the compilers' names and versions that
# the start-up files and the objects leave in .comment: nothing reads them, and Debian drops them.
find_program(CAROVANA_OBJCOPY NAMES objcopy ${CMAKE_OBJCOPY})
function(carovana_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(CAROVANA_OBJCOPY)
        install(CODE "execute_process(COMMAND \"${CAROVANA_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
                          COMMAND_ERROR_IS_FATAL ANY)")
    endif()
endfunction()
