# The browser build (the `web` preset, Emscripten): SDL2, SDL2_image,
# SDL2_ttf, FreeType, libpng and zlib come from NT_WEB_DEPS, built by
# tools/web/build-deps.sh; never from Emscripten's own ports. The page (web/) is laid out beside the
# app's .js, .wasm and packed resources in the build folder.
set(NT_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "The web libraries built by tools/web/build-deps.sh")
set(NT_WEB_PREFIX ${NT_WEB_DEPS}/prefix)
if(NOT EXISTS ${NT_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "The web libraries are missing under ${NT_WEB_PREFIX}: run tools/web/build-deps.sh ${NT_WEB_DEPS} (make web does)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${NT_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${NT_WEB_PREFIX})
set(SDL2_DIR ${NT_WEB_PREFIX}/lib/cmake/SDL2)
set(SDL2_image_DIR ${NT_WEB_PREFIX}/lib/cmake/SDL2_image)
set(SDL2_ttf_DIR ${NT_WEB_PREFIX}/lib/cmake/SDL2_ttf)
set(freetype_DIR ${NT_WEB_PREFIX}/lib/cmake/freetype)
set(FREETYPE_LIBRARY ${NT_WEB_PREFIX}/lib/libfreetype.a)
set(FREETYPE_INCLUDE_DIRS ${NT_WEB_PREFIX}/include/freetype2)
# libpng and zlib, as on the desktop: large pictures decoded a band at a
# time and kept in levels of packed tiles. SDL2_image's package asks for
# libpng too (its bundled stb_image decodes the small pictures).
foreach(lib IN ITEMS "ZLIB::ZLIB;libz.a" "PNG::PNG;libpng16.a")
  list(GET lib 0 target)
  list(GET lib 1 file)
  if(NOT TARGET ${target})
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${NT_WEB_PREFIX}/lib/${file}
                          INTERFACE_INCLUDE_DIRECTORIES ${NT_WEB_PREFIX}/include)
  endif()
endforeach()
set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
find_package(SDL2 REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_DIR})
find_package(SDL2_image REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_image_DIR})
find_package(SDL2_ttf REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${SDL2_ttf_DIR})
set(NT_WEB_SDL_TARGETS SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static PNG::PNG ZLIB::ZLIB)

# Debian's header-only JSON library, its headers alone: adding /usr/include
# would put the host's C library in front of Emscripten's.
add_library(nt_web_json INTERFACE)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
target_include_directories(nt_web_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)
add_library(nlohmann_json::nlohmann_json ALIAS nt_web_json)

# Which image variants the page ships, chosen by measurement (make bench,
# its web section): the @2x pictures, not the plain ones beside them (a
# screen of one device pixel to the point draws the @2x scaled down), no
# @4x (a screen of three takes the @2x) and not the app's icon (the page
# has its own). The board comes as its packed tiles instead (below). What
# the menu's first frame waits for is then under 2 MB gzip.
set(NT_WEB_LEFT_OUT_IMAGES "board.png;board@2x.png;*@4x.png;appIcon.png")
# The board's @2x picture cut into the two levels a desktop decode keeps
# (tools/web/pack_picture.py): the page fetches the tiles after the menu's
# first frame, the half-size copy's first; only the index comes with the app.
set(NT_WEB_PACKED_PICTURE images/board)

function(nt_web_app)
  set(out ${CMAKE_BINARY_DIR})
  set(stage ${CMAKE_BINARY_DIR}/web-resources)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  add_executable(nighttrail ${web_sources})
  target_link_libraries(nighttrail PRIVATE nighttrail_app)
  set_target_properties(nighttrail PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  add_custom_command(OUTPUT ${stage}.stamp
    COMMAND ${CMAKE_COMMAND} -DFROM=${NT_RESOURCE_DIR} -DTO=${stage} "-DLEAVE_OUT=${NT_WEB_LEFT_OUT_IMAGES}"
            -DPLAIN_BESIDE_2X=OFF
            -P ${CMAKE_SOURCE_DIR}/cmake/WebStage.cmake
    DEPENDS ${NT_RESOURCE_OUTPUTS} ${CMAKE_SOURCE_DIR}/cmake/WebStage.cmake ${CMAKE_SOURCE_DIR}/cmake/Web.cmake VERBATIM)
  set(index ${CMAKE_BINARY_DIR}/web-index/${NT_WEB_PACKED_PICTURE}.levels)
  set(tiles ${out}/pictures/${NT_WEB_PACKED_PICTURE}.levels)
  add_custom_command(OUTPUT ${index}/index.json
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tiles}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/pack_picture.py
            ${NT_RESOURCE_DIR}/${NT_WEB_PACKED_PICTURE}@2x.png ${index} ${tiles}
    DEPENDS ${NT_RESOURCE_DIR}/${NT_WEB_PACKED_PICTURE}@2x.png ${CMAKE_SOURCE_DIR}/tools/web/pack_picture.py
    COMMENT "Packing the board's tiles for the page" VERBATIM)
  add_custom_target(nighttrail_web_resources DEPENDS ${stage}.stamp ${index}/index.json)
  add_dependencies(nighttrail nighttrail_web_resources)
  target_link_options(nighttrail PRIVATE
    -fexceptions
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sEXPORTED_FUNCTIONS=_main,_nt_web_dump,_nt_web_events,_nt_web_release
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -lidbfs.js
    "SHELL:--preload-file ${stage}@/resources"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-index@/resources")
  set_property(TARGET nighttrail APPEND PROPERTY LINK_DEPENDS ${stage}.stamp ${index}/index.json)

  # The page, its manifest and icons, and the service worker naming every
  # file with a version made of their contents. Laid out at every build (it
  # copies only what changed), so an edit of the page alone reaches it too.
  add_custom_target(nighttrail_web_page ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/web -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
    VERBATIM)
  add_dependencies(nighttrail_web_page nighttrail)
endfunction()
