# Pictures and recordings built into the program. Whatever is not there yet
# is simply left out: the program draws its own title picture and stays
# silent for a missing recording.
set(orvantis_resource_files "")

foreach(id 161 162 163 164 165 166 167 168 169 170 171 173)
  file(GLOB found CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/resources/sounds/${id}*.wav
    ${PROJECT_SOURCE_DIR}/resources/sounds/*_${id}.wav
    ${PROJECT_SOURCE_DIR}/resources/sounds/*-${id}.wav)
  if(found)
    list(GET found 0 file)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS sounds/${id}.wav)
    list(APPEND orvantis_resource_files ${file})
  endif()
endforeach()

# The title picture is built in as the pixels the title screen draws, decoded
# and converted here once (map/title_tool) and stored uncompressed: the
# program takes them as they are, with no image reader at start.
file(GLOB title_pictures CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/title/*.png
  ${PROJECT_SOURCE_DIR}/resources/title/*.bmp)
if(title_pictures)
  list(GET title_pictures 0 file)
  add_executable(orvantis-title-pixels ${CMAKE_CURRENT_SOURCE_DIR}/map/title_tool/title_pixels.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/map/title_picture.cpp)
  target_include_directories(orvantis-title-pixels PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(orvantis-title-pixels PRIVATE Qt6::Gui)
  orvantis_warnings(orvantis-title-pixels)
  set(title_pixels ${CMAKE_CURRENT_BINARY_DIR}/title/title.rgb32)
  add_custom_command(OUTPUT ${title_pixels}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/title
    COMMAND orvantis-title-pixels ${file} ${title_pixels}
    DEPENDS orvantis-title-pixels ${file}
    COMMENT "Title picture's pixels")
  set_source_files_properties(${title_pixels} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS title/title.rgb32)
  qt_add_resources(orvantis-app "orvantis_title" PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${title_pixels} OPTIONS --no-compress)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/resources/title/notice.txt)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/resources/title/notice.txt PROPERTIES QT_RESOURCE_ALIAS title/notice.txt)
  list(APPEND orvantis_resource_files ${PROJECT_SOURCE_DIR}/resources/title/notice.txt)
endif()

if(orvantis_resource_files)
  qt_add_resources(orvantis-app "orvantis_media" PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${orvantis_resource_files})
endif()

# Territory and continent names of the built-in maps.
foreach(name orvantis australia)
  set(file ${PROJECT_SOURCE_DIR}/resources/maps/${name}.names)
  if(EXISTS ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS maps/${name}.names)
    qt_add_resources(orvantis-app "orvantis_names_${name}" PREFIX "/" BASE ${PROJECT_SOURCE_DIR} FILES ${file})
  endif()
endforeach()
