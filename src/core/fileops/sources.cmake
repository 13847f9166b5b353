quorvex_core_sources(
  FolderOps.cpp
  FolderOps.h)
