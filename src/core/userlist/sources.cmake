quorvex_core_sources(
  UserList.cpp
  UserList.h
  UserListColumns.cpp
  UserListColumns.h
  UserListCommands.cpp
  UserListCommands.h)
