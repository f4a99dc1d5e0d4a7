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

file(GLOB title_pictures CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/title/*.png
  ${PROJECT_SOURCE_DIR}/resources/title/*.bmp)
if(title_pictures)
  list(GET title_pictures 0 file)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS title/title)
  list(APPEND orvantis_resource_files ${file})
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
