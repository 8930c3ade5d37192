# Build settings every target of ours takes, privately: warnings and, when asked, sanitizers.
add_library(fishing_build INTERFACE)
target_compile_options(fishing_build INTERFACE -Wall -Wextra)
if(SANITIZE)
  target_compile_options(fishing_build INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fishing_build INTERFACE -fsanitize=address,undefined)
endif()

# Each layer's headers are reachable only through an include root of its own, which holds a
# link named after the layer's folder. A target sees the roots of the layers it links and no
# others, so an include across the layers the wrong way fails to build.
set(FISHING_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
function(fishing_include_root target scope folder)
  set(root ${FISHING_INCLUDE_ROOT}/${folder})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A library of one folder's sources on top of the layers it depends on; header-only while the
# folder has no sources. Sets <name>_SOURCES for targets that build them differently.
function(fishing_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;LIBRARIES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${name}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE fishing_build)
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  fishing_include_root(${name} ${scope} ${name})
  target_link_libraries(${name} ${scope} ${LAYER_DEPENDS} ${LAYER_LIBRARIES})
  set(${name}_SOURCES ${sources} PARENT_SCOPE)
endfunction()

# The include fence: every source and header of ours in these folders is read before the layers
# build, and an include that climbs out with "../" fails the build (cmake/IncludeFence.cmake).
# The layer probes of tests/layers reach the wrong way on purpose and are left out.
function(fishing_include_fence)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
      ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/tests/layers/")
  set(list ${CMAKE_BINARY_DIR}/include-fence.files)
  string(REPLACE ";" "\n" lines "${sources}")
  file(WRITE ${list}.new "${lines}\n")
  file(COPY_FILE ${list}.new ${list} ONLY_IF_DIFFERENT)
  set(stamp ${CMAKE_BINARY_DIR}/include-fence.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES_LIST=${list} -DSTAMP=${stamp}
      -P ${CMAKE_SOURCE_DIR}/cmake/IncludeFence.cmake
    DEPENDS ${sources} ${list} ${CMAKE_SOURCE_DIR}/cmake/IncludeFence.cmake
    COMMENT "Checking that no include climbs out of its layer" VERBATIM)
  add_custom_target(include_fence DEPENDS ${stamp})
endfunction()
