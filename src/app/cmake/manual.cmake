# The manual: the HTML pages and pictures of docs/manual, built into the
# program under :/manual for its help window.
file(GLOB_RECURSE manual_files CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/docs/manual/*.html
  ${PROJECT_SOURCE_DIR}/docs/manual/*.png)
if(manual_files)
  qt_add_resources(orvantis-app "orvantis_manual" PREFIX "/manual" BASE ${PROJECT_SOURCE_DIR}/docs/manual
                   FILES ${manual_files})
endif()
