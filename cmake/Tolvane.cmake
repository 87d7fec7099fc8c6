# Build helpers shared by every folder. Adding a folder, a test or a resource
# is one line (or none: sources and resources are found by glob).

set(TOLVANE_QT_LIBS
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Qml Qt5::Quick Qt5::QuickControls2
  Qt5::Svg Qt5::Multimedia Qt5::Sql Qt5::Concurrent Qt5::WebEngine Qt5::WebView
  Qt5::X11Extras)


execute_process(COMMAND id -u OUTPUT_VARIABLE _uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(_uid STREQUAL "0")
  set(TOLVANE_AS_ROOT TRUE)
endif()

macro(tolvane_add_folders)
  foreach(_f ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${_f}/CMakeLists.txt)
      add_subdirectory(${_f})
    endif()
  endforeach()
endmacro()

# tolvane_library(NAME [EXCLUDE file...] [LIBS lib...])
# A static library of every .cpp/.h in the current folder (recursively). LIBS
# are the folder libraries below it that it uses (their include folders come
# with them) and outside libraries. A folder without sources yet gives an
# interface library, so the folders above can link it all the same.
function(tolvane_library name)
  cmake_parse_arguments(TL "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_e ${TL_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_e})
  endforeach()
  set(_has_cpp FALSE)
  foreach(_s ${_src})
    if(_s MATCHES "\\.(cpp|c)$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(NOT _has_cpp)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${TOLVANE_QT_LIBS} ${TL_LIBS})
    return()
  endif()
  add_library(${name} ${TOLVANE_LIBRARY_KIND} ${_src})
  # Re-run moc from scratch when the globbed file list changes: headers that
  # arrive by a merge can be older than moc's cache, which would skip them.
  set(_listFile ${CMAKE_CURRENT_BINARY_DIR}/${name}.sources)
  set(_old "")
  if(EXISTS ${_listFile})
    file(READ ${_listFile} _old)
  endif()
  if(NOT _old STREQUAL "${_src}")
    file(WRITE ${_listFile} "${_src}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp
         ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_autogen.dir/ParseCache.txt)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${TOLVANE_QT_LIBS} ${TL_LIBS})
  target_compile_definitions(${name} PRIVATE QT_DEPRECATED_WARNINGS)
endfunction()

# The layering check: every #include "..." of the source folders points to a
# header of the same folder or of a lower layer (cmake/Layers.cmake).
function(tolvane_layer_check)
  add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DTOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}
           -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  set_tests_properties(layers PROPERTIES LABELS layers TIMEOUT 60)
endfunction()

# One resource file made from the qml/ and resources/ trees, as an object
# library so that every program and test linking it gets the resources.
function(tolvane_resources)
  set(_qrc ${CMAKE_BINARY_DIR}/tolvane.qrc)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/qml/* ${CMAKE_SOURCE_DIR}/resources/*)
  list(FILTER _files EXCLUDE REGEX "(README\\.md|\\.py|\\.sh|/src/.*)$")
  list(SORT _files)
  set(_body "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  foreach(_f ${_files})
    string(APPEND _body "  <file alias=\"${_f}\">${CMAKE_SOURCE_DIR}/${_f}</file>\n")
  endforeach()
  string(APPEND _body "</qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${_qrc} CONTENT "${_body}" @ONLY)
  # The QML and script documents are compiled at build time as well: the
  # engine takes their compiled form from the program instead of compiling
  # them, or reading and checking a cached copy, at each start.
  set(_qmlcachegen ${_qt5Core_install_prefix}/lib/qt5/bin/qmlcachegen)
  set(_units)
  foreach(_f ${_files})
    if(_f MATCHES "\\.(qml|js|mjs)$")
      string(MAKE_C_IDENTIFIER ${_f} _id)
      set(_out ${CMAKE_BINARY_DIR}/qmlcache/${_id}.cpp)
      add_custom_command(OUTPUT ${_out}
        COMMAND ${_qmlcachegen} --resource=${_qrc} ${CMAKE_SOURCE_DIR}/${_f} -o ${_out}
        DEPENDS ${CMAKE_SOURCE_DIR}/${_f} ${_qrc} VERBATIM)
      list(APPEND _units ${_out})
    endif()
  endforeach()
  # The loader's resource initialiser calls the one of the resource built
  # beside the units, which has a name of its own.
  set(_built ${CMAKE_BINARY_DIR}/tolvane_qmlcache.qrc)
  file(CONFIGURE OUTPUT ${_built} CONTENT "${_body}" @ONLY)
  set(_loader ${CMAKE_BINARY_DIR}/qmlcache/qmlcache_loader.cpp)
  add_custom_command(OUTPUT ${_loader}
    COMMAND ${_qmlcachegen} --resource-file-mapping=${_qrc}=${_built} ${_qrc} -o ${_loader}
    DEPENDS ${_qrc} VERBATIM)
  add_library(tolvane_resources OBJECT ${_built} ${_units} ${_loader})
  target_link_libraries(tolvane_resources PRIVATE Qt5::Core Qt5::Qml)
endfunction()

# tolvane_test(NAME SOURCES src... [LIBS lib...] [LABELS l...] [EMULATOR] [X11]
#              [TIMEOUT s] [RESOURCES])
# A Qt Test executable run headless under CTest, with its own home folder.
function(tolvane_test name)
  cmake_parse_arguments(TT "EMULATOR;X11;RESOURCES" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${TT_SOURCES})
  # Under ThreadSanitizer its Qt shim comes first, so that it stands in for Qt's locking.
  target_link_libraries(${name} PRIVATE $<$<BOOL:${TOLVANE_TSAN}>:tolvane_tsan_qt> Qt5::Test
                        ${TT_LIBS})
  if(TT_RESOURCES)
    target_link_libraries(${name} PRIVATE tolvane_resources)
  endif()
  if(TARGET tolvane_test_support)
    target_link_libraries(${name} PRIVATE tolvane_test_support)
  endif()
  target_compile_definitions(${name} PRIVATE
    TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOLVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_compile_options(${name} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_SOURCE_DIR}/tests/support/TestDeadlines.h>)
  if(TT_X11)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/x11-run.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  tolvane_test_environment(${name} "${TT_X11}" "${TT_ENV}")
  # Only a hung test runs into its time-out: room for a slow, loaded machine.
  if(NOT TT_TIMEOUT)
    set(TT_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TT_TIMEOUT})
  if(TT_LABELS)
    set_property(TEST ${name} APPEND PROPERTY LABELS ${TT_LABELS})
  endif()
  if(TT_X11)
    set_property(TEST ${name} APPEND PROPERTY LABELS x11)
  endif()
  if(TT_EMULATOR)
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED emulator)
    set_property(TEST ${name} APPEND PROPERTY LABELS emulator)
  endif()
endfunction()

# Headless environment of one test: home, XDG folders and runtime dir in the
# build tree, one set per test so that parallel tests never share files.
function(tolvane_test_environment name x11 extra)
  set(_home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${_home}/.config ${_home}/.cache ${_home}/.local/share ${_home}/run)
  file(CHMOD ${_home}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(_env
    HOME=${_home}
    XDG_CONFIG_HOME=${_home}/.config
    XDG_CACHE_HOME=${_home}/.cache
    XDG_DATA_HOME=${_home}/.local/share
    XDG_RUNTIME_DIR=${_home}/run
    QT_QUICK_BACKEND=software
    TOLVANE_BIN_DIR=${CMAKE_BINARY_DIR}/bin
    TOLVANE_EMULATOR_PORT_FILE=${CMAKE_BINARY_DIR}/emulator.port
    # A crash fails the test at once, not after a debugger's stack dump
    # (which can hang until the time-out).
    QTEST_DISABLE_STACK_DUMP=1
    ${extra})
  if(TOLVANE_AS_ROOT)
    # The web engine's sandbox refuses to run as root (CI only).
    list(APPEND _env QTWEBENGINE_DISABLE_SANDBOX=1)
  endif()
  if(x11)
    list(APPEND _env QT_QPA_PLATFORM=xcb)
  else()
    list(APPEND _env QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}")
endfunction()

# The engine set-up shared by the QML tests: the program's QML types and
# root-context objects (tests/qml/support).
function(tolvane_quick_support)
  if(TARGET tolvane_quick_support)
    return()
  endif()
  set(_dir ${CMAKE_SOURCE_DIR}/tests/qml/support)
  add_library(tolvane_quick_support STATIC ${_dir}/VQuickTestSetup.cpp ${_dir}/VQuickTestSetup.h
              ${_dir}/RequestCounter.cpp ${_dir}/RequestCounter.h)
  target_include_directories(tolvane_quick_support PUBLIC ${_dir})
  target_link_libraries(tolvane_quick_support PUBLIC tolvane_app tolvane_test_support
                        Qt5::QuickTest)
endfunction()

# tolvane_quick_test(NAME DIR dir [SOURCES src...] [LIBS lib...] [ENV e...] [TIMEOUT s])
# A Qt Quick Test executable running every tst_*.qml under DIR, headless
# under CTest, with the program's resources, QML types and root-context
# objects. SOURCES may add C++ or .qrc files (test fixtures).
function(tolvane_quick_test name)
  cmake_parse_arguments(TQ "" "DIR;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  get_filename_component(_dir ${TQ_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  tolvane_quick_support()
  set(_main ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  file(CONFIGURE OUTPUT ${_main} CONTENT
    "#include <QtQuickTest>\n#include \"VQuickTestSetup.h\"\n\nQUICK_TEST_MAIN_WITH_SETUP(${name}, VQuickTestSetup)\n")
  add_executable(${name} ${_main} ${TQ_SOURCES})
  target_link_libraries(${name} PRIVATE tolvane_quick_support tolvane_resources
    Qt5::QuickTest ${TQ_LIBS})
  target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${_dir}"
    TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOLVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} vdbaccess VChatService)
  # QApplication, as in main: the tray menus are widgets.
  add_test(NAME ${name} COMMAND ${name} -widgets -input ${_dir})
  tolvane_test_environment(${name} FALSE "${TQ_ENV}")
  if(NOT TQ_TIMEOUT)
    set(TQ_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TQ_TIMEOUT} LABELS qml)
endfunction()
