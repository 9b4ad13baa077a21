# The browser build's site, into ${QUILL_WEB_SITE_DIR}: index.html (the page), quillmere.js and
# quillmere.wasm (the game), quillmere.data (the assets, the baked art, the fonts the desktop
# opens, at the same paths), icon.png.
set(QUILL_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "where the browser build's site goes")
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

# The art is baked by this build's own painters (the pack's stamp is the build's), run under
# node with the real file system; plain node, not the emulator emcmake sets.
# (Instantiated at once: node 20's fetch cannot read a file path.)
target_link_options(quillmere-bake PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(quillmere-bake PROPERTIES CROSSCOMPILING_EMULATOR node)
target_link_options(quillmere-icon PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(quillmere-icon PROPERTIES CROSSCOMPILING_EMULATOR node)
add_custom_command(OUTPUT ${QUILL_WEB_SITE_DIR}/icon.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILL_WEB_SITE_DIR}
  COMMAND quillmere-icon 192 ${QUILL_WEB_SITE_DIR}/icon.png
  DEPENDS quillmere-icon VERBATIM)
add_custom_target(quill_web_icon ALL DEPENDS ${QUILL_WEB_SITE_DIR}/icon.png)

set(fonts /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
          /usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf
          /usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# (SHELL: keeps CMake from folding the repeated flag.)
set(preload "SHELL:--preload-file ${QUILL_ASSETS_DIR}@/assets" "SHELL:--preload-file ${QUILL_BAKED_DIR}/art.pack@/baked/art.pack")
foreach(font ${fonts})
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
endforeach()

add_executable(quillmere web/main.cpp GameProbe.cpp)
target_link_libraries(quillmere PRIVATE quill_app_services quill_game quill_script quill_sdl quill_flags)
add_dependencies(quillmere quill_baked)
set_target_properties(quillmere PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUILL_WEB_SITE_DIR} SUFFIX .js
                      LINK_DEPENDS "${web}/index.html;${QUILL_BAKED_DIR}/art.pack")
target_link_options(quillmere PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_quill_probe,_quill_fetch_done"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,ccall,UTF8ToString,addRunDependency,removeRunDependency"
  # JavaScript helpers SDL's audio code calls (resuming sound after a touch, its callback).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  ${preload})

# The page and the icon beside the script.
add_custom_command(TARGET quillmere POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${QUILL_WEB_SITE_DIR}/index.html
  VERBATIM)
