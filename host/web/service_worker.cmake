# Writes SITE/service-worker.js from TEMPLATE with the build's identity: a hash of the program, its
# files and the page, so that a new build is a new cache.
set(id "")
foreach(file wordbloom.js wordbloom.wasm wordbloom.data index.html manifest.webmanifest)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND id ${hash})
endforeach()
string(SHA256 id "${id}")
string(SUBSTRING ${id} 0 16 id)
file(READ ${TEMPLATE} text)
string(REPLACE "@WORDBLOOM_BUILD_ID@" ${id} text "${text}")
file(WRITE ${SITE}/service-worker.js "${text}")
