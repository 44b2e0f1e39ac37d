# oratel_check_exports(<test name> <library target> <export>...): a test that
# fails unless the library's dynamic symbol table defines exactly the
# exports named. Run as a script (-P) it is that test.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_oratel_check_exports_script ${CMAKE_CURRENT_LIST_FILE})
  function(oratel_check_exports name target)
    find_program(ORATEL_NM nm)
    if(NOT ORATEL_NM)
      return()
    endif()
    list(JOIN ARGN ";" _expected)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DNM=${ORATEL_NM} -DLIBRARY=$<TARGET_FILE:${target}>
                     "-DEXPECTED=${_expected}" -P ${_oratel_check_exports_script})
  endfunction()
  return()
endif()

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
set(expected ${EXPECTED})
list(SORT expected)
if(NOT "${names}" STREQUAL "${expected}")
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
