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
