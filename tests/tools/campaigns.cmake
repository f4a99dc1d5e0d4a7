# The shipped campaigns come out of their scripts byte for byte.
if(TARGET orvantis-campaignmaker)
  add_test(NAME campaigns.regenerate
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/campaignmaker/regenerate.sh $<TARGET_FILE:orvantis-campaignmaker> --check)
  set_tests_properties(campaigns.regenerate PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT 120)
endif()
