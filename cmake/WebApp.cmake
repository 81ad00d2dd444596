# The browser's fps: fps.js + fps.wasm + fps.data (the content tables and the
# fonts, preloaded before main runs) beside our own page, in build/web/.
add_executable(fps app/webmain.cpp)
set_target_properties(fps PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
target_link_libraries(fps PRIVATE fps_app)
fps_warnings(fps)
set(fonts /usr/share/fonts/truetype)
target_link_options(fps PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString] -lidbfs.js -lopenal
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}/dejavu/DejaVuSans.ttf@${fonts}/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/droid/DroidSansFallbackFull.ttf@${fonts}/droid/DroidSansFallbackFull.ttf")
add_custom_command(TARGET fps POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html)
