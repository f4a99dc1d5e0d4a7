# Each core library sees its own folders and those of the layers below it,
# nothing above: a header of a higher layer included from a lower one does not
# compile. One test per layer: every header of the layer compiles on its own
# with the layer's include path, a header of each folder below it too, and one
# of each folder above it is not found.
set(layer_probe_headers
  model=model/game.h
  port=port/game_ui.h
  map=map/hit_test.h
  rules=rules/turn_phases.h
  computer=computer/computer_turn.h
  persistence=persistence/saved_game.h
  stats=stats/statistics.h
  replay=replay/replay_file.h)

# orvantis_layering_case(layer "own folder..." folder-it-sees...)
function(orvantis_layering_case layer own)
  set(sees)
  set(blind)
  foreach(entry ${layer_probe_headers})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 folder)
    list(GET pair 1 header)
    if(folder IN_LIST ARGN OR folder IN_LIST own)
      list(APPEND sees ${header})
    else()
      list(APPEND blind ${header})
    endif()
  endforeach()
  set(includes "$<TARGET_PROPERTY:orvantis-${layer},INTERFACE_INCLUDE_DIRECTORIES>")
  add_test(NAME layering.${layer}
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} "-DINCLUDES=${includes}"
            -DCORE=${PROJECT_SOURCE_DIR}/src/core "-DOWN=${own}" "-DSEES=${sees}"
            "-DBLIND=${blind}" -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layering/${layer}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_layer.cmake)
endfunction()

orvantis_layering_case(model model)
orvantis_layering_case(port port)
orvantis_layering_case(map map model port)
orvantis_layering_case(rules "rules;computer" model port map)
orvantis_layering_case(persistence persistence model port map rules computer)
orvantis_layering_case(stats stats model port map rules computer)
orvantis_layering_case(replay replay model port map rules computer persistence)
