# Lays out the web site around the linked program (run after each link of pictolex-web):
#   cmake -DSOURCE=<source tree> -DSITE=<site folder> -P web_site.cmake
set(page ${SOURCE}/src/app/web/site)
file(COPY ${page}/manifest.webmanifest DESTINATION ${SITE})
file(COPY_FILE ${SOURCE}/assets/ui/logo.png ${SITE}/icon.png ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/assets/web/icon_192.png ${SITE}/icon-192.png ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/assets/web/icon_maskable.png ${SITE}/icon-maskable.png ONLY_IF_DIFFERENT)
file(COPY ${SOURCE}/assets/licenses DESTINATION ${SITE}/assets)
# The fonts are the page's too (its splash is drawn in them): fetched beside the program, not
# preloaded with it.
file(COPY ${SOURCE}/assets/fonts/display.ttf ${SOURCE}/assets/fonts/body.ttf DESTINATION ${SITE}/fonts)

# The page fetches what the first start needs itself, counting its bytes against these sizes.
set(first_start "")
foreach(f icon.png fonts/display.ttf fonts/body.ttf pictolex.wasm pictolex.data pictolex.js)
  file(SIZE ${SITE}/${f} n)
  if(first_start)
    string(APPEND first_start ", ")
  endif()
  string(APPEND first_start "\"${f}\": ${n}")
endforeach()
set(PICTOLEX_FIRST_START "{${first_start}}")
configure_file(${page}/index.html ${SITE}/index.html @ONLY)

# A new build is a new offline cache: name it after what the page loads.
set(parts "")
foreach(f index.html pictolex.js pictolex.wasm pictolex.data)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND parts ${h})
endforeach()
string(SHA256 id "${parts}")
string(SUBSTRING ${id} 0 16 PICTOLEX_BUILD_ID)
configure_file(${page}/sw.js.in ${SITE}/sw.js @ONLY)

# What compresses gets a brotli and a gzip copy, sent by a server in its place.
execute_process(COMMAND node ${SOURCE}/tools/web/precompress.mjs ${SITE} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "tools/web/precompress.mjs failed")
endif()

# The pictures are copied as they are (only those changed since the last build), so the site is
# a plain folder that can be copied to any host. A link left by an older build goes first: a
# copy through it would land in the source tree.
if(IS_SYMLINK ${SITE}/assets/fotos)
  file(REMOVE ${SITE}/assets/fotos)
endif()
file(COPY ${SOURCE}/assets/fotos DESTINATION ${SITE}/assets)
