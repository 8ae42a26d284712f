# The Java bridge (Platform/Java) runs a real JVM: Debian's OpenJDK 17, found here
# and nowhere else on the machine. The runtime does not link libjvm: it loads it
# with dlopen on first use, from the path compiled in below, so programs that
# never touch Java do not depend on it.

file(GLOB RUNTIME_JDK_CANDIDATES LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
list(SORT RUNTIME_JDK_CANDIDATES)
if(RUNTIME_JDK_CANDIDATES)
  list(GET RUNTIME_JDK_CANDIDATES 0 runtime_jdk_default)
elseif(NOT RUNTIME_JDK_HOME)
  message(FATAL_ERROR "No OpenJDK 17 in /usr/lib/jvm: run scripts/setup (openjdk-17-jdk-headless)")
endif()
set(RUNTIME_JDK_HOME "${runtime_jdk_default}" CACHE PATH "The OpenJDK 17 the Java bridge builds and runs with")
if(NOT EXISTS "${RUNTIME_JDK_HOME}/include/jni.h")
  message(FATAL_ERROR "No OpenJDK 17 at '${RUNTIME_JDK_HOME}': run scripts/setup (openjdk-17-jdk-headless)")
endif()

set(Java_JAVAC_EXECUTABLE ${RUNTIME_JDK_HOME}/bin/javac CACHE FILEPATH "" FORCE)
set(Java_JAVA_EXECUTABLE ${RUNTIME_JDK_HOME}/bin/java CACHE FILEPATH "" FORCE)
set(Java_JAR_EXECUTABLE ${RUNTIME_JDK_HOME}/bin/jar CACHE FILEPATH "" FORCE)
find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT Java_VERSION_MAJOR EQUAL 17)
  message(FATAL_ERROR "The Java bridge needs OpenJDK 17; ${Java_JAVAC_EXECUTABLE} is ${Java_VERSION_STRING}")
endif()

set(RUNTIME_LIBJVM ${RUNTIME_JDK_HOME}/lib/server/libjvm.so)
if(NOT EXISTS ${RUNTIME_LIBJVM})
  message(FATAL_ERROR "No libjvm.so in ${RUNTIME_JDK_HOME}")
endif()

target_include_directories(GameRuntime SYSTEM PRIVATE ${RUNTIME_JDK_HOME}/include ${RUNTIME_JDK_HOME}/include/linux)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/Platform/Java/JavaVm.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS RUNTIME_LIBJVM_PATH="${RUNTIME_LIBJVM}")

set(RUNTIME_JAVA_DIR ${CMAKE_BINARY_DIR}/java)

# Compiles the sources into <RUNTIME_JAVA_DIR>/<name>.jar. The jars are stored
# uncompressed: class loading then needs no inflater, whose native buffers the
# JVM keeps for the process's life.
function(runtime_add_jar name)
  cmake_parse_arguments(PARSE_ARGV 1 JAR "" "" "SOURCES;INCLUDE_JARS")
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/java-classes/${name})
  set(jar ${RUNTIME_JAVA_DIR}/${name}.jar)
  set(class_path "")
  set(depends "")
  foreach(included IN LISTS JAR_INCLUDE_JARS)
    list(APPEND class_path ${RUNTIME_JAVA_DIR}/${included}.jar)
    list(APPEND depends ${included})
  endforeach()
  string(REPLACE ";" ":" class_path "${class_path}")
  add_custom_command(OUTPUT ${jar}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes} ${RUNTIME_JAVA_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -encoding UTF-8 -Xlint:all -Werror
            -cp "${class_path}" -d ${classes} ${JAR_SOURCES}
    COMMAND ${Java_JAR_EXECUTABLE} --create --no-compress --file ${jar} -C ${classes} .
    DEPENDS ${JAR_SOURCES} ${depends}
    COMMENT "Building ${name}.jar"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${jar})
  foreach(included IN LISTS JAR_INCLUDE_JARS)
    add_dependencies(${name} ${included})
  endforeach()
endfunction()

# The runtime's own Java side, found beside libGameRuntime.so in java/.
file(GLOB_RECURSE runtime_java_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Platform/Java/JavaSources/*.java)
runtime_add_jar(GameRuntimeJava SOURCES ${runtime_java_sources})
add_dependencies(GameRuntime GameRuntimeJava)

# Stand-ins of the app's Java modules for the tests (Tests/Support/Java/<Jar>/).
file(GLOB test_jar_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/Support/Java/*)
set(RUNTIME_TEST_JARS "")
foreach(dir IN LISTS test_jar_dirs)
  get_filename_component(jar ${dir} NAME)
  file(GLOB_RECURSE jar_sources CONFIGURE_DEPENDS ${dir}/*.java)
  if(jar_sources)
    runtime_add_jar(${jar} SOURCES ${jar_sources} INCLUDE_JARS GameRuntimeJava)
    list(APPEND RUNTIME_TEST_JARS ${jar})
  endif()
endforeach()

# Test binaries that start a JVM. Under the sanitizers they get options of their
# own (the JVM handles SIGSEGV itself); the leak suppression for libjvm is set in
# the asan test preset.
set(RUNTIME_JAVA_TEST_TARGETS Tests_Platform_Java Tests_SDKs_AgeRating)
function(java_wire_test_executables)
  foreach(test_target IN LISTS RUNTIME_JAVA_TEST_TARGETS)
    if(NOT TARGET ${test_target})
      continue()
    endif()
    foreach(jar IN LISTS RUNTIME_TEST_JARS)
      add_dependencies(${test_target} ${jar})
    endforeach()
    target_compile_definitions(${test_target} PRIVATE RUNTIME_JAVA_DIR="${RUNTIME_JAVA_DIR}")
    if(RUNTIME_SANITIZE)
      target_sources(${test_target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/JavaSanitizerOptions.cpp)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL java_wire_test_executables)
