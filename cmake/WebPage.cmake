# voltchain_web_page(<target> [PRE_JS <file>...])
# Links <target> as a page of the browser build: <target>.html with its .js,
# .wasm and .data (the content folder and the fonts, at the paths the game
# reads them from), in the page shell of app/web.
set(web_dir ${PROJECT_SOURCE_DIR}/app/web)
set(web_cjk_dir /usr/share/fonts/opentype/noto)
set(web_fonts_dir ${PROJECT_BINARY_DIR}/web-fonts)
set(web_dejavu_dir /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE web_content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

# The CJK faces are 20 MB each: cut down to the characters the content uses.
add_custom_command(
  OUTPUT ${web_fonts_dir}/NotoSansCJK-Regular.ttc ${web_fonts_dir}/NotoSansCJK-Bold.ttc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_fonts_dir}
  COMMAND python3 ${web_dir}/font-text.py ${PROJECT_SOURCE_DIR}/content > ${web_fonts_dir}/text.txt
  COMMAND pyftsubset ${web_cjk_dir}/NotoSansCJK-Regular.ttc --font-number=0 --text-file=${web_fonts_dir}/text.txt
          --output-file=${web_fonts_dir}/NotoSansCJK-Regular.ttc
  COMMAND pyftsubset ${web_cjk_dir}/NotoSansCJK-Bold.ttc --font-number=0 --text-file=${web_fonts_dir}/text.txt
          --output-file=${web_fonts_dir}/NotoSansCJK-Bold.ttc
  DEPENDS ${web_content_files} ${web_dir}/font-text.py
  COMMENT "Cutting the CJK fonts down to the content's characters"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${web_fonts_dir}/NotoSansCJK-Regular.ttc ${web_fonts_dir}/NotoSansCJK-Bold.ttc)

function(voltchain_web_page target)
  cmake_parse_arguments(P "" "" "PRE_JS" ${ARGN})
  add_dependencies(${target} web_fonts)
  set(pre_js "")
  foreach(file IN LISTS P_PRE_JS)
    list(APPEND pre_js "SHELL:--pre-js ${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/page.js;${web_dir}/sdl-audio.rsp;${P_PRE_JS};${web_content_files}")
  target_link_options(${target} PRIVATE
    -O2
    "SHELL:--shell-file ${web_dir}/shell.html"
    "SHELL:--pre-js ${web_dir}/page.js"
    ${pre_js}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString"
    # Two workarounds for Debian's emscripten 3.1.6: its HTML minifier fails,
    # and without the SDL port nothing pulls in what SDL's audio calls (named
    # in a response file: their names start with a '$' no shell should see).
    -sMINIFY_HTML=0
    @${web_dir}/sdl-audio.rsp
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${web_dejavu_dir}/DejaVuSans.ttf@${web_dejavu_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${web_dejavu_dir}/DejaVuSans-Bold.ttf@${web_dejavu_dir}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${web_fonts_dir}/NotoSansCJK-Regular.ttc@${web_cjk_dir}/NotoSansCJK-Regular.ttc"
    "SHELL:--preload-file ${web_fonts_dir}/NotoSansCJK-Bold.ttc@${web_cjk_dir}/NotoSansCJK-Bold.ttc")
endfunction()
