# The demo's tests (Tests/Apps/*) link the app libraries and run the programs.
# Test executables are made after the fragments and the apps: wire them at the end.
function(demo_wire_test_executables)
  if(TARGET Tests_Apps_Launcher AND TARGET LauncherLib)
    target_link_libraries(Tests_Apps_Launcher PRIVATE LauncherLib)
  endif()
  if(TARGET Tests_Apps_DevServer AND TARGET DevServerLib)
    target_link_libraries(Tests_Apps_DevServer PRIVATE DevServerLib)
  endif()
  if(TARGET Tests_Apps_Demo)
    # The end-to-end test runs scripts/demo over this build folder's programs.
    foreach(program IN ITEMS Launcher DevServer PackageTool RenderScene SamplePackageSources)
      if(TARGET ${program})
        add_dependencies(Tests_Apps_Demo ${program})
      endif()
    endforeach()
  endif()
endfunction()
cmake_language(DEFER CALL demo_wire_test_executables)
