# Everything here is a Debian package that scripts/setup installs.

find_package(PkgConfig REQUIRED)

function(add_libraries name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
  add_library(${name} ALIAS PkgConfig::${name})
endfunction()

add_libraries(common_libraries fmt)
add_libraries(platform_libraries sdl2 SDL2_mixer SDL2_image freetype2 pugixml libzip libcurl libcrypto)
add_libraries(server_libraries cpp-httplib sqlite3 libcrypto)
add_libraries(packer_libraries librsvg-2.0 harfbuzz-subset fluidsynth sndfile)
add_libraries(test_libraries gtest gmock)
add_libraries(bench_libraries benchmark)
