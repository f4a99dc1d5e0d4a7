# Compiles files of one #include each with a layer's include path: every
# header of the layer's own folders (in CORE) and the headers in SEES must
# compile on their own, those in BLIND must not be found. Run by CTest
# (tests/layering/layering.cmake) with
#   -DCOMPILER=... -DINCLUDES=dir;... -DCORE=src/core -DOWN=folder;...
#   -DSEES=header;... -DBLIND=header;... -DWORK=dir
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
foreach(folder ${OWN})
  file(GLOB own_headers RELATIVE ${CORE} ${CORE}/${folder}/*.h)
  list(APPEND SEES ${own_headers})
endforeach()
list(REMOVE_DUPLICATES SEES)
set(include_flags)
foreach(dir ${INCLUDES})
  list(APPEND include_flags -I${dir})
endforeach()

set(faults 0)
foreach(header ${SEES} ${BLIND})
  string(MAKE_C_IDENTIFIER ${header} stem)
  set(source ${WORK}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${include_flags} ${source}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  string(REPLACE "." "\\." header_pattern ${header})
  if(header IN_LIST SEES)
    if(status EQUAL 0)
      message(STATUS "sees ${header}")
    else()
      message(SEND_ERROR "should see ${header} but it does not compile:\n${output}")
      math(EXPR faults "${faults} + 1")
    endif()
  elseif(NOT status EQUAL 0 AND output MATCHES "${header_pattern}'?:? (No such file or directory|file not found)")
    message(STATUS "cannot see ${header}")
  else()
    message(SEND_ERROR "should not see ${header} (status ${status}):\n${output}")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} layering faults")
endif()
