# The layering test reads the include lines of the core's sources and the windows'.
target_compile_definitions(${target} PRIVATE QUORVEX_CORE_SOURCES="${PROJECT_SOURCE_DIR}/src/core"
                           QUORVEX_GUI_SOURCES="${PROJECT_SOURCE_DIR}/src/gui")
# The files the core's folders list, one a line, for the test that finds a file listed nowhere.
set(core_listed_sources ${CMAKE_CURRENT_BINARY_DIR}/core-listed-sources.txt)
file(GENERATE OUTPUT ${core_listed_sources}
  CONTENT "$<JOIN:$<TARGET_PROPERTY:quorvex_core,SOURCES>,\n>\n")
target_compile_definitions(${target} PRIVATE QUORVEX_CORE_LISTED_SOURCES="${core_listed_sources}")
