# The programs load libcurl with their HTTP module on the first request, never at their start: none
# of them names it (or the TLS library it brings) among the libraries it needs.
# Run as: cmake -DPROGRAMS="a;b" -P ProgramsLinkNoCurl.cmake
find_program(READELF readelf REQUIRED)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "${program}: no dynamic section could be read")
  endif()
  if(dynamic MATCHES "\\[(libcurl|libssl)[^]]*\\]")
    message(FATAL_ERROR "${program} needs ${CMAKE_MATCH_0} at its start")
  endif()
endforeach()
