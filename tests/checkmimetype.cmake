# Fails when Tarvel's file type for cipher files would not reach the desktop:
# the package is not well-formed XML, or update-mime-database does not make a
# type of it that claims "*.crypt" with a German comment.
# Run by CTest: cmake -DUPDATE_MIME_DATABASE=<exe> [-DXMLLINT=<exe>] -DPACKAGE=<xml> -DSCRATCH=<dir> -P checkmimetype.cmake
set(type application/x-tarvel-crypt)
if(XMLLINT)
    execute_process(COMMAND ${XMLLINT} --noout ${PACKAGE} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${PACKAGE} is not well-formed XML:\n${error}")
    endif()
endif()

# A database of this package alone, as the desktop would build it after installing.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/packages)
file(COPY ${PACKAGE} DESTINATION ${SCRATCH}/packages)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${SCRATCH} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR error MATCHES "[Ee]rror|[Ww]arning|[Ii]nvalid")
    message(FATAL_ERROR "update-mime-database rejects ${PACKAGE}:\n${output}${error}")
endif()

file(READ ${SCRATCH}/globs2 globs)
if(NOT globs MATCHES "\n[0-9]+:${type}:\\*\\.crypt\n")
    message(FATAL_ERROR "${type} does not claim *.crypt; the database's globs are:\n${globs}")
endif()
if(NOT EXISTS ${SCRATCH}/${type}.xml)
    message(FATAL_ERROR "update-mime-database made no ${type}")
endif()
file(READ ${SCRATCH}/${type}.xml described)
if(NOT described MATCHES "<comment>[^<]+</comment>" OR NOT described MATCHES "<comment xml:lang=\"de\">[^<]+</comment>")
    message(FATAL_ERROR "${type} needs a comment in English and one in German:\n${described}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
