# The two built-in maps, compiled into orvantis-map from resources/maps:
# <name>.blob (the map in the internal-map layout) and <name>.txt (its
# description). In the order of mapSource: 0 orvantis, 1 australia.
#
# Included from src/core/CMakeLists.txt this file adds the build rule; run
# with cmake -P (by that rule) it writes the generated source.
set(internal_map_names orvantis australia)

if(CMAKE_SCRIPT_MODE_FILE)
  # Arguments: MAP_DIR, OUTPUT.
  function(bytes_as_c_array file out_var)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x[0-9a-f][0-9a-f]," 24 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    set(${out_var} "${bytes}" PARENT_SCOPE)
    set(${out_var}_size ${size} PARENT_SCOPE)
  endfunction()

  set(source "// Generated from resources/maps by src/core/cmake/internal_maps.cmake. Do not edit.\n")
  string(APPEND source "#include \"map/internal_map_data.h\"\n\nnamespace orv {\nnamespace {\n\n")
  set(entries "")
  set(index 0)
  foreach(name ${internal_map_names})
    bytes_as_c_array(${MAP_DIR}/${name}.blob blob)
    bytes_as_c_array(${MAP_DIR}/${name}.txt text)
    # One spare byte keeps an empty file a valid array.
    string(APPEND source "const uint8_t kBlob${index}[] = {\n    ${blob}0x00};\n")
    string(APPEND source "const uint8_t kText${index}[] = {\n    ${text}0x00};\n\n")
    string(APPEND entries "    {kBlob${index}, ${blob_size}, kText${index}, ${text_size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND source "}  // namespace\n\nconst EmbeddedMap kEmbeddedMaps[2] = {\n${entries}};\n\n}  // namespace orv\n")
  file(WRITE ${OUTPUT}.tmp "${source}")
  file(RENAME ${OUTPUT}.tmp ${OUTPUT})
  return()
endif()

set(internal_map_dir ${PROJECT_SOURCE_DIR}/resources/maps)
set(internal_map_inputs)
foreach(name ${internal_map_names})
  list(APPEND internal_map_inputs ${internal_map_dir}/${name}.blob ${internal_map_dir}/${name}.txt)
endforeach()
set(internal_map_source ${CMAKE_CURRENT_BINARY_DIR}/generated/internal_maps_data.cpp)
add_custom_command(
  OUTPUT ${internal_map_source}
  COMMAND ${CMAKE_COMMAND} -DMAP_DIR=${internal_map_dir} -DOUTPUT=${internal_map_source}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${internal_map_inputs} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the built-in maps"
  VERBATIM)
target_sources(orvantis-map PRIVATE ${internal_map_source})
