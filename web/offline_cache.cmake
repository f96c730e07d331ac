# Writes the page's service worker from its template: the files it keeps, and a cache name made
# of the project's version and the files' content, so that a build whose files differ in any
# byte gets a new cache and the kept files of the last one are dropped.
#   cmake -DPAGE_DIR=... -DFILES=a,b,c -DVERSION=... -DTEMPLATE=... -DOUTPUT=... -P offline_cache.cmake
string(REPLACE "," ";" files "${FILES}")
set(contents "")
set(quoted "")
foreach(file IN LISTS files)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 digest)
set(CACHE_NAME cgene-page-${VERSION}-${digest})
list(JOIN quoted ", " KEPT_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
