# Running the asset generators again must reproduce every committed picture
# and sound byte for byte. Needs sox, espeak-ng and python3 (scripts/setup).
add_test(NAME assets.regenerate
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/assets/check-assets.sh ${CMAKE_CURRENT_BINARY_DIR}/assets-regenerated)
set_tests_properties(assets.regenerate PROPERTIES
  ENVIRONMENT "${test_environment}"
  TIMEOUT 900)
