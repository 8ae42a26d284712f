# Code modules that the code loader's and the update chain's tests load from their
# bytes, the way the game module arrives in the base package. Each is a MODULE
# library linking GameRuntime, so it shares the process's one engine.

set(CODELOAD_TEST_MODULE_DIR ${CMAKE_BINARY_DIR}/TestModules)
set(CODELOAD_TEST_MODULES SampleComponents)

foreach(module IN LISTS CODELOAD_TEST_MODULES)
  set(source ${CMAKE_SOURCE_DIR}/Tests/Support/Modules/${module}.cpp)
  if(NOT EXISTS ${source})
    continue()
  endif()
  # Every .cpp under Tests/Support goes into TestSupport; a module's code must live
  # only in the module, so TestSupport lists it as a header and the module compiles
  # it through a one-line wrapper (the property is per directory and per file).
  set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
  set(wrapper ${CMAKE_BINARY_DIR}/codeload/${module}Module.cpp)
  file(CONFIGURE OUTPUT ${wrapper} CONTENT "#include \"Tests/Support/Modules/${module}.cpp\"\n")
  add_library(${module} MODULE ${wrapper})
  target_link_libraries(${module} PRIVATE GameRuntime)
  set_target_properties(${module} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CODELOAD_TEST_MODULE_DIR})
  runtime_warnings(${module})
endforeach()

# Test executables are made after the fragments: wire them up at the end.
function(codeload_wire_test_executables)
  foreach(test_target IN ITEMS Tests_Platform_CodeLoad Tests_Scripts_Chain)
    if(NOT TARGET ${test_target})
      continue()
    endif()
    foreach(module IN LISTS CODELOAD_TEST_MODULES)
      if(TARGET ${module})
        add_dependencies(${test_target} ${module})
        string(TOUPPER ${module} upper)
        target_compile_definitions(${test_target} PRIVATE
          TEST_MODULE_${upper}="$<TARGET_FILE:${module}>")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL codeload_wire_test_executables)
