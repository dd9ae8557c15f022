# Fails when a manual page does not format cleanly: groff, with every warning
# turned on, must have nothing to say about it.
# Run by CTest: cmake -DGROFF=<exe> -DPAGE=<file.1> -P checkmanpage.cmake
execute_process(COMMAND ${GROFF} -man -ww -z -Tutf8 ${PAGE} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT error STREQUAL "")
    message(FATAL_ERROR "groff finds fault with ${PAGE}:\n${output}${error}")
endif()
