# Fails unless the library's dynamic symbol table defines exactly the six
# exports of the plug-in.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" lines "${out}")
set(names)
foreach(line ${lines})
  string(STRIP "${line}" name)
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected OratelSi_fini OratelSi_get_info OratelSi_init OratelSi_set_options
    OratelSi_synthesize OratelSi_version)
if(NOT "${names}" STREQUAL "${expected}")
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
