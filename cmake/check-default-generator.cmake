# Configures the sources ROOT afresh in DIR with CMake's default generator
# (no -G, no CMAKE_GENERATOR: Unix Makefiles on Linux) and builds the data
# TARGETS there with JOBS jobs. Ninja makes the folder of every output before
# a rule runs; make does not, so a rule that writes into a folder nothing has
# made yet fails here. The tree is removed afterwards.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_GENERATOR ${CMAKE_COMMAND} -S ${ROOT} -B ${DIR}
                        ${OPTIONS}
                RESULT_VARIABLE _rc OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  file(REMOVE_RECURSE ${DIR})
  message(FATAL_ERROR "configuring with the default generator failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} -j ${JOBS} --target ${TARGETS}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
file(REMOVE_RECURSE ${DIR})
if(NOT _rc EQUAL 0)
  message("${_out}")
  message(FATAL_ERROR "the data targets do not build with the default generator")
endif()
message("built with the default generator: ${TARGETS}")
