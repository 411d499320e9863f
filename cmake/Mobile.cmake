# Phones: the same sources inside SDL2's own Android and iOS project templates.
#
# Android: copy SDL2's android-project, put SDL2, SDL2_image and SDL2_ttf source
# trees under its app/jni/, and point app/jni/CMakeLists.txt at this repository
# with add_subdirectory(<repo> nighttrail). The template's SDLActivity loads
# libmain.so, which nt_android_main() builds. The resources go in as the APK's
# assets (app/src/main/assets/ gets data/, images/, fonts/ — see
# tools/mobile/stage_assets.sh); SDL reads them from there.
#
# iOS: add this repository to SDL2's Xcode template the same way (CMake with
# -DCMAKE_SYSTEM_NAME=iOS); nt_ios_bundle() makes the app bundle with a
# resources/ folder inside it, where the app looks next to its executable.
set(NT_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(NT_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(NT_MOBILE_SDL_TARGETS SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
foreach(t ${NT_MOBILE_SDL_TARGETS})
  if(NOT TARGET ${t})
    string(REPLACE "::" ";" parts ${t})
    list(GET parts 0 plain)
    if(TARGET ${plain})
      add_library(${t} ALIAS ${plain})
    endif()
  endif()
endforeach()

function(nt_android_main)
  add_library(main SHARED ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(main PRIVATE nighttrail_app log android)
endfunction()

function(nt_ios_bundle)
  add_executable(nighttrail MACOSX_BUNDLE ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(nighttrail PRIVATE nighttrail_app)
  add_dependencies(nighttrail nighttrail_resources)
  set_target_properties(nighttrail PROPERTIES
    MACOSX_BUNDLE_GUI_IDENTIFIER local.nighttrail.app
    MACOSX_BUNDLE_BUNDLE_NAME Nighttrail
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
  add_custom_command(TARGET nighttrail POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${NT_RESOURCE_DIR} $<TARGET_BUNDLE_CONTENT_DIR:nighttrail>/resources)
endfunction()
