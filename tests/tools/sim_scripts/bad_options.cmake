# Every one of these gets exit 2 and a single line on stderr (an unknown
# option also prints the usage: tests/tools/command_line.cmake).
file(WRITE ${WORK}/sim-not-a-config "not a configuration")
file(WRITE ${WORK}/sim-empty-map "")
set(cases
  "--map|orvantis"
  "--seed|1"
  "--map|orvantis|--seed|4294967296"
  "--map|orvantis|--seed|12x"
  "--map|orvantis|--games|0"
  "--map|orvantis|--seed|1|--jobs|2"
  "--map|orvantis|--games|2|--trace"
  "--map|orvantis|--seed|1|--max-steps"
  "--map|${WORK}/no-such-map|--seed|1"
  "--map|${WORK}/sim-empty-map|--seed|1"
  "--map|orvantis|--config|${WORK}/sim-not-a-config|--seed|1")
foreach(args IN LISTS cases)
  string(REPLACE "|" " " shown "${args}")
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${shown}: exit ${rc}, not 2")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${shown}: ${count} lines on stderr: ${err}")
  endif()
endforeach()
