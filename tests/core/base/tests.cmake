# The layering test reads the include lines of the core's sources and the windows'.
target_compile_definitions(${target} PRIVATE QUORVEX_CORE_SOURCES="${PROJECT_SOURCE_DIR}/src/core"
                           QUORVEX_GUI_SOURCES="${PROJECT_SOURCE_DIR}/src/gui")
