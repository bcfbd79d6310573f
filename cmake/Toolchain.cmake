# Compiler flags, the compiler cache and the precompiled headers.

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

# Paths are made relative to the checkout, so that every checkout of a commit shares its cache entries.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The precompiled headers are made in the build folder, before anything that includes them, and remade when a
# header in them changes. CMake's own would go through the compiler cache, whose entry made in one checkout
# names that checkout's headers and breaks another. So ccache hashes the .sum file beside each one instead: the
# text of every header in it and the flags, the same in every checkout, which then share their cache entries.
function(precompile name header)
  set_property(GLOBAL PROPERTY ${name}_header ${header})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_custom_target(${name})
    return()
  endif()
  set(pch ${CMAKE_BINARY_DIR}/prelude/${name}.pch)
  add_custom_command(
    OUTPUT ${pch} ${pch}.sum
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${ARGN} -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_SOURCE_DIR}
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${pch}.d -xc++-header ${header} -o ${pch}
    COMMAND ${CMAKE_COMMAND} -DPCH=${pch} -DROOT=${CMAKE_SOURCE_DIR} "-DFLAGS=${flags} ${ARGN}"
            -DCOMPILER=${CMAKE_CXX_COMPILER_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/PrecompiledSum.cmake
    DEPENDS ${header} ${CMAKE_SOURCE_DIR}/cmake/PrecompiledSum.cmake
    DEPFILE ${pch}.d
    COMMENT "Precompiling ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${pch})
endfunction()

# Puts the precompiled header before every source file of the targets (the header itself, for other compilers).
function(use_precompiled name)
  get_property(header GLOBAL PROPERTY ${name}_header)
  foreach(target ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-include-pch ${CMAKE_BINARY_DIR}/prelude/${name}.pch")
    else()
      target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
    endif()
    add_dependencies(${target} ${name})
  endforeach()
endfunction()
