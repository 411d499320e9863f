# Copies the board data, the art and the font into ${NT_RESOURCE_DIR} at build time.
# Debian's fonts-dancingscript; a machine without it (the Mac that builds for
# iOS) names its copy of the same file with -DNT_FONT_SOURCE=PATH.
set(NT_FONT_SOURCE /usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf
    CACHE FILEPATH "The app's font, DancingScript-Bold.otf")
file(GLOB_RECURSE NT_RESOURCE_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/data/*.json
  ${CMAKE_SOURCE_DIR}/images/*.png)
set(NT_RESOURCE_OUTPUTS)
foreach(src ${NT_RESOURCE_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
  set(out ${NT_RESOURCE_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src} VERBATIM)
  list(APPEND NT_RESOURCE_OUTPUTS ${out})
endforeach()
set(NT_FONT_OUT ${NT_RESOURCE_DIR}/fonts/DancingScript-Bold.otf)
if(EXISTS ${NT_FONT_SOURCE})
  add_custom_command(OUTPUT ${NT_FONT_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NT_FONT_SOURCE} ${NT_FONT_OUT}
    DEPENDS ${NT_FONT_SOURCE} VERBATIM)
  list(APPEND NT_RESOURCE_OUTPUTS ${NT_FONT_OUT})
elseif(NT_BUILD_APP AND NOT ANDROID)
  # Without it the app would run with every text missing. (Android takes the
  # font from the assets staged for it instead; the iOS bundle from here.)
  message(FATAL_ERROR "The app's font ${NT_FONT_SOURCE} is missing: install Debian's "
                      "fonts-dancingscript (make build installs what is missing), or name a copy "
                      "of DancingScript-Bold.otf with -DNT_FONT_SOURCE=PATH")
endif()
add_custom_target(nighttrail_resources ALL DEPENDS ${NT_RESOURCE_OUTPUTS})
