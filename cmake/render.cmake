# The render pipeline writes its images as PNG through libpng.
find_package(PNG REQUIRED)
target_link_libraries(GameRuntime PRIVATE PNG::PNG)
