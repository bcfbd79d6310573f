# Compiler flags, the compiler cache and the precompiled header.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "g++ 12 frees lambdas inside co_await twice. Use clang 19 (the presets do) or g++ 13.")
endif()

# libstdc++ 12 warns about its own std::stable_sort under clang, hence no deprecation warnings.
set(flags -std=c++20 -pthread -fno-pie -ffp-contract=off -g1 -Wall -Wextra -Werror -Wno-unused-parameter
          -Wno-missing-field-initializers -Wno-deprecated-declarations)
if(QUIMBRELL_SANITIZE)
  list(APPEND flags -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
              -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
else()
  list(APPEND flags -O2)
endif()
if(QUIMBRELL_FUZZ)  # before the precompiled header is made, which must have been built with it
  list(APPEND flags -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${flags})
add_link_options(-pthread -no-pie -fuse-ld=lld)

if(DEFINED ENV{XDG_CACHE_HOME})
  set(QUIMBRELL_CACHE $ENV{XDG_CACHE_HOME}/quimbrell)
else()
  set(QUIMBRELL_CACHE $ENV{HOME}/.cache/quimbrell)
endif()

# Paths are made relative to the checkout, so that every checkout of a commit shares its cache entries.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# CMake's own precompiled header lives in the build folder and makes a second checkout miss the cache.
# This one is built once for each text, flag set and compiler, in the user's cache folder.
set(prelude ${CMAKE_SOURCE_DIR}/cmake/Prelude.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${prelude})
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  file(READ ${prelude} text)
  string(MD5 key "${text} ${flags} ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}")
  set(header ${QUIMBRELL_CACHE}/prelude/${key}/Prelude.h)
  file(LOCK ${QUIMBRELL_CACHE}/prelude/${key} DIRECTORY)
  # An upgraded system header makes the compiler refuse the old one, so ask it rather than test for the file.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -include-pch ${header}.pch -fsyntax-only -xc++ /dev/null
                  RESULT_VARIABLE unusable ERROR_QUIET)
  if(unusable)
    message(NOTICE "Precompiling third-party headers")
    file(WRITE ${header} "${text}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -xc++-header ${header}
                            -o ${header}.pch COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(LOCK ${QUIMBRELL_CACHE}/prelude/${key} DIRECTORY RELEASE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header}.pch)
  add_compile_options("SHELL:-include-pch ${header}.pch")
else()
  add_compile_options("SHELL:-include ${prelude}")
endif()
