# The system-header check on a tree of its own in WORK: a source of one of
# its folders that includes a toolkit or system header fails it; standard
# C++ headers, the project's own and anything under platform/ pass.
function(_expect outcome probe_path header)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/${probe_path} "#include <vector>\n#include ${header}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} "-DFOLDERS=base;uiext;reader"
                          -P ${CHECK} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(outcome STREQUAL "FAIL")
    if(_rc EQUAL 0 OR NOT _out MATCHES "${probe_path}:")
      message(FATAL_ERROR "${probe_path} including ${header} should fail the check:\n${_out}")
    endif()
  elseif(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${probe_path} including ${header} should pass the check:\n${_out}")
  endif()
endfunction()

foreach(_h <QWidget> <QtGui/qimage.h> <EGL/egl.h> <GL/gl.h> <alsa/asoundlib.h> <assimp/scene.h>
        <X11/Xlib.h> <xcb/xcb.h> <unistd.h> <sys/stat.h>)
  _expect(FAIL uiext/sonda.cpp ${_h})
endforeach()
_expect(FAIL reader/okna/sonda.h <QApplication>)
foreach(_h <queue> <cstdio> <vector> "\"platform/ui/hwnd.h\"")
  _expect(PASS base/sonda.cpp ${_h})
endforeach()
_expect(PASS platform/ui/sonda.cpp <QWidget>)
_expect(PASS uiext/tests/sonda.cpp <QWidget>)
