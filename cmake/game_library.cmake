# The game's libraries come in two tiers.
#
# The lower tier, engine <- core <- story_text <- localisation, links with real edges: each library
# names the lower libraries it uses (tolvane_game_library(LINKS ...)) and includes nothing above itself;
# the include check of tests/ holds every include against the table of allowed edges.
#
# The upper tier, narrative and every subsystem above it, calls each other through their public headers
# both ways, as the story and the messenger do; its libraries link the lower tier and are linked as one
# group into executables (tolvane_link_game). game/, the start-up and debug mode that drive the whole
# game, sits above both and comes first on the link line.

# tolvane_game_library([LINKS library...]): the one library target of a game folder, made of every .cpp
# below it. Without LINKS it is an upper-tier library and links the whole lower tier.
function(tolvane_game_library)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LINKS")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder with headers only still makes its library, for the link group.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${folder}_empty.cpp)
    file(WRITE ${sources} "// ${folder}: headers only.\n")
  endif()
  add_library(tolvane_${folder} STATIC ${sources})
  if(arg_LINKS)
    target_link_libraries(tolvane_${folder} PUBLIC ${arg_LINKS})
  else()
    target_link_libraries(tolvane_${folder} PUBLIC tolvane_localisation)
  endif()
endfunction()

# Links a program with game/, the upper tier as one group, and the lower tier under it.
function(tolvane_link_game target)
  if(TARGET tolvane_game)
    target_link_libraries(${target} PRIVATE tolvane_game)
  endif()
  if(TOLVANE_UPPER_LIBRARIES)
    string(REPLACE ";" "," group "${TOLVANE_UPPER_LIBRARIES}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
  target_link_libraries(${target} PRIVATE tolvane_localisation tolvane_story_text tolvane_core tolvane_engine)
endfunction()
