# oratel_resources(<target> <resource source>...): compiles the resource
# source files into the target's resource table (tools/resgen.py). Give every
# resource file of a module in one call: a module has one table.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(oratel_resources target)
  set(_srcs)
  foreach(_f ${ARGN})
    get_filename_component(_abs ${_f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND _srcs ${_abs})
  endforeach()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${Python3_EXECUTABLE} ${ORATEL_ROOT}/tools/resgen.py -o ${_out} ${_srcs}
    DEPENDS ${_srcs} ${ORATEL_ROOT}/tools/resgen.py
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
