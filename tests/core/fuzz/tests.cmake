target_link_libraries(${target} PRIVATE quorvex_fuzz_entries)
