# The page: voltchain.html with its .js, .wasm and .data (the content folder
# and the fonts, at the paths the game reads them from).
set(web_dir ${PROJECT_SOURCE_DIR}/app/web)
set(cjk_dir /usr/share/fonts/opentype/noto)
set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)

# The CJK faces are 20 MB each: cut down to the characters the content uses.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(
  OUTPUT ${fonts_dir}/NotoSansCJK-Regular.ttc ${fonts_dir}/NotoSansCJK-Bold.ttc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_dir}
  COMMAND python3 ${web_dir}/font-text.py ${PROJECT_SOURCE_DIR}/content > ${fonts_dir}/text.txt
  COMMAND pyftsubset ${cjk_dir}/NotoSansCJK-Regular.ttc --font-number=0 --text-file=${fonts_dir}/text.txt
          --output-file=${fonts_dir}/NotoSansCJK-Regular.ttc
  COMMAND pyftsubset ${cjk_dir}/NotoSansCJK-Bold.ttc --font-number=0 --text-file=${fonts_dir}/text.txt
          --output-file=${fonts_dir}/NotoSansCJK-Bold.ttc
  DEPENDS ${content_files} ${web_dir}/font-text.py
  COMMENT "Cutting the CJK fonts down to the content's characters"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${fonts_dir}/NotoSansCJK-Regular.ttc ${fonts_dir}/NotoSansCJK-Bold.ttc)
add_dependencies(voltchain web_fonts)

set(dejavu /usr/share/fonts/truetype/dejavu)
set_target_properties(voltchain PROPERTIES SUFFIX ".html"
  LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/page.js;${web_dir}/sdl-audio.rsp;${content_files}")
target_link_options(voltchain PRIVATE
  -O2
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js"
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=_main,_voltchain_probe"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString"
  -sINITIAL_MEMORY=67108864
  # Two workarounds for Debian's emscripten 3.1.6: its HTML minifier fails,
  # and without the SDL port nothing pulls in what SDL's audio calls (named
  # in a response file: their names start with a '$' no shell should see).
  -sMINIFY_HTML=0
  @${web_dir}/sdl-audio.rsp
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${fonts_dir}/NotoSansCJK-Regular.ttc@${cjk_dir}/NotoSansCJK-Regular.ttc"
  "SHELL:--preload-file ${fonts_dir}/NotoSansCJK-Bold.ttc@${cjk_dir}/NotoSansCJK-Bold.ttc")
