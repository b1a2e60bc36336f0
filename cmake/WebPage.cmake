# Puts the page together in WEB_DIR once the program is linked there (tinct.js, tinct.wasm,
# tinct.data): copies the page's own files from PAGE_DIR beside it, names the build by a hash of
# every file it is made of, and writes the two files that carry that name: index.html, which
# asks for each file under it (tinct.js?v=BUILD), and the service worker tinct-sw.js, which keeps
# exactly those files for offline play in a cache of that name. A new build is a new name: its
# page asks for files no old cache holds, and its worker replaces the old cache.
#
#   cmake -DPAGE_DIR=platform/web/page -DWEB_DIR=build/web -P cmake/WebPage.cmake

cmake_minimum_required(VERSION 3.21)

foreach(variable PAGE_DIR WEB_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WebPage.cmake: give -D${variable}=...")
  endif()
endforeach()

# Written from their templates here; every other file of PAGE_DIR is copied as it is.
set(templates index.html tinct-sw.js)
set(program tinct.js tinct.wasm tinct.data)

file(GLOB page_files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(SORT page_files)
set(copied)
foreach(name IN LISTS page_files)
  if(NOT name IN_LIST templates)
    file(COPY_FILE ${PAGE_DIR}/${name} ${WEB_DIR}/${name})
    list(APPEND copied ${name})
  endif()
endforeach()

# The build's name: a hash of the hashes of the program's files, the page's and the templates.
set(sums "")
foreach(file IN LISTS program copied)
  file(SHA256 ${WEB_DIR}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
foreach(file IN LISTS templates)
  file(SHA256 ${PAGE_DIR}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 TINCT_BUILD)

# What the worker keeps: the page itself, and every other file under the build's name.
set(kept "'./'")
foreach(file IN LISTS program copied)
  string(APPEND kept ", '${file}?v=${TINCT_BUILD}'")
endforeach()
set(TINCT_KEPT_FILES "${kept}")

foreach(file IN LISTS templates)
  configure_file(${PAGE_DIR}/${file} ${WEB_DIR}/${file} @ONLY)
  # Newer than what it is made of even when its text came out the same, so the build is done.
  file(TOUCH ${WEB_DIR}/${file})
endforeach()
message(STATUS "The page's build: ${TINCT_BUILD}")
