# Compiles C# sources with mcs into an assembly.
#
# norvo_managed_assembly(<target> OUTPUT <file name> SOURCES <.cs files...>
#                        [OUTPUT_DIR <folder>] [REFERENCES <assemblies...>] [DEPENDS <targets...>]
#                        [TARGET_KIND library|exe] [UNSAFE])
# OUTPUT_DIR defaults to the data folder's "Managed" (${NORVO_DATA_DIR}/Managed). REFERENCES are paths
# or names mcs resolves (-r:). UNSAFE lets the sources hold unsafe code. The assembly's path is stored
# in the target property NORVO_ASSEMBLY.
find_program(NORVO_MCS mcs)
set(NORVO_DATA_DIR "${CMAKE_BINARY_DIR}/Data" CACHE PATH "The player's data folder (holds Managed/)")

function(norvo_managed_assembly target)
  cmake_parse_arguments(ARG "UNSAFE" "OUTPUT;OUTPUT_DIR;TARGET_KIND" "SOURCES;REFERENCES;DEPENDS" ${ARGN})
  if(NOT NORVO_MCS)
    message(WARNING "mcs not found: ${target} is not built")
    return()
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${NORVO_DATA_DIR}/Managed")
  endif()
  if(NOT ARG_TARGET_KIND)
    set(ARG_TARGET_KIND library)
  endif()
  set(output "${ARG_OUTPUT_DIR}/${ARG_OUTPUT}")
  set(unsafe "")
  if(ARG_UNSAFE)
    set(unsafe "-unsafe")
  endif()
  set(references "")
  set(reference_files "")
  foreach(ref IN LISTS ARG_REFERENCES)
    list(APPEND references "-r:${ref}")
    if(IS_ABSOLUTE "${ref}")
      list(APPEND reference_files "${ref}")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ARG_OUTPUT_DIR}"
    COMMAND ${NORVO_MCS} -nologo -debug -optimize+ -warnaserror+ -target:${ARG_TARGET_KIND} ${unsafe}
            "-out:${output}" ${references} ${ARG_SOURCES}
    DEPENDS ${ARG_SOURCES} ${reference_files} ${ARG_DEPENDS}
    COMMENT "Compiling managed assembly ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_target_properties(${target} PROPERTIES NORVO_ASSEMBLY "${output}")
endfunction()
