# The layering test reads the include lines of the core's sources.
target_compile_definitions(${target} PRIVATE QUORVEX_CORE_SOURCES="${PROJECT_SOURCE_DIR}/src/core")
