# velnor_library(<target> DEPS ...): a static library of every .cpp under the current
# folder (recursively), with the src/ root on the include path. A folder without
# sources yet gives an interface library, so the tree always configures.
#
# With VELNOR_LINK_CHECKS (on by default) each library also gets <target>_links_alone:
# an empty program linked with every object of the library and, as usual, the libraries
# its DEPS name. A static library resolves nothing at its own build, so a call into a
# library missing from DEPS shows only in some program that happens to link that library
# too; this program has nothing else, so the missing DEP fails the normal build.
option(VELNOR_LINK_CHECKS "Link each library alone with its declared DEPS" ON)

function(velnor_library target)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs} ${qrcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_DEPS})
    if(VELNOR_LINK_CHECKS)
      velnor_link_alone_check(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_DEPS})
  endif()
endfunction()

# The program of the check: main() references nothing; the whole archive of `target`
# is taken (not only the objects something asks for), so every symbol any of its objects
# needs must come from the library itself or its declared dependencies.
function(velnor_link_alone_check target)
  set(main ${CMAKE_BINARY_DIR}/link-alone/${target}.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "// Links ${target} alone: see velnor_link_alone_check in cmake/Velnor.cmake.\nint main() { return 0; }\n")
  endif()
  add_executable(${target}_links_alone ${main})
  target_link_libraries(${target}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()
