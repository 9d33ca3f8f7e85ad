# The valley and the courtyard played from a copy with one stored value damaged, each found by what
# lies beside it (norvo_damaged_copy): the damaged object gives one error that names it, loads checked
# (clamped, without details, refused), and the scene plays its frames. Included from CMakeLists.txt
# where both data folders are made.
#   valley, "m_AlphamapResolution" 64 then "m_BaseMapResolution" 16: the base map's side;
#   valley, "m_PatchCount" 8 then "m_PatchSamples" 16 (128 cells of 16 per patch): the detail grid;
#   valley, the object table's entry of the terrain data (class 156 twice, after its size): the size cut
#     to 92 bytes, so the data ends inside its splat records (and the showcase script's height edit meets a
#     map of 0 x 0 samples: its ArgumentException is the managed API's answer, so exceptions are allowed);
#   courtyard, the first navigation tile ("VAND", its 104-byte header, then the vertices): a vertex's
#     coordinate made NaN or infinite; the mesh is refused and the agents stay out of a crowd.
set(damaged_cases
  "valley_base_map_resolution_100000|valley|4000000010000000|4|a0860100|Terrain data 'Valley Hill': its stored base map resolution 100000 is outside 16..2048"
  "valley_base_map_resolution_minus_5|valley|4000000010000000|4|fbffffff|Terrain data 'Valley Hill': its stored base map resolution -5 is outside 16..2048"
  "valley_patch_count_9000_over_64_patches|valley|0800000010000000|0|28230000|Terrain data 'Valley Hill': its detail grid (patch count 9000, 64 stored patches, 16 samples per patch"
  "valley_patch_samples_0|valley|0800000010000000|4|00000000|Terrain data 'Valley Hill': its detail grid (patch count 8, 64 stored patches, 0 samples per patch"
  "valley_patch_samples_5000|valley|0800000010000000|4|88130000|Terrain data 'Valley Hill': its detail grid (patch count 8, 64 stored patches, 5000 samples per patch"
  "valley_terrain_data_cut_to_92_bytes|valley|9c0000009c000000|-4|5c000000|Terrain data 'Valley Hill': its stored base map resolution 0 is outside 16..2048"
  "courtyard_nan_tile_vertex|courtyard|56414e44|108|0000c07f|Creating NavMesh failed"
  "courtyard_infinite_tile_vertex|courtyard|56414e44|104|0000807f|Creating NavMesh failed")
foreach(entry IN LISTS damaged_cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 scene)
  list(GET fields 2 find)
  list(GET fields 3 at)
  list(GET fields 4 write)
  list(GET fields 5 error)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/DamagedSamples/${name}")
  add_test(NAME player.app.damaged_${name}_is_reported_and_the_scene_plays
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:norvo_player_app> "-DARGS=${copy} --headless --frames 30"
      -DPREPARE=$<TARGET_FILE:norvo_damaged_copy>
      "-DPREPARE_ARGS=--data ${${scene}_data_dir} --to ${copy} --file mainData --find ${find} --at ${at} --write ${write}"
      -DEXPECT_CODE=0 "-DEXPECT_LINES=${error};Ran 30 frames"
      "-DFORBID_LINES=NullReference;IndexOutOfRange;out-of-bounds"
      -P "${CMAKE_SOURCE_DIR}/Classes/CheckExit.cmake")
endforeach()
