# Phones: the same sources inside SDL2's own Android and iOS project templates.
# The steps are in docs/phones.md; in short:
#
# This repository is the top-level CMake project of the phone build (the
# Android template's app/build.gradle points its externalNativeBuild at our
# CMakeLists.txt; on iOS CMake writes the Xcode project). SDL2, SDL2_image,
# SDL2_ttf and nlohmann's JSON headers come as source trees side by side in
# one folder, NT_PHONE_DEPS:
#     NT_PHONE_DEPS/SDL  NT_PHONE_DEPS/SDL_image  NT_PHONE_DEPS/SDL_ttf  NT_PHONE_DEPS/json
#
# Android: SDLActivity loads libSDL2.so and then libmain.so, which
# nt_android_main() builds; SDL calls our main through SDL_main. The
# resources go into the APK's assets (tools/mobile/stage_assets.sh), where SDL
# reads them by their names relative to the assets root: the app passes an
# empty resource folder there.
#
# iOS: nt_ios_bundle() makes the app bundle with the resources in a
# resources/ folder next to the executable, where the app looks on every
# desktop too. SDL2main supplies the real main, which starts UIKit.
#
# On both the saved games go to the folder SDL_GetPrefPath gives the app.
set(NT_PHONE_DEPS "" CACHE PATH "Folder with the source trees SDL, SDL_image, SDL_ttf and json")
if(NOT IS_DIRECTORY "${NT_PHONE_DEPS}/SDL")
  message(FATAL_ERROR "A phone build needs -DNT_PHONE_DEPS=<folder> holding the source trees SDL, SDL_image, "
                      "SDL_ttf and json (see docs/phones.md)")
endif()

set(NT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(NT_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(NT_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# SDL is a shared library on Android (SDLActivity loads it by name) and a
# static one on iOS; the image and font libraries are linked into ours.
if(ANDROID)
  set(SDL_SHARED ON CACHE BOOL "" FORCE)
  set(SDL_STATIC OFF CACHE BOOL "" FORCE)
else()
  set(SDL_SHARED OFF CACHE BOOL "" FORCE)
  set(SDL_STATIC ON CACHE BOOL "" FORCE)
endif()
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
# Only PNG is read, through SDL_image's built-in decoder; FreeType comes with SDL_ttf.
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
foreach(format AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(JSON_Install OFF CACHE BOOL "" FORCE)

foreach(dep SDL SDL_image SDL_ttf json)
  add_subdirectory(${NT_PHONE_DEPS}/${dep} ${CMAKE_BINARY_DIR}/phone-deps/${dep} EXCLUDE_FROM_ALL)
endforeach()

# The first of the names a library's own CMake gives its target.
function(nt_phone_target out)
  foreach(name ${ARGN})
    if(TARGET ${name})
      set(${out} ${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "None of the targets ${ARGN} was made by the sources in ${NT_PHONE_DEPS}")
endfunction()
nt_phone_target(NT_SDL SDL2::SDL2 SDL2 SDL2::SDL2-static SDL2-static)
nt_phone_target(NT_SDL_IMAGE SDL2_image::SDL2_image SDL2_image SDL2_image::SDL2_image-static SDL2_image-static)
nt_phone_target(NT_SDL_TTF SDL2_ttf::SDL2_ttf SDL2_ttf SDL2_ttf::SDL2_ttf-static SDL2_ttf-static)
set(NT_MOBILE_SDL_TARGETS ${NT_SDL} ${NT_SDL_IMAGE} ${NT_SDL_TTF})

function(nt_android_main)
  add_library(main SHARED ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(main PRIVATE nighttrail_app log android)
endfunction()

function(nt_ios_bundle)
  nt_phone_target(sdl_main SDL2::SDL2main SDL2main)
  add_executable(nighttrail MACOSX_BUNDLE ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(nighttrail PRIVATE ${sdl_main} nighttrail_app)
  add_dependencies(nighttrail nighttrail_resources)
  set_target_properties(nighttrail PROPERTIES
    MACOSX_BUNDLE_INFO_PLIST ${CMAKE_SOURCE_DIR}/packaging/ios/Info.plist.in
    MACOSX_BUNDLE_GUI_IDENTIFIER local.nighttrail.app
    MACOSX_BUNDLE_BUNDLE_NAME Nighttrail
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
    XCODE_ATTRIBUTE_TARGETED_DEVICE_FAMILY "1,2")
  # An iOS bundle is flat: resources/ goes beside the executable, where
  # SDL_GetBasePath (the bundle's resource path) finds it.
  add_custom_command(TARGET nighttrail POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${NT_RESOURCE_DIR} $<TARGET_FILE_DIR:nighttrail>/resources
    COMMAND ${CMAKE_COMMAND} -E remove -f $<TARGET_FILE_DIR:nighttrail>/resources/images/appIcon.png)
endfunction()
