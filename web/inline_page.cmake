# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the one-file page: every <link rel="stylesheet" href="F"> and <script src="F"></script> of
# the template in PAGE_DIR is replaced by F's text inline; carovana_engine.js is ENGINE.
file(READ ${PAGE_DIR}/carovana.html page)

string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[^\"]+\">" links "${page}")
foreach(link IN LISTS links)
    string(REGEX REPLACE ".*href=\"([^\"]+)\".*" "\\1" name "${link}")
    file(READ ${PAGE_DIR}/${name} text)
    string(REPLACE "${link}" "<style>\n${text}</style>" page "${page}")
endforeach()

string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" scripts "${page}")
foreach(script IN LISTS scripts)
    string(REGEX REPLACE ".*src=\"([^\"]+)\".*" "\\1" name "${script}")
    if(name STREQUAL "carovana_engine.js")
        file(READ ${ENGINE} text)
    else()
        file(READ ${PAGE_DIR}/${name} text)
    endif()
    # A script's text ends at the first "</script": none may stand inside it.
    string(REPLACE "</script" "<\\/script" text "${text}")
    string(REPLACE "${script}" "<script>\n${text}</script>" page "${page}")
endforeach()

file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
