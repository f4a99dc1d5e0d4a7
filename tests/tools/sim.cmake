# orvantis-sim on the built-in maps: traces repeat for a seed, checked
# batches finish, bad options are refused with exit 2.
if(TARGET orvantis-sim)
  set(sim_scripts ${CMAKE_CURRENT_LIST_DIR}/sim_scripts)
  foreach(map orvantis australia)
    add_test(NAME sim.${map}.SameSeedSameTrace
      COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:orvantis-sim> -DMAP=${map} -DSEED=17
              -P ${sim_scripts}/same_trace.cmake)
    add_test(NAME sim.${map}.CheckedGames
      COMMAND orvantis-sim --map ${map} --games 50 --seed 100 --jobs 4 --check --max-steps 100000)
    set_tests_properties(sim.${map}.CheckedGames PROPERTIES
      PASS_REGULAR_EXPRESSION "games 50: won [0-9]+, reached max-steps [0-9]+")
  endforeach()
  add_test(NAME sim.RefusesBadOptions
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:orvantis-sim> -DWORK=${CMAKE_CURRENT_BINARY_DIR}
            -P ${sim_scripts}/bad_options.cmake)
endif()
