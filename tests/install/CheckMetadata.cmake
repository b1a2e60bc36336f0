# The desktop entry and the AppStream metadata pass their validators, name one another by the
# game's id, and the metadata's latest release is the project's version; the icon the entry names
# is there at every size, each a PNG of that size.
#   cmake -DROOT=<source> -DAPP_ID=<id> -DVERSION=<version> -DDESKTOP_VALIDATE=<exe>
#         -DAPPSTREAMCLI=<exe> -P CheckMetadata.cmake
cmake_minimum_required(VERSION 3.25)

set(packaging ${ROOT}/packaging)
set(desktop ${packaging}/${APP_ID}.desktop)
set(metainfo ${packaging}/${APP_ID}.metainfo.xml)
set(faults "")

execute_process(COMMAND ${DESKTOP_VALIDATE} ${desktop} RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  string(APPEND faults "desktop-file-validate ${desktop}: ${said}\n")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE status OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  string(APPEND faults "appstreamcli validate --no-net ${metainfo}: ${said}\n")
endif()

file(READ ${desktop} entry)
foreach(wanted "Exec=tinct\n" "Icon=${APP_ID}\n" "Categories=Game;LogicGame;\n")
  string(FIND "${entry}" "${wanted}" at)
  if(at EQUAL -1)
    string(REPLACE "\n" "" wanted "${wanted}")
    string(APPEND faults "${desktop} lacks the line ${wanted}\n")
  endif()
endforeach()

file(READ ${metainfo} meta)
foreach(wanted "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
               "<binary>tinct</binary>" "<content_rating type=\"oars-1.1\"")
  string(FIND "${meta}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND faults "${metainfo} lacks ${wanted}\n")
  endif()
endforeach()
if(NOT meta MATCHES "<releases>[ \n]*<release version=\"([^\"]+)\"")
  string(APPEND faults "${metainfo} has no release\n")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND faults "${metainfo}: the latest release is ${CMAKE_MATCH_1}, the project's version ${VERSION}\n")
endif()

# A PNG's width and height are the IHDR chunk's first eight bytes, at offset 16.
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${packaging}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    string(APPEND faults "no icon ${icon}\n")
    continue()
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 hex_size)
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(side "${zeros}${hex_size}")
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${side}${side}$")
    string(APPEND faults "${icon} is not a ${size} x ${size} PNG\n")
  endif()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${faults}")
endif()
