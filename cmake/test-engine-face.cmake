# The engine's public-face check on a tree of its own in WORK: a caller that
# includes a header outside engine/interface/ fails it, one that includes
# only public headers (and, in its tests, the test support) passes.
function(_tree probe_path probe_text)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/engine/interface/javno.h "#pragma once\n")
  file(WRITE ${WORK}/engine/model/notranje.h "#pragma once\n")
  file(WRITE ${WORK}/engine/tests/support/pomoc.h "#pragma once\n")
  file(WRITE ${WORK}/${probe_path} "${probe_text}")
endfunction()

function(_expect outcome probe_path header)
  _tree(${probe_path} "#include <vector>\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DFOLDERS=sapi;tools;bench;reader" -DLIBRARY=engine
                          "-DSUPPORT_FROM=tests|bench" -P ${CHECK} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out
                          ERROR_VARIABLE _out)
  if(outcome STREQUAL "FAIL")
    if(_rc EQUAL 0 OR NOT _out MATCHES "${probe_path}: includes ${header}")
      message(FATAL_ERROR "${probe_path} including ${header} should fail the check:\n${_out}")
    endif()
  elseif(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${probe_path} including ${header} should pass the check:\n${_out}")
  endif()
endfunction()

_expect(FAIL sapi/sonda.cpp engine/model/notranje.h)
_expect(FAIL tools/x/sonda.h engine/model/notranje.h)
_expect(FAIL bench/sonda.cpp engine/interface/ni.h)
_expect(FAIL reader/sonda.cpp engine/interface/../model/notranje.h)
_expect(FAIL sapi/sonda.cpp engine/tests/support/pomoc.h)
_expect(PASS sapi/sonda.cpp engine/interface/javno.h)
_expect(PASS sapi/tests/sonda_test.cpp engine/tests/support/pomoc.h)
_expect(PASS bench/sonda.cpp engine/tests/support/pomoc.h)
_expect(PASS lang/sonda.cpp engine/model/notranje.h)
file(REMOVE_RECURSE ${WORK})
