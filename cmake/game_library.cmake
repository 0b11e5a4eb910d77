# tolvane_game_library(): the one library target of a game folder, made of every .cpp below it.
# Game libraries call each other both ways; executables link them as one group (tolvane_link_game).
function(tolvane_game_library)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder without sources still makes its library, for the link group.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${folder}_empty.cpp)
    file(WRITE ${sources} "// ${folder}: no sources.\n")
  endif()
  add_library(tolvane_${folder} STATIC ${sources})
  target_link_libraries(tolvane_${folder} PUBLIC tolvane_engine)
endfunction()

function(tolvane_link_game target)
  if(TOLVANE_GAME_LIBRARIES)
    string(REPLACE ";" "," group "${TOLVANE_GAME_LIBRARIES}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
  target_link_libraries(${target} PRIVATE tolvane_engine)
endfunction()
