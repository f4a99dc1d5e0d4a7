# The map maker run the way authors and the build use it. Skipped when the
# tool is not built.
if(NOT TARGET orvantis-mapmaker)
  return()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(mm_data ${CMAKE_CURRENT_BINARY_DIR}/mapmaker)
set(mm_tool $<TARGET_FILE:orvantis-mapmaker>)
set(mm_expect ${CMAKE_CURRENT_SOURCE_DIR}/tools/scripts/expect_exit.cmake)

add_test(NAME mapmaker.fixtures
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/scripts/make_mapmaker_fixtures.py ${mm_data})
set_tests_properties(mapmaker.fixtures PROPERTIES FIXTURES_SETUP mapmaker_data)

# name, expected exit status, arguments, file that must not appear, error text.
function(mapmaker_case name expect args absent stderr)
  add_test(NAME mapmaker.${name}
    COMMAND ${CMAKE_COMMAND} -DTOOL=${mm_tool} "-DARGS=${args}" -DEXPECT=${expect} -DABSENT=${absent}
            "-DSTDERR=${stderr}" -P ${mm_expect})
  set_tests_properties(mapmaker.${name} PROPERTIES FIXTURES_REQUIRED mapmaker_data TIMEOUT 120)
endfunction()

# Built maps: a type-6 file that loads cleanly again, and an internal-map blob.
mapmaker_case(builds_map_file 0 "${mm_data}/islands.png ${mm_data}/islands.json ${mm_data}/islands.MAP" "" "")
mapmaker_case(builds_blob 0 "--blob --text ${mm_data}/islands.txt ${mm_data}/islands.png ${mm_data}/islands.json ${mm_data}/islands.blob" "" "")
set_tests_properties(mapmaker.builds_map_file mapmaker.builds_blob PROPERTIES FIXTURES_SETUP mapmaker_built)
mapmaker_case(checks_built_map_file 0 "--info ${mm_data}/islands.MAP --png ${mm_data}/islands_indexed.png" "" "")
mapmaker_case(checks_built_blob 0 "--info --blob ${mm_data}/islands.blob" "" "")
set_tests_properties(mapmaker.checks_built_map_file mapmaker.checks_built_blob PROPERTIES FIXTURES_REQUIRED "mapmaker_data;mapmaker_built")

# Bad sources: a clear message and no output file.
mapmaker_case(refuses_unlisted_colour 1 "${mm_data}/islands.png ${mm_data}/unlisted.json ${mm_data}/out1.MAP" ${mm_data}/out1.MAP "in no continent")
mapmaker_case(refuses_51_continents 1 "${mm_data}/islands.png ${mm_data}/many_continents.json ${mm_data}/out2.MAP" ${mm_data}/out2.MAP "at most 50")
mapmaker_case(refuses_201_territories 1 "${mm_data}/islands.png ${mm_data}/many_territories.json ${mm_data}/out3.MAP" ${mm_data}/out3.MAP "more than 200 territories")
mapmaker_case(refuses_17_neighbours 1 "${mm_data}/hub.png ${mm_data}/hub.json ${mm_data}/out4.MAP" ${mm_data}/out4.MAP "Territory 1 (#c80a28) has 17 neighbours")
mapmaker_case(refuses_huge_picture 1 "${mm_data}/huge.png ${mm_data}/islands.json ${mm_data}/out5.MAP" ${mm_data}/out5.MAP "at most 65535 pixels")
mapmaker_case(refuses_wide_picture 1 "${mm_data}/wide.png ${mm_data}/islands.json ${mm_data}/out14.MAP" ${mm_data}/out14.MAP "larger than the program can load: at most 16384 pixels on a side and 67108864 in all.")
mapmaker_case(refuses_long_description 1 "${mm_data}/islands.png ${mm_data}/long_text.json ${mm_data}/out6.MAP" ${mm_data}/out6.MAP "at most 255")
mapmaker_case(refuses_missing_picture 1 "${mm_data}/none.png ${mm_data}/islands.json ${mm_data}/out7.MAP" ${mm_data}/out7.MAP "Cannot read the picture")

# Files the loader refuses: its message on stderr, exit status 2, no crash.
mapmaker_case(info_missing_file 2 "--info ${mm_data}/no_such.MAP" "" "Unable to open file")
mapmaker_case(info_empty_file 2 "--info ${mm_data}/empty.MAP" "" "Unable to read file version (Read Error)")
mapmaker_case(info_unknown_version 2 "--info ${mm_data}/version9.MAP" "" "Unable to load this Map Version (Read Error)")
mapmaker_case(info_too_many_territories 2 "--info ${mm_data}/counts201.MAP" "" "This Map requires a later version of Orvantis (Incorrect Orvantis Version)")
mapmaker_case(info_short_type3 2 "--info ${mm_data}/type3_short.MAP" "" "could not be read")
mapmaker_case(info_short_blob 2 "--info --blob ${mm_data}/short.blob" "" "could not be read")
mapmaker_case(info_giant_blob 2 "--info --blob ${mm_data}/giant.blob" "" "Unable to create bitmap")
mapmaker_case(info_wrong_command_line 2 "--info" "" "Usage")

# What the program refuses after reading, the check refuses as well.
mapmaker_case(info_empty_continent 2 "--info --blob ${mm_data}/empty_continent.blob" "" "Continent 2 has no territories. The program refuses")
mapmaker_case(info_no_territories 2 "--info --blob ${mm_data}/no_territories.blob" "" "The map has no territories.")
mapmaker_case(info_members_mismatch 2 "--info --blob ${mm_data}/members_mismatch.blob" "" "The continents hold 2 territories between them, but the map has 1.")

# Only regular files are read, and a pipe never holds the tool.
mapmaker_case(info_pipe 2 "--info ${mm_data}/pipe.MAP" "" "Unable to open file")
mapmaker_case(info_pipe_blob 2 "--info --blob ${mm_data}/pipe.MAP" "" "Unable to open file")
mapmaker_case(info_folder 2 "--info ${mm_data}/folder.MAP" "" "Unable to open file")
mapmaker_case(info_device_blob 2 "--info --blob /dev/zero" "" "Unable to open file")
mapmaker_case(info_read_error 2 "--info /proc/self/mem" "" "Unable to read file version (Read Error)")
mapmaker_case(refuses_pipe_description 1 "${mm_data}/islands.png ${mm_data}/pipe.json ${mm_data}/out8.MAP" ${mm_data}/out8.MAP "Cannot open the map description")
mapmaker_case(refuses_pipe_picture 1 "${mm_data}/pipe.MAP ${mm_data}/islands.json ${mm_data}/out9.MAP" ${mm_data}/out9.MAP "Cannot read the picture")
set_tests_properties(mapmaker.info_pipe mapmaker.info_pipe_blob mapmaker.refuses_pipe_description
  mapmaker.refuses_pipe_picture PROPERTIES TIMEOUT 20)

# Numbers the format cannot store are named in the message.
mapmaker_case(refuses_fraction_label 1 "${mm_data}/islands.png ${mm_data}/fraction_label.json ${mm_data}/out10.MAP" ${mm_data}/out10.MAP "Continent 1 (West): its label must be [x, y], two whole numbers from 0 to 65535, not [12.5,30].")
mapmaker_case(refuses_absurd_label 1 "${mm_data}/islands.png ${mm_data}/absurd_label.json ${mm_data}/out11.MAP" ${mm_data}/out11.MAP "Territory #c80a28: its label must be [x, y], two whole numbers from 0 to 65535, not [1000000000000,35].")
mapmaker_case(refuses_negative_label 1 "${mm_data}/islands.png ${mm_data}/negative_label.json ${mm_data}/out12.MAP" ${mm_data}/out12.MAP "not [25,-1].")
mapmaker_case(refuses_fraction_bonus 1 "${mm_data}/islands.png ${mm_data}/fraction_bonus.json ${mm_data}/out13.MAP" ${mm_data}/out13.MAP "Continent 1 needs a bonus that is a whole number from 0 to 255, not 2.5.")

# The shipped maps check cleanly.
foreach(name orvantis australia)
  add_test(NAME mapmaker.info_${name}
    COMMAND ${mm_tool} --info --blob ${PROJECT_SOURCE_DIR}/resources/maps/${name}.blob)
endforeach()

# Every committed map asset comes out of the generators again, byte for byte.
add_test(NAME mapmaker.regenerates_assets
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/mapgen/regenerate.py --mapmaker ${mm_tool} --check)
set_tests_properties(mapmaker.regenerates_assets PROPERTIES TIMEOUT 900)
