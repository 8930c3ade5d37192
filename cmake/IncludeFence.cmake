# The include fence, in script mode: cmake -DFILES_LIST=<file listing paths> -P IncludeFence.cmake
# (or -DFILES=a;b). An include that climbs with "../" could reach a header of any layer past the
# include roots, so every one fails the build, as an include of a layer above fails to compile.
if(DEFINED FILES_LIST)
  file(STRINGS ${FILES_LIST} FILES)
endif()
set(climbing "")
foreach(path ${FILES})
  file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND climbing "\n  ${path}: ${line}")
  endforeach()
endforeach()
if(climbing)
  message(FATAL_ERROR "includes that climb out of their layer with \"../\" (name the header "
    "through its layer's root, as <layer>/<file>, from a layer that may see it):${climbing}")
endif()
if(DEFINED STAMP)
  file(TOUCH ${STAMP})
endif()
