# One static library per layer of src/: settings, framework, backend, game,
# views, pages, app. A layer compiles against its own headers and those of
# the layers it links, and nothing else: each layer has an include root in
# the build tree that holds only a link to its own folder, and that root
# travels to whatever links the layer. An include of a layer it does not link
# (one above it, or SDL below game, views and pages) names a file that is not
# on the compiler's path, so it fails to compile.
set(NT_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# The include root of one layer, made at configure time.
function(nt_layer_include_root layer out)
  set(root ${NT_LAYER_ROOTS}/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC RESULT failed)
    if(NOT failed STREQUAL "0")
      # A file system without links still builds, only without the fence.
      message(WARNING "No link for the ${layer} layer (${failed}): its includes are not fenced")
      set(root ${CMAKE_SOURCE_DIR}/src)
    endif()
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# nt_layer(NAME [LINKS target...]): the library nighttrail_NAME from
# src/NAME/*.cpp, linking (publicly) the layers and libraries after LINKS.
function(nt_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(pattern ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(nighttrail_${layer} STATIC ${sources})
  nt_layer_include_root(${layer} root)
  target_include_directories(nighttrail_${layer} PUBLIC ${root})
  target_link_libraries(nighttrail_${layer} PUBLIC ${arg_LINKS})
endfunction()

# The version lives in a header written from the project's version, which
# only the code that needs the number includes: a new version rebuilds that
# and nothing else.
set(NT_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.h.in ${NT_GENERATED_INCLUDE}/settings/version.h @ONLY)

# A test that the fence holds: a file of LAYER that includes HEADER (one it
# must not see) fails to compile, for the want of that header. The probe is
# built only by the test, one at a time, as the build tree allows one build.
function(nt_layer_fence_test layer header)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" id)
  set(probe ${CMAKE_BINARY_DIR}/layer-fence/${id}.cpp)
  file(WRITE ${probe} "#include ${header}\n")
  add_library(nt_fence_${id} OBJECT EXCLUDE_FROM_ALL ${probe})
  target_link_libraries(nt_fence_${id} PRIVATE nighttrail_${layer})
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" name "${header}")
  set(test "LayerFence.${layer}_cannot_include_${name}")
  string(REPLACE "." "\\." name "${name}")
  add_test(NAME "${test}"
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target nt_fence_${id})
  set_tests_properties("${test}" PROPERTIES
    RESOURCE_LOCK nighttrail_build_tree
    # g++ and clang say it their own ways.
    PASS_REGULAR_EXPRESSION "${name}'?: No such file or directory|'${name}' file not found|${name} is not for this layer")
endfunction()
