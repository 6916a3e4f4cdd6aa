# Qt result windows (placeholder until the windows land).
add_library(tavorel_views STATIC ResultWindows.cpp)
target_include_directories(tavorel_views PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavorel_views PUBLIC tavorel_views_text Qt6::Widgets)
