# `cmake --install` into a prefix, then the prefix moved elsewhere as a whole: the program there
# plays a level and serves and reads the sample feed from the moved prefix alone (its data in
# share/tinct, the demo feed's module in lib/tinct), and --scenes still points elsewhere.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DSCENES=<source scenes> -DSCRIPTS=<tests/scripts> -P RelocatedInstall.cmake
cmake_minimum_required(VERSION 3.25)

function(run_tinct out_status out_output)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/first RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD}: ${said}")
endif()
file(RENAME ${WORK}/first ${WORK}/moved)
set(prefix ${WORK}/moved)
set(tinct ${prefix}/bin/tinct)
foreach(installed bin/tinct lib/tinct/libtinct_demo_feed.so share/tinct/scenes/build.json
                  share/tinct/assets/feed/main.plist share/applications/com.tinct.game.desktop
                  share/metainfo/com.tinct.game.metainfo.xml share/man/man6/tinct.6.gz
                  share/icons/hicolor/48x48/apps/com.tinct.game.png share/doc/tinct/copyright)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "the install has no ${installed}")
  endif()
endforeach()

# Runs the moved program on a data folder of its own: it must end with 0, its log holding `logged`.
function(expect_run what data logged)
  run_tinct(status output ${tinct} --headless --seed 1 --data-dir ${WORK}/${data} ${ARGN})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} ended with ${status}:\n${output}")
  endif()
  file(READ ${WORK}/${data}/tinct.log log)
  string(FIND "${log}" "${logged}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: its log lacks '${logged}':\n${log}")
  endif()
endfunction()

# A level played to its end from the moved prefix's scenes.
expect_run("the moved install's level script" data-level "scene: Splash loaded from ${prefix}/share/tinct/scenes\n"
           --script ${SCRIPTS}/solve-level-one.tinct)
# The sample feed, served by the module from lib/tinct out of share/tinct/assets/feed.
file(WRITE ${WORK}/feed.tinct "frames 1\nsettle\nexpect prefs.CPF == \"true\"\n")
expect_run("the moved install's demo feed run" data-feed "demo feed: serving ${prefix}/share/tinct/assets/feed at"
           --demo-feed --script ${WORK}/feed.tinct)

# The content is the moved prefix's own: with a picture of it gone, the start's check names it
# there (and not a file of the source tree).
file(REMOVE ${prefix}/share/tinct/assets/ui/bucket_back.png)
run_tinct(status output ${tinct} --headless --seed 1 --data-dir ${WORK}/data-broken --frames 1)
string(FIND "${output}" "${prefix}/share/tinct/assets/ui/bucket_back.png" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "a picture missing from the moved install gave ${status}:\n${output}")
endif()

# Without its module, --demo-feed says where it looked: the moved prefix's lib/tinct.
file(REMOVE ${prefix}/lib/tinct/libtinct_demo_feed.so)
run_tinct(status output ${tinct} --headless --seed 1 --data-dir ${WORK}/data-nomodule --demo-feed --frames 1
          --scenes ${SCENES})
string(FIND "${output}" "${prefix}/lib/tinct/libtinct_demo_feed.so" at)
if(at EQUAL -1)
  message(FATAL_ERROR "a missing module was not looked for in ${prefix}/lib/tinct:\n${output}")
endif()

# --scenes still wins over the install's scenes: a folder without a build list is refused by name.
file(MAKE_DIRECTORY ${WORK}/no-scenes)
run_tinct(status output ${tinct} --headless --data-dir ${WORK}/data-scenes --frames 1 --scenes ${WORK}/no-scenes)
string(FIND "${output}" "${WORK}/no-scenes" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "--scenes ${WORK}/no-scenes gave ${status}:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK})
