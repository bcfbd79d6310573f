# Packs content/ into the build folder before any program that reads it is linked.

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS content/*)
# This list is what changes when a source is deleted.
file(CONFIGURE OUTPUT content-sources.txt CONTENT "${content_sources}")

# The mark is written once and then left alone, so packing again relinks nothing.
set(packed ${CMAKE_BINARY_DIR}/content/packed)
add_custom_command(
  OUTPUT ${packed}
  COMMAND quimbrell-pack --content ${CMAKE_SOURCE_DIR}/content
  COMMAND sh -c "test -e '${packed}' || touch '${packed}'"
  DEPENDS quimbrell-pack ${content_sources} ${CMAKE_BINARY_DIR}/content-sources.txt
  COMMENT "Packing content"
  VERBATIM)
add_custom_target(pack ALL DEPENDS ${packed})

foreach(program quimbrell quimbrell-tests quimbrell-drive quimbrell-soak quimbrell-fuzz quimbrell-bench)
  if(TARGET ${program})
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${packed})
  endif()
endforeach()
