# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, in name order.
function(tessra_add_subdirectories dir)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
            add_subdirectory(${dir}/${child})
        endif()
    endforeach()
endfunction()

# A Qt Test executable run by ctest in an isolated HOME and XDG tree, offscreen.
#   tessra_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s] [LABELS l])
function(tessra_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE TESSRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               TESSRA_BIN_DIR="${TESSRA_BIN_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/isolated.sh $<TARGET_FILE:${T_NAME}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(TESSRA_SANITIZER_ENVIRONMENT)
        set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${TESSRA_SANITIZER_ENVIRONMENT}")
    endif()
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()

# A library that logs: module number for its lines.
function(tessra_log_module target number)
    target_compile_definitions(${target} PRIVATE TESSRA_LOG_MODULE=${number})
    target_link_libraries(${target} PRIVATE tessralog)
endfunction()
