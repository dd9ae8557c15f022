# Qt selection and the build settings every Tarvel target shares.

if(NOT TARVEL_QT_MAJOR STREQUAL "5" AND NOT TARVEL_QT_MAJOR STREQUAL "6")
    message(FATAL_ERROR "TARVEL_QT_MAJOR must be 5 or 6, not '${TARVEL_QT_MAJOR}'")
endif()

if(TARVEL_QT_MAJOR STREQUAL "5")
    find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Test LinguistTools)
else()
    find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets Network Test LinguistTools)
endif()
message(STATUS "Building Tarvel against Qt ${Qt${TARVEL_QT_MAJOR}_VERSION}")

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_INCLUDE_CURRENT_DIR ON)

add_library(tarvel_common INTERFACE)
target_include_directories(tarvel_common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tarvel_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
    $<$<CONFIG:Debug>:QT_FORCE_ASSERTS>
)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(tarvel_common INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
    target_compile_definitions(tarvel_common INTERFACE _GLIBCXX_ASSERTIONS)
endif()

if(TARVEL_SANITIZE)
    target_compile_options(tarvel_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tarvel_common INTERFACE -fsanitize=address,undefined)
endif()

# Installs a manual page (groff source) into section 1, compressed as Debian's
# are by the target of the given name; as it is where there is no gzip.
function(tarvel_install_man_page source target)
    get_filename_component(name ${source} NAME)
    find_program(TARVEL_GZIP NAMES gzip)
    if(TARVEL_GZIP)
        set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${TARVEL_GZIP} ${source} ${compressed}
            DEPENDS ${source} VERBATIM)
        add_custom_target(${target} ALL DEPENDS ${compressed})
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endfunction()
