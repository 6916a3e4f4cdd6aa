# The Qt result windows, the load diagram and the comfort chart.
add_library(tavorel_views STATIC
  ResultWindows.cpp
  WindowPlacement.cpp
  LoadDiagram.cpp
  ComfortChart.cpp
  ReportPrinting.cpp
  SheetWindow.cpp
  Unit2.cpp
  Unit4.cpp
  Unit5.cpp
  Unit6.cpp
  Unit7.cpp
  Unit8.cpp
  Unit9.cpp
)
target_include_directories(tavorel_views PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tavorel_views PUBLIC tavorel_views_text Qt6::Widgets Qt6::PrintSupport)
# "Save this sheet" calls into the export, which in turn creates sheets: the
# two static libraries depend on each other.
target_link_libraries(tavorel_views PRIVATE tavorel_export_qt)
