# Lays out the web site around the linked program (run after each link of pictolex-web):
#   cmake -DSOURCE=<source tree> -DSITE=<site folder> -P web_site.cmake
set(page ${SOURCE}/src/app/web/site)
file(COPY ${page}/index.html ${page}/manifest.webmanifest DESTINATION ${SITE})
file(COPY_FILE ${SOURCE}/assets/ui/logo.png ${SITE}/icon.png ONLY_IF_DIFFERENT)
file(COPY ${SOURCE}/assets/licenses DESTINATION ${SITE}/assets)

# A new build is a new offline cache: name it after what the page loads.
set(parts "")
foreach(f index.html pictolex.js pictolex.wasm pictolex.data)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND parts ${h})
endforeach()
string(SHA256 id "${parts}")
string(SUBSTRING ${id} 0 16 PICTOLEX_BUILD_ID)
configure_file(${page}/sw.js.in ${SITE}/sw.js @ONLY)

# The pictures are served from the source tree as they are.
if(NOT EXISTS ${SITE}/assets/fotos)
  file(CREATE_LINK ${SOURCE}/assets/fotos ${SITE}/assets/fotos SYMBOLIC)
endif()
