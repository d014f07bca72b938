# Link settings of the browser build's programs.
#
# siphon_web_page(target): the game as a page: web/siphon.html loading siphon.js, with the
# baked planets and the fonts packed into siphon.data, the data folder on IndexedDB
# (web/siphon-pre.js) and WebGL 2.
# siphon_web_node_tool(target): a program run under node at build or test time (the planet
# baker, the tests), reading and writing the real files.
set(SIPHON_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(SIPHON_FONT_DIR /usr/share/fonts/truetype/dejavu)

function(siphon_web_page target planets)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # The page is ours as it stands (emscripten's own page step cannot run here).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${SIPHON_WEB_DIR}/siphon.html ${CMAKE_BINARY_DIR}/siphon.html
    VERBATIM)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL's audio resumes the browser's audio context on the first touch through these.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SIPHON_WEB_DIR}/library-funcs.json
    "SHELL:--pre-js ${SIPHON_WEB_DIR}/siphon-pre.js"
    "SHELL:--preload-file ${planets}@/planets" "SHELL:--exclude-file *.png"
    "SHELL:--preload-file ${SIPHON_FONT_DIR}/DejaVuSans.ttf@${SIPHON_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${SIPHON_FONT_DIR}/DejaVuSans-Bold.ttf@${SIPHON_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${SIPHON_WEB_DIR}/siphon.html ${SIPHON_WEB_DIR}/siphon-pre.js)
endfunction()

function(siphon_web_node_tool target)
  # The engine's renderer is linked in too, and it calls WebGL 2 (multisampled blits, fences).
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=2097152 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
endfunction()
