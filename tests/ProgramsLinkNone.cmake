# Libraries the programs load on demand through their modules, never at their start: none of the
# programs names any of them among the libraries it needs.
# Run as: cmake -DPROGRAMS="a;b" -DLIBRARIES="libcurl;libssl" -P ProgramsLinkNone.cmake
find_program(READELF readelf REQUIRED)
list(JOIN LIBRARIES "|" names)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "${program}: no dynamic section could be read")
  endif()
  if(dynamic MATCHES "\\[(${names})[^]]*\\]")
    message(FATAL_ERROR "${program} needs ${CMAKE_MATCH_0} at its start")
  endif()
endforeach()
