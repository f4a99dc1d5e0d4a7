# The shipped campaigns come out of their scripts byte for byte.
if(TARGET orvantis-campaignmaker)
  add_test(NAME campaigns.regenerate
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/campaignmaker/regenerate.sh $<TARGET_FILE:orvantis-campaignmaker> --check)
  set_tests_properties(campaigns.regenerate PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT 120)
endif()

# Every scenario of the shipped campaigns plays to its end on the simulator
# with every step checked; a scenario the file does not have is refused.
if(TARGET orvantis-sim)
  foreach(scenario 1 2 3 4 5)
    add_test(NAME sim.campaign.orvantis.${scenario}.CheckedGames
      COMMAND orvantis-sim --campaign ${PROJECT_SOURCE_DIR}/resources/campaigns/orvantis.CMP
              --scenario ${scenario} --games 30 --jobs 2 --check)
    set_tests_properties(sim.campaign.orvantis.${scenario}.CheckedGames PROPERTIES
      PASS_REGULAR_EXPRESSION "games 30: won 30.*seat 1 \\(intelligence 7\\): won [0-9]+ of 30")
  endforeach()
  foreach(scenario 1 2 3)
    add_test(NAME sim.campaign.australia.${scenario}.CheckedGames
      COMMAND orvantis-sim --campaign ${PROJECT_SOURCE_DIR}/resources/campaigns/australia.CMP
              --scenario ${scenario} --games 30 --jobs 2 --check)
    set_tests_properties(sim.campaign.australia.${scenario}.CheckedGames PROPERTIES
      PASS_REGULAR_EXPRESSION "games 30: won 30.*seat 1 \\(intelligence 7\\): won [0-9]+ of 30")
  endforeach()
  add_test(NAME sim.campaign.RefusesAMissingScenario
    COMMAND orvantis-sim --campaign ${PROJECT_SOURCE_DIR}/resources/campaigns/australia.CMP --scenario 4 --seed 1)
  set_tests_properties(sim.campaign.RefusesAMissingScenario PROPERTIES PASS_REGULAR_EXPRESSION "has 3 scenarios")
endif()
