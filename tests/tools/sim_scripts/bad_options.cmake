# Every one of these gets exit 2 and a single line on stderr (an unknown
# option also prints the usage: tests/tools/command_line.cmake).
file(WRITE ${WORK}/sim-not-a-config "not a configuration")
file(WRITE ${WORK}/sim-empty-map "")
# Paths that are no regular file: a device, a folder, a pipe nobody writes
# to, and a file whose read fails (EIO). None may hold the simulator.
file(REMOVE ${WORK}/sim-pipe)
execute_process(COMMAND mkfifo ${WORK}/sim-pipe)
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
  "--map|orvantis|--config|${WORK}/sim-not-a-config|--seed|1"
  "--map|/dev/zero|--seed|1"
  "--map|${WORK}|--seed|1"
  "--map|${WORK}/sim-pipe|--seed|1"
  "--map|/proc/self/mem|--seed|1"
  "--map|orvantis|--config|${WORK}/sim-pipe|--seed|1"
  "--load|${WORK}/sim-pipe|--seed|1")
foreach(args IN LISTS cases)
  string(REPLACE "|" " " shown "${args}")
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${shown}: exit ${rc}, not 2")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${shown}: ${count} lines on stderr: ${err}")
  endif()
endforeach()
