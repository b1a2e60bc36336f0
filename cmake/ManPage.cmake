# Writes the man page tinct.6 from the README: its first paragraph as the description, the option
# table of "## Command line" as the options, and the lines after the table as their notes.
#   cmake -DREADME=README.md -DOUT=tinct.6 -DVERSION=0.1.0 -P cmake/ManPage.cmake

# Text for roff: a backslash as itself, and `code` in bold with its hyphens as minus signs (what a
# reader types). What the README tells "below" is in the README, not here.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "(below)" "(see the README)" text "${text}")
  set(done "")
  while(text MATCHES "^([^`]*)`([^`]*)`(.*)$")
    set(code "${CMAKE_MATCH_2}")
    set(rest "${CMAKE_MATCH_3}")
    string(REPLACE "-" "\\-" code "${code}")
    string(APPEND done "${CMAKE_MATCH_1}\\fB${code}\\fR")
    set(text "${rest}")
  endwhile()
  string(APPEND done "${text}")
  # A line that starts with a dot or an apostrophe would be a request.
  if(done MATCHES "^[.']")
    set(done "\\&${done}")
  endif()
  set(${out} "${done}" PARENT_SCOPE)
endfunction()

file(STRINGS ${README} lines ENCODING UTF-8)
set(description "")
set(options "")
set(notes "")
set(section "")
set(in_table FALSE)
set(after_table FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## (.*)$")
    set(section "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(section STREQUAL "" AND NOT line MATCHES "^#" AND NOT line STREQUAL "")
    string(APPEND description "${line} ")
  elseif(section STREQUAL "Command line")
    if(line MATCHES "^\\| `(-[^` ]+)( ([^`]*))?` \\| (.*) \\|$")
      set(name "${CMAKE_MATCH_1}")
      set(argument "${CMAKE_MATCH_3}")
      roff_text("${CMAKE_MATCH_4}" meaning)
      string(REPLACE "-" "\\-" name "${name}")
      set(head "\\fB${name}\\fR")
      if(NOT argument STREQUAL "")
        string(APPEND head " \\fI${argument}\\fR")
      endif()
      string(APPEND options ".TP\n${head}\n${meaning}\n")
      set(in_table TRUE)
    elseif(in_table AND line STREQUAL "")
      set(in_table FALSE)
      set(after_table TRUE)
    elseif(after_table AND NOT line STREQUAL "")
      roff_text("${line}" note)
      string(APPEND notes "${note}\n")
    elseif(after_table AND line STREQUAL "" AND NOT notes STREQUAL "")
      set(after_table FALSE)
    endif()
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "${README}: no option table under '## Command line'")
endif()
string(STRIP "${description}" description)
roff_text("${description}" description)

file(WRITE ${OUT} ".\\\" Made from README.md by cmake/ManPage.cmake: change the README, not this.
.TH TINCT 6 \"\" \"tinct ${VERSION}\" \"Games\"
.SH NAME
tinct \\- a colour\\-layering puzzle game
.SH SYNOPSIS
.B tinct
.RI [ options ]
.SH DESCRIPTION
${description}
.PP
Started without options, it opens a window; the game's menu entry does the same.
.SH OPTIONS
${options}.PP
${notes}.SH FILES
.TP
.I $XDG_DATA_HOME/tinct
the player's progress, settings and log (\\fI~/.local/share/tinct\\fR when
.B XDG_DATA_HOME
is not set); removing the game leaves it
.TP
.I /usr/share/tinct
the scenes, pictures and sounds, and the sample feed
.TP
.I /usr/lib/tinct/libtinct_demo_feed.so
the sample feed's server, loaded only for \\fB\\-\\-demo\\-feed\\fR
")
