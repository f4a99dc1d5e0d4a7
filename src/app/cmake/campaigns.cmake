# The campaigns we ship are files the "Select a Campaign to Load" dialog opens
# on; a program run from the build tree finds them in the source tree.
target_compile_definitions(orvantis-app PRIVATE
  ORVANTIS_BUILT_CAMPAIGNS="${PROJECT_SOURCE_DIR}/resources/campaigns")
