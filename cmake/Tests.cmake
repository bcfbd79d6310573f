# The test programs. Unit tests mirror src/; each one runs in a process of its own.

enable_testing()
include(GoogleTest)

add_folder(drive tests/drive common_libraries)
add_program(quimbrell-drive tests/drive/main.cpp drive game)

add_test(NAME RealWindow COMMAND xvfb-run --auto-servernum --server-args "-screen 0 1280x720x24"
                                 ${CMAKE_SOURCE_DIR}/tests/window/to-a-level $<TARGET_FILE_DIR:quimbrell-drive>)
set_tests_properties(RealWindow PROPERTIES TIMEOUT 300)
add_test(NAME RealWindow.Editor COMMAND xvfb-run --auto-servernum --server-args "-screen 0 1280x720x24"
                                        ${CMAKE_SOURCE_DIR}/tests/window/editor $<TARGET_FILE_DIR:quimbrell-drive>)
set_tests_properties(RealWindow.Editor PROPERTIES TIMEOUT 300)
add_test(NAME RealWindow.EditorCursors
         COMMAND ${CMAKE_SOURCE_DIR}/tests/window/editor-cursors $<TARGET_FILE_DIR:quimbrell-drive>
                 ${CMAKE_BINARY_DIR}/window/editor-cursors)
set_tests_properties(RealWindow.EditorCursors PROPERTIES TIMEOUT 300)
add_test(NAME RealWindow.FrameRates COMMAND xvfb-run --auto-servernum --server-args "-screen 0 1280x720x24"
                                            ${CMAKE_SOURCE_DIR}/tests/window/frame-rates $<TARGET_FILE_DIR:quimbrell-drive>)
set_tests_properties(RealWindow.FrameRates PROPERTIES TIMEOUT 300)
add_test(NAME RealWindow.PreparedDrawing COMMAND xvfb-run --auto-servernum --server-args "-screen 0 1280x720x24"
                                                 ${CMAKE_SOURCE_DIR}/tests/window/prepared-drawing $<TARGET_FILE_DIR:quimbrell>)
set_tests_properties(RealWindow.PreparedDrawing PROPERTIES TIMEOUT 600)
# The windows' tests are among the longest, 115 s for the prepared drawing under the sanitizers beside the rest:
# they start first, rather than last and alone.
set_tests_properties(RealWindow RealWindow.Editor RealWindow.EditorCursors RealWindow.FrameRates
                     RealWindow.PreparedDrawing PROPERTIES COST 500)

add_folder(soak tests/soak common_libraries)
add_program(quimbrell-soak tests/soak/main.cpp soak drive game)
foreach(agent SemiPro Aggressive)
  add_test(NAME Soak.${agent} COMMAND quimbrell-soak --runs 1 --agent ${agent})
  set_tests_properties(Soak.${agent} PROPERTIES RUN_SERIAL ON TIMEOUT 900)  # it takes every core itself
endforeach()
add_test(NAME Soak.WholeGame COMMAND quimbrell-soak --whole-game --runs 1 --tasks 3)
set_tests_properties(Soak.WholeGame PROPERTIES TIMEOUT 300)
# After two tasks the game stops between two quests, which is not the end of the story.
add_test(NAME Soak.WholeGameBetweenQuests COMMAND quimbrell-soak --whole-game --runs 1 --tasks 2)
set_tests_properties(Soak.WholeGameBetweenQuests PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "end of the story")
# The story is over once its closing quest comes in: a game started again on the profile of its last task plays no
# level more, where the bot, holding no star, went on through the levels past the last, which give none.
# Its 230 levels took 53 to 108 s in release and 232 to 243 s under the sanitizers beside other tests, and past
# 300 s there where the tests ran ten at once on five cores. The longest test of all, it starts first, beside the
# rest rather than after them.
set(soak_last_task ${CMAKE_CURRENT_BINARY_DIR}/soak-last-task)
add_test(NAME Soak.WholeGameToTheLastTask
         COMMAND sh -c "rm -rf \"$1\" && \"$0\" --whole-game --runs 1 --tasks 33 --profile \"$1\""
                 $<TARGET_FILE:quimbrell-soak> ${soak_last_task})
set_tests_properties(Soak.WholeGameToTheLastTask PROPERTIES TIMEOUT 900 COST 1000 FIXTURES_SETUP SoakLastTask)
add_test(NAME Soak.WholeGameEndsAfterTheLastTask
         COMMAND quimbrell-soak --whole-game --runs 1 --profile ${soak_last_task})
set_tests_properties(Soak.WholeGameEndsAfterTheLastTask PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED SoakLastTask
                     PASS_REGULAR_EXPRESSION "the end of the story" FAIL_REGULAR_EXPRESSION " (won|lost) in ")
add_test(NAME Soak.WholeGameLastTaskProfileGoes COMMAND ${CMAKE_COMMAND} -E rm -rf ${soak_last_task})
set_tests_properties(Soak.WholeGameLastTaskProfileGoes PROPERTIES FIXTURES_CLEANUP SoakLastTask)
add_test(NAME Soak.Cafe COMMAND quimbrell-soak --cafe 10 --runs 1)
set_tests_properties(Soak.Cafe PROPERTIES TIMEOUT 300)

add_folder(fuzz tests/fuzz common_libraries)
add_program(quimbrell-fuzz tests/fuzz/main.cpp fuzz drive game packer)
if(QUIMBRELL_FUZZ)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a
                  OUTPUT_VARIABLE libfuzzer OUTPUT_STRIP_TRAILING_WHITESPACE)
  target_link_libraries(quimbrell-fuzz PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,${libfuzzer}>)
endif()
foreach(target level save reply bundle editor-level editor-reply story mailbox route club journal)
  add_test(NAME FuzzReplay.${target} COMMAND quimbrell-fuzz ${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/found/${target})
endforeach()

add_folder(bench bench common_libraries platform_libraries bench_libraries)
add_program(quimbrell-bench bench/main.cpp bench drive game bench_libraries)
target_link_options(quimbrell-bench PRIVATE LINKER:--wrap=SDL_RenderGeometry LINKER:--wrap=SDL_RenderCopy)  # to record the draw calls

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "/tests/(drive|soak|fuzz)/")
add_executable(quimbrell-tests ${test_sources})
target_link_libraries(quimbrell-tests PRIVATE game packer drive test_libraries)
# To record the kinds of draw that the renderer is handed.
target_link_options(quimbrell-tests PRIVATE LINKER:--wrap=SDL_RenderGeometry LINKER:--wrap=SDL_RenderCopy
                    LINKER:--wrap=SDL_RenderFillRect)
gtest_discover_tests(quimbrell-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES TIMEOUT 600)
# The tests run the server, the scenarios the drive, and ./check FuzzReplay, which builds only the tests, the fuzz
# targets. They are made before the tests are linked: a target dependency would hold back the compiling of every
# test until those programs were linked, after the content is packed.
foreach(program quimbrell-server quimbrell-drive quimbrell-fuzz)
  set_property(TARGET quimbrell-tests APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${program}>)
endforeach()
