quorvex_core_sources(
  DiskBatch.cpp
  DiskBatch.h
  DiskEditing.cpp
  DiskEditing.h
  DiskTransfer.cpp
  DiskTransfer.h)
