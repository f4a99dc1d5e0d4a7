# orvantis-sim on the built-in maps: traces repeat for a seed, checked
# batches finish, bad options are refused with exit 2, saved games play on as
# the game they were saved from, a replay ends on the position it records.
if(TARGET orvantis-sim)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(sim_scripts ${CMAKE_CURRENT_LIST_DIR}/sim_scripts)
  set(sim_saves ${sim_scripts}/saved_games.py)
  foreach(map orvantis australia)
    add_test(NAME sim.${map}.SameSeedSameTrace
      COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:orvantis-sim> -DMAP=${map} -DSEED=17
              -P ${sim_scripts}/same_trace.cmake)
    add_test(NAME sim.${map}.CheckedGames
      COMMAND orvantis-sim --map ${map} --games 50 --seed 100 --jobs 4 --check --max-steps 100000)
    set_tests_properties(sim.${map}.CheckedGames PROPERTIES
      PASS_REGULAR_EXPRESSION "games 50: won [0-9]+, reached max-steps [0-9]+")
  endforeach()
  # Saves in the set-up, the claiming, early and late rounds and one step
  # before the win. Steps where a computer's placement is being shown or a
  # free move is remembered are left out: neither is kept in a saved game,
  # so a loaded game can take a step less there or choose another move.
  add_test(NAME sim.orvantis.SavedGamePlaysOn
    COMMAND ${Python3_EXECUTABLE} ${sim_saves} plays-on $<TARGET_FILE:orvantis-sim> ${CMAKE_CURRENT_BINARY_DIR}
            orvantis 17 1 37 151 400 652)
  add_test(NAME sim.australia.SavedGamePlaysOn
    COMMAND ${Python3_EXECUTABLE} ${sim_saves} plays-on $<TARGET_FILE:orvantis-sim> ${CMAKE_CURRENT_BINARY_DIR}
            australia 17 1 22 550 1300 1870)
  add_test(NAME sim.RefusesBadSavedGames
    COMMAND ${Python3_EXECUTABLE} ${sim_saves} bad-files $<TARGET_FILE:orvantis-sim> ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME sim.ReplayEndsOnItsFinalPosition
    COMMAND ${Python3_EXECUTABLE} ${sim_scripts}/replay.py $<TARGET_FILE:orvantis-sim>
            ${PROJECT_SOURCE_DIR}/tests/data/replays/four-computers.replay ${CMAKE_CURRENT_BINARY_DIR}/replay)
  add_test(NAME sim.RefusesBadOptions
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:orvantis-sim> -DWORK=${CMAKE_CURRENT_BINARY_DIR}
            -P ${sim_scripts}/bad_options.cmake)
endif()

# A short run of the soak: every combination's configuration file is written,
# read back by the simulator and played twice with every step checked.
if(TARGET orvantis-sim AND TARGET orvantis-soak-configs)
  add_test(NAME soak.Smoke
    COMMAND ${CMAKE_COMMAND} -E env BUILD=${CMAKE_BINARY_DIR} JOBS=4 OUT=${CMAKE_CURRENT_BINARY_DIR}/soak-smoke
            ${PROJECT_SOURCE_DIR}/tools/soak/run.sh 2)
  set_tests_properties(soak.Smoke PROPERTIES
    PASS_REGULAR_EXPRESSION "games 168: won [0-9]+, reached max-steps [0-9]+, invariant breaches 0, crashed batches 0")
endif()
