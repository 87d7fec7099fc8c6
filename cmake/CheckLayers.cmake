# The layering check (cmake -DTOLVANE_SOURCE_DIR=... -P CheckLayers.cmake, run by
# CTest as "layers"): every #include "..." of the source folders names a header of
# its own folder or of a lower layer. A header is found by its bare file name.
#
# The layer table, bottom to top (docs/architecture.md explains it). Folders of one
# layer do not include each other; where one comes to use another, give it its own
# step (as 7.1 and 7.2 below).
set(TOLVANE_LAYERS
  "libs=1" "dbaccess=1"
  "platform=1.5"
  "core=2"
  "http=3"
  "items=4"
  "model=5"
  "net=6"
  "chat=7" "org=7" "project=7" "cloud/model=7"
  "cloud/api=7.1" "cloud/transfer=7.1"
  "cloud/system=7.2"
  "facade=8"
  "app=9")

if(NOT TOLVANE_SOURCE_DIR)
  message(FATAL_ERROR "TOLVANE_SOURCE_DIR is not set")
endif()

set(_folders "")
foreach(_entry ${TOLVANE_LAYERS})
  string(REPLACE "=" ";" _pair "${_entry}")
  list(GET _pair 0 _folder)
  list(GET _pair 1 _layer)
  set(_layer_of_${_folder} ${_layer})
  list(APPEND _folders ${_folder})
endforeach()

# The folder of a path relative to the source folder: the longest table entry it
# lies under (cloud/model before cloud), else empty.
function(folder_of path out)
  set(_best "")
  foreach(_f ${_folders})
    string(LENGTH "${_f}" _len)
    string(LENGTH "${_best}" _blen)
    if(path MATCHES "^${_f}/" AND _len GREATER _blen)
      set(_best ${_f})
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

set(_sources "")
foreach(_f ${_folders})
  file(GLOB_RECURSE _found RELATIVE ${TOLVANE_SOURCE_DIR}
       ${TOLVANE_SOURCE_DIR}/${_f}/*.h ${TOLVANE_SOURCE_DIR}/${_f}/*.hpp
       ${TOLVANE_SOURCE_DIR}/${_f}/*.cpp ${TOLVANE_SOURCE_DIR}/${_f}/*.c)
  list(APPEND _sources ${_found})
endforeach()
list(REMOVE_DUPLICATES _sources)
list(FILTER _sources EXCLUDE REGEX "(^|/)(node_modules|third_party)/")

# Where each header name lives. One name in two folders would make a bare
# include ambiguous.
set(_errors "")
foreach(_s ${_sources})
  if(NOT _s MATCHES "\\.(h|hpp)$")
    continue()
  endif()
  folder_of(${_s} _folder)
  get_filename_component(_name ${_s} NAME)
  string(MAKE_C_IDENTIFIER "${_name}" _key)
  if(DEFINED _home_${_key} AND NOT _home_${_key} STREQUAL _folder)
    list(APPEND _errors "${_s}: header name also in ${_home_${_key}}/")
  else()
    set(_home_${_key} ${_folder})
  endif()
endforeach()

set(_count 0)
foreach(_s ${_sources})
  folder_of(${_s} _folder)
  set(_layer ${_layer_of_${_folder}})
  file(STRINGS ${TOLVANE_SOURCE_DIR}/${_s} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line ${_lines})
    if(NOT _line MATCHES "include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(_include ${CMAKE_MATCH_1})
    get_filename_component(_name ${_include} NAME)
    string(MAKE_C_IDENTIFIER "${_name}" _key)
    if(NOT DEFINED _home_${_key})
      continue()  # generated (.moc) or outside the table
    endif()
    set(_target ${_home_${_key}})
    math(EXPR _count "${_count} + 1")
    if(_target STREQUAL _folder)
      continue()
    endif()
    set(_tlayer ${_layer_of_${_target}})
    if(_tlayer GREATER _layer)
      list(APPEND _errors
        "${_s} (${_folder}, layer ${_layer}) includes \"${_include}\" of ${_target} (layer ${_tlayer}): a higher layer")
    elseif(_tlayer EQUAL _layer)
      list(APPEND _errors
        "${_s} (${_folder}, layer ${_layer}) includes \"${_include}\" of ${_target} (layer ${_tlayer}): the same layer (give one of them its own step)")
    endif()
  endforeach()
endforeach()

if(_errors)
  list(LENGTH _errors _n)
  string(REPLACE ";" "\n  " _text "${_errors}")
  message(FATAL_ERROR "layering: ${_n} include(s) against the layer table:\n  ${_text}")
endif()
list(LENGTH _sources _files)
message(STATUS "layering: ${_files} files, ${_count} includes of the table's folders, all downward")
