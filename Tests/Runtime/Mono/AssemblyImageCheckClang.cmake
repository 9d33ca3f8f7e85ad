# The assembly check's tests built a second time with clang when the build's compiler is another: the
# check walks signatures with reads that move their cursor, and a player built with clang must accept
# the same assemblies. The checks and their tests need only the standard library and GoogleTest, so one
# compiler call makes the program, "mono.assembly_check_under_clang", over the same test data. The
# game's Arabic shaper joins the data: its tables are fields with initial data, which a signature read
# out of order refuses.
include("${CMAKE_SOURCE_DIR}/Game/GameAssembly.cmake")
norvo_arabic_support_assembly(norvo_mono_test_data_arabic "${mono_test_data}/Managed")
add_dependencies(norvo_mono_tests norvo_mono_test_data_arabic)
find_program(NORVO_CLANGXX clang++)
if(NORVO_CLANGXX AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(NORVO_CCACHE ccache)
  set(check_program "${CMAKE_CURRENT_BINARY_DIR}/Clang/norvo_assembly_check_tests")
  set(check_sources "${CMAKE_SOURCE_DIR}/Runtime/Mono/Embedding/AssemblyImageCheck.cpp"
    "${CMAKE_SOURCE_DIR}/Runtime/Mono/Embedding/AssemblyCodeCheck.cpp" "${CMAKE_CURRENT_LIST_DIR}/AssemblyImageCheckTests.cpp")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/Clang")
  add_custom_command(OUTPUT "${check_program}"
    COMMAND ${NORVO_CCACHE} ${NORVO_CLANGXX} -std=c++17 -O2 -Wall -I${CMAKE_SOURCE_DIR}
      "-DNORVO_MONO_TEST_DATA_DIR=\"${mono_test_data}\"" ${check_sources}
      $<TARGET_LINKER_FILE:GTest::gtest_main> $<TARGET_LINKER_FILE:GTest::gtest> -pthread -o "${check_program}"
    DEPENDS ${check_sources} "${CMAKE_SOURCE_DIR}/Runtime/Mono/Embedding/AssemblyImageCheck.h"
      "${CMAKE_SOURCE_DIR}/Runtime/Mono/Embedding/AssemblyImageLayout.h"
    COMMENT "Building the assembly check's tests with clang" VERBATIM)
  add_custom_target(norvo_assembly_check_clang_tests ALL DEPENDS "${check_program}")
  add_dependencies(norvo_assembly_check_clang_tests norvo_mono_test_data_engine norvo_mono_test_data_scripts
    norvo_mono_test_data_arabic)
  add_test(NAME mono.assembly_check_under_clang COMMAND "${check_program}")
endif()
