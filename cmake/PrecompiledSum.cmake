# cmake -DPCH=FILE.pch -DROOT=CHECKOUT -DFLAGS=... -DCOMPILER=VERSION -P PrecompiledSum.cmake
# Writes FILE.pch.sum, which ccache hashes in place of the precompiled header: the flags, and the name below the
# checkout and the text of every header that went into it. Nothing in it names the checkout.

file(READ ${PCH}.d depfile)
string(REGEX REPLACE "\\\\\n" " " depfile "${depfile}")
string(REGEX REPLACE "^[^:]*: *" "" depfile "${depfile}")
string(REGEX REPLACE "[ \t\n]+" ";" headers "${depfile}")
set(sum "${COMPILER} ${FLAGS}\n")
foreach(header ${headers})
  if(header STREQUAL "")
    continue()
  endif()
  file(MD5 ${header} hash)
  string(REPLACE "${ROOT}/" "" name "${header}")
  string(APPEND sum "${hash} ${name}\n")
endforeach()
string(MD5 sum "${sum}")
file(WRITE ${PCH}.sum "${sum}\n")
