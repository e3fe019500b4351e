# The browser app (the web preset): ballhop-web, the game on WebGL2 with touch, sound and the
# page's localStorage, and the site around it in build/web/site/ (target ballhop-site):
#
#   index.html, sw.js, manifest.webmanifest   apps/web/, the service worker stamped with the
#                                             build's version and its list of files
#   ballhop.js, ballhop.wasm                  the module (-Oz, wasm-opt, closure)
#   icon-192.png, icon-512.png, favicon.png   painted by ballhop-icons from the game's art
#
# The module holds the game's resources (assets/Resources) and its text face, DejaVu Sans cut
# down to the letters a Latin-script game needs (pyftsubset, from Debian's fonttools; without
# it the whole faces go in and the site is far larger). Closure runs where npm's
# google-closure-compiler is found (BALLHOP_CLOSURE_COMPILER, default
# build/webtools/node_modules/.bin/google-closure-compiler, which apps/web/install-tools.sh
# installs); without it the JavaScript is only minified.

# The GL renderer of the desktop, compiled for GLES 3.0 (WebGL2).
add_library(ballhop_backend_gles STATIC ${PROJECT_SOURCE_DIR}/backends/glfw_gl/GlRenderer.cpp
  ${PROJECT_SOURCE_DIR}/backends/glfw_gl/RenderPlan.cpp)
ballhop_target_defaults(ballhop_backend_gles)
target_compile_definitions(ballhop_backend_gles PUBLIC BALLHOP_GLES=1)
target_link_libraries(ballhop_backend_gles PUBLIC ballhop_engine)

# Sound through Emscripten's OpenAL (Web Audio).
add_library(ballhop_backend_webal STATIC ${PROJECT_SOURCE_DIR}/backends/openal/OpenALAudioBackend.cpp)
ballhop_target_defaults(ballhop_backend_webal)
target_link_libraries(ballhop_backend_webal PUBLIC ballhop_engine)
target_link_options(ballhop_backend_webal INTERFACE -lopenal)

# The text face: the Latin letters, punctuation, arrows and the euro sign.
set(BALLHOP_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(BALLHOP_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(BALLHOP_FONT_UNICODES "U+0020-007E,U+00A0-00FF,U+0152-0153,U+0178,U+2010-2044,U+20AC,U+2122,U+2190-2195,U+2212")
find_program(BALLHOP_PYFTSUBSET pyftsubset)
set(font_files "")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(out ${BALLHOP_WEB_FONTS}/${face}.ttf)
  if(BALLHOP_PYFTSUBSET)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BALLHOP_WEB_FONTS}
      COMMAND ${BALLHOP_PYFTSUBSET} ${BALLHOP_FONT_DIR}/${face}.ttf --unicodes=${BALLHOP_FONT_UNICODES}
        --no-hinting --output-file=${out}
      DEPENDS ${BALLHOP_FONT_DIR}/${face}.ttf
      COMMENT "Cutting ${face} down to the game's letters")
  else()
    message(WARNING "pyftsubset not found (install fonttools): the web build embeds the whole of ${face}")
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BALLHOP_WEB_FONTS}
      COMMAND ${CMAKE_COMMAND} -E copy ${BALLHOP_FONT_DIR}/${face}.ttf ${out}
      DEPENDS ${BALLHOP_FONT_DIR}/${face}.ttf)
  endif()
  list(APPEND font_files ${out})
endforeach()
add_custom_target(ballhop_web_fonts DEPENDS ${font_files})

file(GLOB_RECURSE BALLHOP_RESOURCE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/Resources/*)

add_executable(ballhop-web ${PROJECT_SOURCE_DIR}/apps/web/main.cpp)
ballhop_target_defaults(ballhop-web)
target_link_libraries(ballhop-web PRIVATE ballhop_apps ballhop_backend_gles ballhop_backend_webal)
add_dependencies(ballhop-web ballhop_web_fonts)
set_target_properties(ballhop-web PROPERTIES OUTPUT_NAME ballhop
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-app
  LINK_DEPENDS "${font_files};${BALLHOP_RESOURCE_FILES}")
target_link_options(ballhop-web PRIVATE
  -Oz
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  -sMALLOC=emmalloc
  -sSUPPORT_LONGJMP=0
  -sTEXTDECODER=2
  -sDYNAMIC_EXECUTION=0
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_ballhop_report,_ballhop_back,_ballhop_locate,_ballhop_frames,_ballhop_ticks"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/assets/Resources@/assets/Resources"
  "SHELL:--embed-file ${BALLHOP_WEB_FONTS}/DejaVuSans.ttf@${BALLHOP_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--embed-file ${BALLHOP_WEB_FONTS}/DejaVuSans-Bold.ttf@${BALLHOP_FONT_DIR}/DejaVuSans-Bold.ttf")

set(BALLHOP_CLOSURE_COMPILER ${PROJECT_SOURCE_DIR}/build/webtools/node_modules/.bin/google-closure-compiler
  CACHE FILEPATH "npm's google-closure-compiler for the web build's JavaScript")
if(EXISTS ${BALLHOP_CLOSURE_COMPILER})
  target_link_options(ballhop-web PRIVATE "SHELL:--closure 1")
  set_target_properties(ballhop-web PROPERTIES RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${BALLHOP_CLOSURE_COMPILER}")
else()
  message(WARNING "google-closure-compiler not found at ${BALLHOP_CLOSURE_COMPILER} "
    "(apps/web/install-tools.sh installs it): the web app's JavaScript is not closure-compiled")
endif()

# The icon painter is a native program: the host's compiler builds it from the art files it
# needs, outside the Emscripten toolchain.
find_program(BALLHOP_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(icon_sources ${PROJECT_SOURCE_DIR}/apps/web/icons/IconTool.cpp
  ${PROJECT_SOURCE_DIR}/game/art/ArtUi.cpp ${PROJECT_SOURCE_DIR}/game/art/ArtPaint.cpp)
set(icon_tool ${CMAKE_BINARY_DIR}/host/ballhop-icons)
add_custom_command(OUTPUT ${icon_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${BALLHOP_HOST_CXX} -std=c++20 -O1 ${BALLHOP_WARNINGS} -I${PROJECT_SOURCE_DIR}
    -isystem ${BALLHOP_SYSINC} ${icon_sources} -o ${icon_tool}
  DEPENDS ${icon_sources} ${PROJECT_SOURCE_DIR}/game/art/ArtUi.h ${PROJECT_SOURCE_DIR}/game/art/ArtPaint.h
    ${PROJECT_SOURCE_DIR}/game/art/Palette.h
  COMMENT "Building the icon painter (native)")
set(icon_dir ${CMAKE_BINARY_DIR}/web-icons)
set(icon_files ${icon_dir}/icon-192.png ${icon_dir}/icon-512.png ${icon_dir}/favicon.png)
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND ${icon_tool} ${icon_dir}
  DEPENDS ${icon_tool}
  COMMENT "Painting the page's icons")
# A target of their own, so the painter builds and paints beside the module's long link: the
# site's commands wait for every target the site depends on, the module among them.
add_custom_target(ballhop_web_icons DEPENDS ${icon_files})

# The site: the page, the module, the icons, the manifest and the stamped service worker.
file(GLOB BALLHOP_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/apps/web/page/*)
set(BALLHOP_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_command(OUTPUT ${BALLHOP_SITE}/sw.js ${BALLHOP_SITE}/index.html
  COMMAND node ${PROJECT_SOURCE_DIR}/apps/web/make-site.mjs ${BALLHOP_SITE}
    ${PROJECT_SOURCE_DIR}/apps/web/page $<TARGET_FILE_DIR:ballhop-web> ${icon_files}
  DEPENDS ballhop-web ${BALLHOP_PAGE_FILES} ${icon_files} ${PROJECT_SOURCE_DIR}/apps/web/make-site.mjs
  COMMENT "Laying out the site in ${BALLHOP_SITE}")
add_custom_target(ballhop-site ALL DEPENDS ${BALLHOP_SITE}/sw.js)
add_dependencies(ballhop-site ballhop_web_icons)
