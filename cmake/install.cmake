# `cmake --install` puts the runtime where game code is built against it: the
# shared library, the jar of its Java side beside it (lib/java/, where the Java
# bridge looks), every header under include/GameRuntime/ by its path from the
# top folder, and the CMake package GameRuntime (find_package(GameRuntime),
# target GameRuntime::GameRuntime). The demo's programs and the tests' services
# are not installed.
include(CMakePackageConfigHelpers)

set(RUNTIME_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GameRuntime)

file(GLOB_RECURSE RUNTIME_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Platform/*.h
  ${CMAKE_SOURCE_DIR}/Scripts/*.h ${CMAKE_SOURCE_DIR}/Runtime/*.h ${CMAKE_SOURCE_DIR}/SDKs/*.h)
target_sources(GameRuntime PUBLIC FILE_SET HEADERS BASE_DIRS ${CMAKE_SOURCE_DIR} FILES ${RUNTIME_HEADERS})
install(TARGETS GameRuntime EXPORT GameRuntimeTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/GameRuntime)
install(EXPORT GameRuntimeTargets NAMESPACE GameRuntime:: DESTINATION ${RUNTIME_PACKAGE_DIR})

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/GameRuntimeConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/GameRuntimeConfig.cmake INSTALL_DESTINATION ${RUNTIME_PACKAGE_DIR})
# 0.x: a newer minor version may change what game code is built against.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/GameRuntimeConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/GameRuntimeConfig.cmake
  ${CMAKE_BINARY_DIR}/package/GameRuntimeConfigVersion.cmake DESTINATION ${RUNTIME_PACKAGE_DIR})

# The jar is made by cmake/java.cmake, which comes later.
function(runtime_install_late)
  install(FILES ${RUNTIME_JAVA_DIR}/GameRuntimeJava.jar DESTINATION ${CMAKE_INSTALL_LIBDIR}/java)
  if(RUNTIME_BUILD_TESTS)
    # Installs this build into a scratch prefix and builds Samples/ExternalModule against it.
    add_test(NAME InstalledRuntime.BuildsAGameModuleOutOfTree
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DGENERATOR=${CMAKE_GENERATOR} -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
        # A sanitized runtime loads only into a sanitized program.
        "-DSANITIZE_FLAGS=$<$<BOOL:${RUNTIME_SANITIZE}>:-fsanitize=address,undefined>"
        -P ${CMAKE_SOURCE_DIR}/Tests/Install/CheckInstalledRuntime.cmake)
    set_tests_properties(InstalledRuntime.BuildsAGameModuleOutOfTree PROPERTIES TIMEOUT 240)
  endif()
endfunction()
cmake_language(DEFER CALL runtime_install_late)
