# Every program answers --help (usage, options, an example; exit 0) and
# --version, and refuses an unknown option with its usage on stderr (exit 2).
set(command_line_programs orvantis orvantis-sim orvantis-mapmaker orvantis-soak-configs orvantis-campaignmaker)
foreach(program ${command_line_programs})
  if(TARGET ${program})
    add_test(NAME command_line.${program}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
              -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/scripts/check_command_line.cmake)
    # No QT_QPA_PLATFORM: --help and --version must answer without a display.
    set_tests_properties(command_line.${program} PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
  endif()
endforeach()
