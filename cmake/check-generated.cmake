# Checks that the committed generated source ROOT/FILE is what its generator
# writes today. COMMAND (a list) runs in the empty folder WORK, where it
# writes FILE itself (the same path, relative) or, with STDOUT set, its
# standard output becomes FILE. With FORMAT set the result goes through
# clang-format with the project's style, as the file's first lines say.
file(REMOVE_RECURSE ${WORK})
get_filename_component(_dir ${WORK}/${FILE} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
if(STDOUT)
  execute_process(COMMAND ${COMMAND} WORKING_DIRECTORY ${WORK} OUTPUT_FILE ${WORK}/${FILE}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
else()
  execute_process(COMMAND ${COMMAND} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE _rc ERROR_VARIABLE _err
                  OUTPUT_QUIET)
endif()
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the generator of ${FILE} failed:\n${_err}")
endif()
set(_made ${WORK}/${FILE})
if(FORMAT)
  find_program(_clang_format clang-format REQUIRED)
  execute_process(COMMAND ${_clang_format} --assume-filename=${ROOT}/${FILE} INPUT_FILE ${_made}
                  OUTPUT_FILE ${_made}.formatted RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "clang-format failed on the generated ${FILE}")
  endif()
  set(_made ${_made}.formatted)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${_made} ${ROOT}/${FILE} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  file(STRINGS ${_made} _new)
  file(STRINGS ${ROOT}/${FILE} _old)
  list(LENGTH _new _n)
  list(LENGTH _old _o)
  set(_line 0)
  while(_line LESS _n AND _line LESS _o)
    list(GET _new ${_line} _a)
    list(GET _old ${_line} _b)
    if(NOT _a STREQUAL _b)
      break()
    endif()
    math(EXPR _line "${_line} + 1")
  endwhile()
  math(EXPR _line "${_line} + 1")
  message(FATAL_ERROR "${FILE} is not what its generator writes (first difference at line ${_line}; "
                      "the generator's output is ${_made}): run the command in its first lines")
endif()
file(REMOVE_RECURSE ${WORK})
