# Fails when a C++ source of Tarvel is not formatted as .clang-format says.
# Run by CTest: cmake -DCLANG_FORMAT=<exe> -DGIT=<exe> -DSOURCE_DIR=<repo> -P checkformat.cmake
# The sources are the ones git tracks, so build folders of any name, whatever they hold, stay out.
if(NOT GIT OR NOT EXISTS "${GIT}")
    message(FATAL_ERROR "git is needed to list Tarvel's sources for the format check; install it and configure again")
endif()
execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "git cannot list the sources in ${SOURCE_DIR} (the format check needs a git checkout):\n${error}")
endif()
string(REPLACE "\n" ";" sources "${listing}")
set(unformatted "")
set(count 0)
foreach(source IN LISTS sources)
    # A tracked file deleted in the working tree has nothing to check.
    if(source STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/${source}")
        continue()
    endif()
    math(EXPR count "${count} + 1")
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${source}
        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        list(APPEND unformatted ${source})
    endif()
endforeach()
if(unformatted)
    list(JOIN unformatted "\n  " listing)
    message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${listing}")
endif()
if(count EQUAL 0)
    message(FATAL_ERROR "git lists no C++ sources in ${SOURCE_DIR}")
endif()
message(STATUS "${count} sources formatted")
