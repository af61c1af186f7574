# The WebAssembly build (emscripten): where its libraries are and how its programs link.
# The libraries come from tools/web/build-deps, which builds them once per set of versions
# into a cache outside the build tree; configuring runs it (quickly, when they are there).

set(PICTOLEX_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (default: from tools/web/build-deps)")
if(NOT PICTOLEX_WEB_DEPS)
  # Asked at every configure, so that new versions or a new recipe get their own build.
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/web/build-deps
                  OUTPUT_VARIABLE deps_out RESULT_VARIABLE deps_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "tools/web/build-deps failed (run tools/install-deps web first)")
  endif()
  string(REGEX REPLACE ".*\n" "" PICTOLEX_WEB_DEPS "${deps_out}")
endif()
message(STATUS "Web libraries: ${PICTOLEX_WEB_DEPS}")
# The packages found in one prefix stay in this build folder's cache.
if(PICTOLEX_WEB_DEPS_FOUND_IN AND NOT PICTOLEX_WEB_DEPS_FOUND_IN STREQUAL PICTOLEX_WEB_DEPS)
  message(FATAL_ERROR "The web libraries are now in ${PICTOLEX_WEB_DEPS} (new versions or recipe): "
                      "delete ${CMAKE_BINARY_DIR} and configure again.")
endif()
set(PICTOLEX_WEB_DEPS_FOUND_IN ${PICTOLEX_WEB_DEPS} CACHE INTERNAL "")

# Ahead of emscripten's own folder, whose SDL2 package file would bring in its downloading port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${PICTOLEX_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${PICTOLEX_WEB_DEPS})
set(SDL2_DIR ${PICTOLEX_WEB_DEPS}/lib/cmake/SDL2)
set(ENV{PKG_CONFIG_LIBDIR} ${PICTOLEX_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# The link step runs Debian's JavaScript tools, which find their modules only through this.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# SDL2_image's package file asks for libpng even when, as here, it decodes PNG with its own
# built-in decoder and links no libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()

add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Static-only builds of the SDL libraries name their targets "-static".
function(pictolex_alias_static name)
  if(NOT TARGET ${name} AND TARGET ${name}-static)
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${name}-static)
  endif()
endfunction()

# Link options of a program that runs under Node, with the host's files (tests, the runner).
function(pictolex_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endfunction()

# The page's program: links to <site>/pictolex.js (with .wasm and .data beside it) and lays out
# the rest of the site around it: our page, the manifest, the service worker, the icon, the
# licences, and the puzzle pictures, which are fetched one level at a time, never preloaded.
function(pictolex_web_page target site)
  set(assets ${PROJECT_SOURCE_DIR}/assets)
  file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME pictolex SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    # SDL's audio wakes the browser's audio context at the first tap with these (read from a
    # file: a "$" does not survive the build tool's and the shell's quoting).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
    "SHELL:--preload-file ${assets}/catalog.tsv@/assets/catalog.tsv"
    "SHELL:--preload-file ${assets}/sonidos@/assets/sonidos"
    "SHELL:--preload-file ${assets}/ui@/assets/ui"
    # The emblem and the fonts come with the page (see web_site.cmake).
    "SHELL:--exclude-file *.txt" "SHELL:--exclude-file */ui/logo.png"
    # The browser save store's page side.
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/saves.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${assets}/catalog.tsv ${PROJECT_SOURCE_DIR}/src/app/web/site/index.html
    ${PROJECT_SOURCE_DIR}/src/platform/web/saves.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DSITE=${site}
            -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
    VERBATIM)
endfunction()
