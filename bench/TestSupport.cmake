# The rendering, GLES and device benchmarks draw through the test suites' headless context and
# recording device. A build with the suites has these libraries already; one without them (as
# `make bench` configures it) makes them here from the same sources.
set(norvo_test_support_dir "${CMAKE_SOURCE_DIR}/Tests/Support")
if(NOT TARGET norvo_test_support)
  find_package(GTest REQUIRED)
  add_library(norvo_test_support STATIC "${norvo_test_support_dir}/LogCapture.cpp")
  norvo_include_root(norvo_test_support PUBLIC "${CMAKE_SOURCE_DIR}/Tests")
  target_link_libraries(norvo_test_support PUBLIC norvo_foundation GTest::gtest)
endif()
if(NOT TARGET norvo_gles_test_support)
  find_library(NORVO_EGL_LIBRARY EGL REQUIRED)
  find_library(NORVO_GLES_LIBRARY GLESv2 REQUIRED)
  add_library(norvo_gles_test_support STATIC "${norvo_test_support_dir}/GLES/HeadlessGLContext.cpp"
    "${norvo_test_support_dir}/GLES/LinkedTestProgram.cpp")
  norvo_include_root(norvo_gles_test_support PUBLIC "${CMAKE_SOURCE_DIR}/Tests")
  target_link_libraries(norvo_gles_test_support PUBLIC ${NORVO_EGL_LIBRARY} ${NORVO_GLES_LIBRARY})
endif()
if(NOT TARGET norvo_gfx_test_support AND TARGET norvo_gfxdevices)
  add_library(norvo_gfx_test_support STATIC "${norvo_test_support_dir}/GfxDevices/RecordingGfxDevice.cpp"
    "${norvo_test_support_dir}/GfxDevices/RecordingDynamicVBO.cpp")
  target_link_libraries(norvo_gfx_test_support PUBLIC norvo_gfxdevices norvo_test_support)
endif()
