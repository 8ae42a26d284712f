# The test of the installed runtime (cmake -P): installs the build in BUILD_DIR
# into a scratch prefix, configures and builds Samples/ExternalModule against it
# alone, and loads the module it built. Every step is bounded in time.
foreach(var IN ITEMS BUILD_DIR SOURCE_DIR GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckInstalledRuntime: -D${var}=... is required")
  endif()
endforeach()

execute_process(COMMAND mktemp -d /tmp/installed-runtime-XXXXXX OUTPUT_VARIABLE scratch
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(prefix ${scratch}/prefix)
set(module_build ${scratch}/build)

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
    TIMEOUT 180)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}); files kept in ${scratch}:\n${output}")
  endif()
  set(step_output "${output}" PARENT_SCOPE)
endfunction()

step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# Only the prefix: the module must not reach into this tree for headers or libraries.
step("configure" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/Samples/ExternalModule -B ${module_build} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix}
  "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
step("build" ${CMAKE_COMMAND} --build ${module_build})
set(ninja "")
if(EXISTS ${module_build}/build.ninja)
  file(READ ${module_build}/build.ninja ninja)
endif()
foreach(tree IN ITEMS "${SOURCE_DIR}/Platform" "${BUILD_DIR}/libGameRuntime")
  string(FIND "${ninja}" "${tree}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the module was built against ${tree}, not the installed runtime; files kept in ${scratch}")
  endif()
endforeach()
# What a loaded module keeps at exit is no leak of this test's.
step("loading the module" ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
  ${module_build}/CheckModule ${module_build}/GameLogic.so)
string(FIND "${step_output}" "component type ExternalGame.Greeter" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the module did not register ExternalGame.Greeter:\n${step_output}")
endif()
file(REMOVE_RECURSE ${scratch})
message(STATUS "built and loaded a game module against the runtime installed in a scratch prefix")
