# How our own code is compiled, and how a folder becomes a DLL.
option(TOOLKIT_CHECKED "Stop the program at undefined behaviour, a bad index or a smashed stack" OFF)
option(TOOLKIT_WERROR "Treat warnings in our own code as errors" ON)

add_library(toolkit_options INTERFACE)
target_include_directories(toolkit_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(toolkit_options INTERFACE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
target_compile_options(toolkit_options INTERFACE -Wall -Wextra $<$<BOOL:${TOOLKIT_WERROR}>:-Werror>)
if(TOOLKIT_CHECKED)
    target_compile_definitions(toolkit_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_compile_options(toolkit_options INTERFACE
        -O1 -UNDEBUG -fstack-protector-strong -fsanitize=undefined -fsanitize-undefined-trap-on-error)
    target_link_options(toolkit_options INTERFACE -fstack-protector-strong)
endif()

# toolkit_library(<Name> LINKS <library>...)
# Compiles every source below the current folder into <Name>_objects, and links those into <Name>.dll.
function(toolkit_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" LINKS)
    string(TOUPPER ${name} upper_name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)

    add_library(${name}_objects OBJECT ${sources})
    target_compile_definitions(${name}_objects PUBLIC ${upper_name}_BUILD)
    target_link_libraries(${name}_objects PUBLIC toolkit_options ${arg_LINKS})

    add_library(${name} SHARED)
    target_link_libraries(${name} PRIVATE ${name}_objects)
    target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols)
    set_target_properties(${name} PROPERTIES PREFIX "")

    # What a host gets by linking Glyphkiln::<Name>.
    add_library(Glyphkiln::${name} ALIAS ${name})
    target_compile_features(${name} INTERFACE cxx_std_20)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
endfunction()

# Puts the compiler's run-time DLLs beside the programs. They are shared so that memory and exceptions can cross
# from one of our DLLs into another.
function(toolkit_copy_runtime)
    set(names libstdc++-6.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    if(TOOLKIT_CHECKED)
        list(APPEND names libssp-0.dll)
    endif()
    file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    foreach(name IN LISTS names)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
            OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE ${source}) # each architecture has only one of the two libgcc
            set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
            if(${source} IS_NEWER_THAN ${copy})
                execute_process(COMMAND ${CMAKE_STRIP} -o ${copy} ${source} COMMAND_ERROR_IS_FATAL ANY)
            endif()
            list(APPEND copies ${copy})
        endif()
    endforeach()
    set(TOOLKIT_RUNTIME_DLLS ${copies} PARENT_SCOPE)
endfunction()
