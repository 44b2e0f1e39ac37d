# oratel_resources(<target> <resource source>...): compiles the resource
# source files into the target's resource table (tools/resgen.py). Give every
# resource file of a module in one call: a module has one table. DEPENDS
# names files the sources refer to.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(oratel_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 _r "" "" "DEPENDS")
  set(_srcs)
  foreach(_f ${_r_UNPARSED_ARGUMENTS})
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _srcs ${_abs})
  endforeach()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${Python3_EXECUTABLE} ${ORATEL_ROOT}/tools/resgen.py -o ${_out} ${_srcs}
    DEPENDS ${_srcs} ${_r_DEPENDS} ${ORATEL_ROOT}/tools/resgen.py
    COMMENT "Resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
  # The table's types (platform/resource_table.h).
  target_include_directories(${target} PRIVATE ${ORATEL_INCLUDE_ROOTS}/oraplatform)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "EXECUTABLE")
    # The program's table is found through its dynamic symbols.
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=OratelResourceTable")
  endif()
endfunction()

# oratel_resource_table(<target> <symbol> <resource source>...): compiles the
# files into a table of the target's own under a hidden symbol, apart from
# the module table. A static library uses it for resources it looks up by
# itself in whichever module it is linked into.
function(oratel_resource_table target symbol)
  set(_srcs)
  foreach(_f ${ARGN})
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _srcs ${_abs})
  endforeach()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol}.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${Python3_EXECUTABLE} ${ORATEL_ROOT}/tools/resgen.py --symbol ${symbol} -o ${_out} ${_srcs}
    DEPENDS ${_srcs} ${ORATEL_ROOT}/tools/resgen.py
    COMMENT "Resource table ${symbol} of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
  # The table's types (platform/resource_table.h).
  target_include_directories(${target} PRIVATE ${ORATEL_INCLUDE_ROOTS}/oraplatform)
endfunction()

# oratel_tjv(<target> <output file> <resource source>...): a target that
# compiles the files into a UI-language module (a .tjv data file).
function(oratel_tjv target output)
  cmake_parse_arguments(PARSE_ARGV 2 _t "" "" "DEPENDS")
  set(_srcs)
  foreach(_f ${_t_UNPARSED_ARGUMENTS})
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _srcs ${_abs})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${ORATEL_ROOT}/tools/resgen.py --tjv ${output} ${_srcs}
    DEPENDS ${_srcs} ${_t_DEPENDS} ${ORATEL_ROOT}/tools/resgen.py
    COMMENT "UI-language module ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# The UI extension library's texts and templates, per language, and what
# every language shares (the link cursor).
set(ORATEL_UIEXT_RESOURCES_en ${ORATEL_ROOT}/uiext/viri/uiext_en.rc)
set(ORATEL_UIEXT_RESOURCES_sl ${ORATEL_ROOT}/uiext/viri/uiext_sl.rc)
set(ORATEL_UIEXT_RESOURCES_COMMON ${ORATEL_ROOT}/uiext/viri/kazalec.rc)
set(ORATEL_UIEXT_RESOURCE_FILES ${ORATEL_ROOT}/uiext/viri/roka.cur)

# oratel_uiext_resources(<target> [TJV <output file>] [LANGUAGE <en|sl>]
# <resource source>...): the module's own resources together with the UI
# extension library's, which every module showing its windows carries. With
# TJV a UI-language module of that name is made instead (the target is
# created); LANGUAGE takes the library's texts of that language only (both
# by default).
function(oratel_uiext_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 _u "" "TJV;LANGUAGE" "")
  if(NOT _u_LANGUAGE)
    set(_u_LANGUAGE en sl)
  endif()
  set(_srcs ${ORATEL_UIEXT_RESOURCES_COMMON})
  foreach(_l ${_u_LANGUAGE})
    if(NOT DEFINED ORATEL_UIEXT_RESOURCES_${_l})
      message(FATAL_ERROR "oratel_uiext_resources: no texts in language ${_l}")
    endif()
    list(APPEND _srcs ${ORATEL_UIEXT_RESOURCES_${_l}})
  endforeach()
  if(_u_TJV)
    oratel_tjv(${target} ${_u_TJV} ${_srcs} ${_u_UNPARSED_ARGUMENTS} DEPENDS ${ORATEL_UIEXT_RESOURCE_FILES})
  else()
    oratel_resources(${target} ${_srcs} ${_u_UNPARSED_ARGUMENTS} DEPENDS ${ORATEL_UIEXT_RESOURCE_FILES})
  endif()
endfunction()
