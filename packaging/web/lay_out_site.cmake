# Completes the laid-out site: the module's size into the page's loading bar,
# the name of this build, taken from the files' contents, into the page
# (which names its build in the addresses of the files it loads) and the
# service worker, and the list of the site's files into the worker.
# Run as cmake -DSITE=folder -DWORKER=template -P lay_out_site.cmake.
file(SIZE "${SITE}/vennork.wasm" module_bytes)
file(READ "${SITE}/index.html" page)
string(REPLACE "@MODULE_BYTES@" "${module_bytes}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

file(GLOB names RELATIVE "${SITE}" "${SITE}/*")
list(SORT names)
set(files "")
set(contents "")
foreach(name IN LISTS names)
  if(IS_DIRECTORY "${SITE}/${name}")
    continue()
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  list(APPEND files "'${name}'")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING "${build}" 0 16 build)
string(REPLACE "@BUILD@" "${build}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
list(JOIN files ", " files)
file(READ "${WORKER}" worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "${files}" worker "${worker}")
file(WRITE "${SITE}/service_worker.js" "${worker}")
