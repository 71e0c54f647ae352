# Writes the sources of the header check (HeaderCheck.cmake): every header compiles on
# its own, first in its file, included twice, and all of them compile together.
#
# A file whose text opens with an include of a header (nothing before it but blank
# lines, line comments and "#pragma once") starts its compile with that header: the
# compiler reads the header first, with nothing before it, as if on its own. So a
# header that another checked header opens with gets no file of its own: it is proven
# in the check of the one opening with it (or of one opening with that one, and so on).
# Such a chain ends in a header nothing opens with, which has its file; a ring of
# headers opening with each other gets a file for one of them. The same holds for a
# source the build compiles first in a compile of its own (a batch's first source,
# vistra_write_batches): the header it opens with, and that header's chain, need no
# file. The file of all headers includes every header, then every header again, so
# every include guard is proven there, whichever file proves its header on its own.

# vistra_header_check_sources(<root> <headers> <openers> <folder> <out>): writes the
# check's sources for <headers> (paths under <root>, as the code includes them) into
# <folder> and sets <out> to their list. <openers> are sources (absolute paths) that
# the build compiles first in a compile of their own. Each file is written only when
# its text changes, so a new configure rebuilds nothing.
function(vistra_header_check_sources root headers openers folder out)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(known_${name} YES)
  endforeach()
  # The header each header opens with, among those checked.
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    vistra_opening_header("${root}/${header}" opened)
    string(MAKE_C_IDENTIFIER "${opened}" openedName)
    if(opened AND known_${openedName})
      set(opens_${name} "${opened}")
      set(openedBy_${openedName} YES)
    endif()
  endforeach()
  # Proven by the sources compiled first, then files for the headers nothing opens
  # with, then for one of each ring left unproven.
  set(own "")
  foreach(opener IN LISTS openers)
    vistra_opening_header("${opener}" opened)
    string(MAKE_C_IDENTIFIER "${opened}" openedName)
    if(opened AND known_${openedName})
      vistra_prove_chain("${opened}")
    endif()
  endforeach()
  foreach(pass IN ITEMS chains rings)
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER "${header}" name)
      if(proven_${name} OR (pass STREQUAL "chains" AND openedBy_${name}))
        continue()
      endif()
      list(APPEND own "${header}")
      vistra_prove_chain("${header}")
    endforeach()
  endforeach()

  set(sources "")
  foreach(header IN LISTS own)
    string(MAKE_C_IDENTIFIER "${header}" name)
    file(CONFIGURE OUTPUT "${folder}/${name}.cpp"
         CONTENT "// Generated: ${header} on its own.\n#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND sources "${folder}/${name}.cpp")
  endforeach()
  set(all "// Generated: every header in one file, twice.\n")
  foreach(round IN ITEMS first second)
    foreach(header IN LISTS headers)
      string(APPEND all "#include \"${header}\"\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${folder}/AllHeaders.cpp" CONTENT "${all}" @ONLY)
  list(APPEND sources "${folder}/AllHeaders.cpp")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vistra_opening_header(<file> <out>): sets <out> to the header <file> opens with (as
# its include names it), or to nothing when anything else comes first.
function(vistra_opening_header file out)
  file(READ "${file}" text LIMIT 4096)
  set(opened "")
  if(text MATCHES "^(([ \t\r]*(//[^\n]*)?|[ \t]*#[ \t]*pragma[ \t]+once[ \t\r]*)\n)*[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    set(opened "${CMAKE_MATCH_4}")
  endif()
  set(${out} "${opened}" PARENT_SCOPE)
endfunction()

# vistra_prove_chain(<header>): marks <header> proven, and the header it opens with,
# and so on, in vistra_header_check_sources' scope.
macro(vistra_prove_chain header)
  set(_link "${header}")
  while(_link)
    string(MAKE_C_IDENTIFIER "${_link}" _linkName)
    if(proven_${_linkName})
      break()
    endif()
    set(proven_${_linkName} YES)
    set(_link "${opens_${_linkName}}")
  endwhile()
endmacro()
