# Run by `cmake --install`: refuses a prefix that would put the program's files inside the
# player's data folder (the program's default: $XDG_DATA_HOME/fishing, else
# ~/.local/share/fishing), where deleting the data to reset the game would delete them too.
if(DEFINED ENV{XDG_DATA_HOME} AND "$ENV{XDG_DATA_HOME}" MATCHES "^/")
  set(player_data "$ENV{XDG_DATA_HOME}/fishing")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(player_data "$ENV{HOME}/.local/share/fishing")
else()
  return()
endif()
file(REAL_PATH "${player_data}" player_data)
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" prefix)
string(FIND "${prefix}/" "${player_data}/" at)
if(at EQUAL 0)
  message(FATAL_ERROR "fishing: the prefix ${CMAKE_INSTALL_PREFIX} is inside the player's data "
    "folder ${player_data}; deleting the player's data would delete the installation. "
    "Install elsewhere (~/.local, /usr/local).")
endif()
