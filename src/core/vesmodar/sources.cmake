quorvex_core_sources(
  VesmodarCheck.cpp
  VesmodarCheck.h
  VesmodarFiles.cpp
  VesmodarFiles.h
  VesmodarImport.cpp
  VesmodarImport.h)
