# norvo_link_program(<program> <work folder> <out var>): empties the work folder and puts a hard link of
# the program in it (a copy where links fail), so a run's documents and saves sit in that folder alone.
function(norvo_link_program program work out_var)
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/Home")
  get_filename_component(program_name "${program}" NAME)
  set(linked_program "${work}/${program_name}")
  file(CREATE_LINK "${program}" "${linked_program}" RESULT linked)
  if(NOT linked EQUAL 0)
    file(COPY_FILE "${program}" "${linked_program}")
  endif()
  set(${out_var} "${linked_program}" PARENT_SCOPE)
endfunction()
