# The game's libraries come in three tiers.
#
# The lower tier, engine <- core <- story_text <- localisation, and the middle tier above it, services <-
# narrative (the platform services and the story engine), link with real edges: each library names the
# libraries it uses (tolvane_game_library(LINKS ...)) and includes nothing above itself; the include check
# of tests/ holds every include against the table of allowed edges. What the middle tier needs of a
# screen it asks through its world (core/world.h).
#
# The screens, messenger, shell, puzzle, progression, phone and tools, call each other through their
# public headers both ways, as the chat screens and the tab bar do; their libraries link the middle and
# lower tiers and are linked as one group into executables (tolvane_link_game). game/, the start-up and
# debug mode that drive the whole game, sits above them and comes first on the link line.

# tolvane_game_library([LINKS library...]): the one library target of a game folder, made of every .cpp
# below it. Without LINKS it is a screen library and links the middle tier and everything under it.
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
    target_link_libraries(tolvane_${folder} PUBLIC tolvane_narrative tolvane_services tolvane_localisation)
  endif()
endfunction()

# Links a program with game/, the screens as one group, and the middle and lower tiers under them.
function(tolvane_link_game target)
  if(TARGET tolvane_game)
    target_link_libraries(${target} PRIVATE tolvane_game)
  endif()
  if(TOLVANE_SCREEN_LIBRARIES)
    string(REPLACE ";" "," group "${TOLVANE_SCREEN_LIBRARIES}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  endif()
  target_link_libraries(${target} PRIVATE tolvane_narrative tolvane_services tolvane_localisation
                                          tolvane_story_text tolvane_core tolvane_engine)
endfunction()
