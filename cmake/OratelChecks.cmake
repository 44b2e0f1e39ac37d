# Checks of the tree's structure, run as tests.

# The libraries from the bottom up: each may include only those below it.
# The HMM voice plug-in stands alone.
set(_oratel_layers platform base lang engine sapi reader)

# A probe is an object library, built only by its test, of one source that
# includes one header: "<probe>|<FAIL or PASS>|<header>".
set(_probes)
function(_oratel_probe name lib header expect)
  set(_src ${CMAKE_BINARY_DIR}/layering/${name}.cpp)
  file(WRITE ${_src}.in "#include \"${header}\"\n")
  configure_file(${_src}.in ${_src} COPYONLY)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${_src})
  target_link_libraries(${name} PRIVATE ${lib})
  set(_probes ${_probes} "${name}|${expect}|${header}" PARENT_SCOPE)
endfunction()

# The first header of a library's folder, tests left out; empty for none.
function(_oratel_some_header folder out)
  file(GLOB_RECURSE _hs RELATIVE ${ORATEL_ROOT} ${ORATEL_ROOT}/${folder}/*.h)
  list(FILTER _hs EXCLUDE REGEX "/tests/")
  list(SORT _hs)
  set(_h "")
  if(_hs)
    list(GET _hs 0 _h)
  endif()
  set(${out} "${_h}" PARENT_SCOPE)
endfunction()

set(_present)
foreach(_folder ${_oratel_layers})
  get_property(_lib GLOBAL PROPERTY ORATEL_LIBRARY_OF_${_folder})
  if(_lib)
    list(APPEND _present ${_folder})
  endif()
endforeach()
# Every library against every one above it.
list(LENGTH _present _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE ${_last})
  list(GET _present ${_i} _low)
  get_property(_lowlib GLOBAL PROPERTY ORATEL_LIBRARY_OF_${_low})
  math(EXPR _next "${_i} + 1")
  if(_next LESS _n)
    foreach(_j RANGE ${_next} ${_last})
      list(GET _present ${_j} _high)
      _oratel_some_header(${_high} _header)
      if(_header)
        _oratel_probe(probe_${_low}_includes_${_high} ${_lowlib} ${_header} FAIL)
      endif()
    endforeach()
  endif()
endforeach()
# The plug-in and the system's libraries see nothing of each other; a
# library does see what it links (the probe of the probes).
get_property(_hmm GLOBAL PROPERTY ORATEL_LIBRARY_OF_hmmvoice)
if(_hmm)
  _oratel_some_header(hmmvoice _header)
  _oratel_probe(probe_platform_includes_hmmvoice oraplatform ${_header} FAIL)
  _oratel_probe(probe_hmmvoice_includes_platform ${_hmm} platform/win32.h FAIL)
endif()
_oratel_probe(probe_base_includes_platform orabase platform/win32.h PASS)
# Qt's include paths come only with the window layer, whose public headers
# need none of them.
if(TARGET oraui)
  _oratel_probe(probe_platform_includes_qt oraplatform QWidget FAIL)
  _oratel_probe(probe_ui_includes_qt oraui QWidget PASS)
  foreach(_h app hwnd input gdi monitor icons)
    _oratel_probe(probe_platform_includes_ui_${_h} oraplatform platform/ui/${_h}.h PASS)
  endforeach()
endif()

add_test(NAME Layering.UpwardIncludesDoNotCompile
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${_probes}"
                 -P ${ORATEL_ROOT}/cmake/check-layering.cmake)
# It runs the build tool in the build tree: never beside another such test.
set_tests_properties(Layering.UpwardIncludesDoNotCompile PROPERTIES TIMEOUT 300
                     RESOURCE_LOCK build_tree)

# Only the platform layer reaches the operating system: no POSIX or Linux
# header in the other libraries' sources.
add_test(NAME Layering.NoSystemHeadersAbovePlatform
         COMMAND ${CMAKE_COMMAND} -DROOT=${ORATEL_ROOT} "-DFOLDERS=base;lang;engine;uiext;sapi;reader"
                 -P ${ORATEL_ROOT}/cmake/check-system-headers.cmake)
add_test(NAME Layering.SystemHeaderCheckRefusesToolkitHeaders
         COMMAND ${CMAKE_COMMAND} -DCHECK=${ORATEL_ROOT}/cmake/check-system-headers.cmake
                 -DWORK=${CMAKE_BINARY_DIR}/layering/system-headers
                 -P ${ORATEL_ROOT}/cmake/test-system-headers.cmake)

# The data rules build with CMake's default generator too, in a fresh tree of
# their own (label data: the data need the Debian packages). Once, in the
# plain build: a sanitizer build would only repeat it.
if(NOT ORATEL_SANITIZE AND NOT ORATEL_TSAN AND NOT ORATEL_FUZZ)
  set(_data_targets)
  foreach(_t slovar_keys slovar_lexicon oratel_synthetic_voice oratel_voice hmmvoice_testvoice)
    if(TARGET ${_t})
      list(APPEND _data_targets ${_t})
    endif()
  endforeach()
  add_test(NAME Build.DefaultGeneratorMakesTheData
           COMMAND ${CMAKE_COMMAND} -DROOT=${ORATEL_ROOT} -DDIR=${CMAKE_BINARY_DIR}/default-generator -DJOBS=4
                   "-DTARGETS=${_data_targets}" "-DOPTIONS=-DORATEL_SLT_HTSVOICE=${ORATEL_SLT_HTSVOICE}"
                   -P ${ORATEL_ROOT}/cmake/check-default-generator.cmake)
  set_tests_properties(Build.DefaultGeneratorMakesTheData PROPERTIES LABELS data TIMEOUT 3600)
endif()

# The public headers of the language library (lang/interface/*.h) and every
# header of the engine, all in one source: what they declare never clashes,
# so any caller may include any of them together.
if(TARGET oraengine)
  file(GLOB _public CONFIGURE_DEPENDS RELATIVE ${ORATEL_ROOT} ${ORATEL_ROOT}/lang/interface/*.h)
  file(GLOB_RECURSE _engine_headers CONFIGURE_DEPENDS RELATIVE ${ORATEL_ROOT} ${ORATEL_ROOT}/engine/*.h)
  list(FILTER _engine_headers EXCLUDE REGEX "/tests/")
  set(_together "")
  foreach(_h ${_public} ${_engine_headers})
    string(APPEND _together "#include \"${_h}\"\n")
  endforeach()
  set(_src ${CMAKE_BINARY_DIR}/layering/public_headers.cpp)
  file(WRITE ${_src}.in "${_together}")
  configure_file(${_src}.in ${_src} COPYONLY)
  add_library(probe_public_headers OBJECT EXCLUDE_FROM_ALL ${_src})
  target_link_libraries(probe_public_headers PRIVATE oraengine)
  add_test(NAME Layering.PublicHeadersCompileTogether
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_public_headers)
  set_tests_properties(Layering.PublicHeadersCompileTogether PROPERTIES TIMEOUT 300 RESOURCE_LOCK build_tree)
endif()

# Inside the language library the folders are ordered too: each includes
# only its own and those below it (lang/README section in README.md).
add_test(NAME Layering.LanguageLibraryFoldersIncludeOnlyBelow
         COMMAND ${CMAKE_COMMAND} -DROOT=${ORATEL_ROOT}
                 "-DLAYERS=common;codec;records;dictionaries;tokenizer;tagger;parser;parser/sl;parser/razlicice;interface"
                 -P ${ORATEL_ROOT}/cmake/check-lang-layers.cmake)

# The language library's callers include only its public headers
# (lang/interface/*.h), their tests also its test support.
add_test(NAME Layering.LanguageLibraryCallersIncludeOnlyItsPublicHeaders
         COMMAND ${CMAKE_COMMAND} -DROOT=${ORATEL_ROOT} "-DFOLDERS=engine;sapi;reader"
                 -P ${ORATEL_ROOT}/cmake/check-public-headers.cmake)

# The speech engine's callers include only its public headers
# (engine/interface/*.h), their tests and benchmarks also its test support;
# the second test runs the check on a tree of probes of its own.
add_test(NAME Layering.EngineCallersIncludeOnlyItsPublicHeaders
         COMMAND ${CMAKE_COMMAND} -DROOT=${ORATEL_ROOT} "-DFOLDERS=sapi;tools;bench;reader" -DLIBRARY=engine
                 "-DSUPPORT_FROM=tests|bench" -P ${ORATEL_ROOT}/cmake/check-public-headers.cmake)
add_test(NAME Layering.EngineFaceCheckRefusesAnInnerHeader
         COMMAND ${CMAKE_COMMAND} -DCHECK=${ORATEL_ROOT}/cmake/check-public-headers.cmake
                 -DWORK=${CMAKE_BINARY_DIR}/layering/engine-face -P ${ORATEL_ROOT}/cmake/test-engine-face.cmake)
