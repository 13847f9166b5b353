quorvex_core_sources(
  Workspace.cpp
  Workspace.h)
