# Fails when a Qt Test program's own list of test functions (-functions)
# differs from the ones tests/CMakeLists.txt registered as CTest entries, so
# that no test function is silently left out. Run by CTest with
#   -DPROGRAM=path -DREGISTERED=name;name;...
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${PROGRAM} -functions
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${status})")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" functions "${output}")
list(TRANSFORM functions REPLACE "\\(\\)$" "")
set(unregistered ${functions})
list(REMOVE_ITEM unregistered ${REGISTERED})
set(unknown ${REGISTERED})
list(REMOVE_ITEM unknown ${functions})
if(unregistered OR unknown)
  message(FATAL_ERROR "test functions not registered: ${unregistered}\n"
                      "registered but not test functions: ${unknown}\n"
                      "Declare each test function on one line, \"void name();\", under private slots:.")
endif()
list(LENGTH functions count)
message(STATUS "${count} test functions, all registered")
