# What `cmake --install` gives a host: the DLLs with their run-time DLLs, the import libraries, the public headers and
# a package for find_package(Glyphkiln).
include(CMakePackageConfigHelpers)

set(package_folder lib/cmake/Glyphkiln)

install(TARGETS Corelane Glyphkiln Viewbrace EXPORT GlyphkilnTargets INCLUDES DESTINATION include)
install(FILES ${TOOLKIT_RUNTIME_DLLS} TYPE BIN)
install(EXPORT GlyphkilnTargets NAMESPACE Glyphkiln:: DESTINATION ${package_folder} FILE GlyphkilnConfig.cmake)

write_basic_package_version_file(GlyphkilnConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GlyphkilnConfigVersion.cmake DESTINATION ${package_folder})

# A header is public when a library's gathering header reaches it.
install(CODE "set(source_root \"${PROJECT_SOURCE_DIR}\")")
install(CODE [[
    set(pending corelane/Corelane.h glyphkiln/Glyphkiln.h viewbrace/Viewbrace.h)
    set(installed)
    while(pending)
        list(POP_FRONT pending header)
        list(FIND installed ${header} position)
        if(position EQUAL -1)
            list(APPEND installed ${header})
            get_filename_component(folder ${header} DIRECTORY)
            file(INSTALL "${source_root}/${header}" DESTINATION "${CMAKE_INSTALL_PREFIX}/include/${folder}")
            file(STRINGS "${source_root}/${header}" includes REGEX "^#include \"")
            list(TRANSFORM includes REPLACE "^#include \"([^\"]+)\".*" "\\1")
            list(APPEND pending ${includes})
        endif()
    endwhile()
]])
