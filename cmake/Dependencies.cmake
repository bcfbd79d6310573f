# Everything here is a Debian package that scripts/setup installs.

find_package(PkgConfig REQUIRED)

function(add_libraries name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
  # The compiler sets this one itself, and a second value would clash with the precompiled header.
  get_target_property(options PkgConfig::${name} INTERFACE_COMPILE_OPTIONS)
  if(options)
    list(FILTER options EXCLUDE REGEX "_XOPEN_SOURCE|_DEFAULT_SOURCE")
    set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
  endif()
  add_library(${name} ALIAS PkgConfig::${name})
endfunction()

add_libraries(common_libraries fmt)
add_libraries(platform_libraries sdl2 SDL2_mixer SDL2_image freetype2 pugixml libzip zlib libcurl libcrypto)
add_libraries(server_libraries cpp-httplib sqlite3 libcrypto)
add_libraries(packer_libraries librsvg-2.0 harfbuzz-subset fluidsynth vorbisenc vorbis ogg)
add_libraries(test_libraries gtest gmock)
add_libraries(bench_libraries benchmark)

# Walking: Recast bakes the ground in the packer, Detour walks it. Debian ships no pkg-config file for them.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(navigation_libraries INTERFACE)
target_include_directories(navigation_libraries SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(navigation_libraries INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
