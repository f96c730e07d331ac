# Each layer of the source tree is its own set of libraries. A library sees the headers of its
# own folder and of the libraries it links, and no others: the folder is exposed through a
# directory of the build tree that holds only a link to it, so an include of a higher layer's
# header does not compile.
function(cgene_expose_layer target layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
