# The Qt shell: face, application, tape, memory viewer, settings window,
# persistence and the Qt half of key input. Built only when Qt is wanted.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test Network)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

file(GLOB_RECURSE VELLUNA_GUI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/face/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/tape/*.cpp
  ${CMAKE_SOURCE_DIR}/memview/*.cpp
  ${CMAKE_SOURCE_DIR}/settings/*.cpp
  ${CMAKE_SOURCE_DIR}/persistence/*.cpp
  ${CMAKE_SOURCE_DIR}/input/qt/*.cpp
  ${CMAKE_SOURCE_DIR}/resources/*.cpp)
list(FILTER VELLUNA_GUI_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")

if(VELLUNA_GUI_SOURCES)
  file(GLOB_RECURSE VELLUNA_GUI_HEADERS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/face/*.h ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/tape/*.h
    ${CMAKE_SOURCE_DIR}/memview/*.h ${CMAKE_SOURCE_DIR}/settings/*.h
    ${CMAKE_SOURCE_DIR}/persistence/*.h ${CMAKE_SOURCE_DIR}/input/qt/*.h
    ${CMAKE_SOURCE_DIR}/resources/*.h)
  add_library(velluna_gui STATIC ${VELLUNA_GUI_SOURCES} ${VELLUNA_GUI_HEADERS})
  target_link_libraries(velluna_gui PUBLIC velluna_core Qt6::Core Qt6::Gui Qt6::Widgets)
  include(${CMAKE_SOURCE_DIR}/cmake/Generated.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/GuiExtras.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/HelpPage.cmake)

  if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
    add_executable(velluna ${CMAKE_SOURCE_DIR}/app/main.cpp)
    target_link_libraries(velluna PRIVATE velluna_gui)
  endif()

  file(GLOB VELLUNA_GUI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gui/*.cpp)
  if(VELLUNA_GUI_TESTS)
    add_executable(gui_tests ${VELLUNA_GUI_TESTS})
    target_link_libraries(gui_tests PRIVATE velluna_gui Qt6::Test Qt6::Network GTest::gtest)
    # Qt Test's own checks would pass unseen under GoogleTest; every test
    # file is built with them turned into compile errors.
    target_compile_options(gui_tests PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/gui/NoQtTestChecks.h)
    add_test(NAME gui_tests COMMAND gui_tests)
    # A thread waited for while a service holds it up stalls the suite for
    # good; it then fails the test command instead of holding it. On two busy
    # cores the suite takes about 90 s optimised and 300 s under the
    # sanitizers: as every hang guard here, the limit is ten times that.
    if(VELLUNA_SANITIZE)
      set(VELLUNA_GUI_TESTS_TIMEOUT 3000)
    else()
      set(VELLUNA_GUI_TESTS_TIMEOUT 900)
    endif()
    set_tests_properties(gui_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                              TIMEOUT ${VELLUNA_GUI_TESTS_TIMEOUT})
  endif()

  if(VELLUNA_BENCH)
    file(GLOB VELLUNA_GUI_BENCH CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/gui/*.cpp)
    if(VELLUNA_GUI_BENCH)
      add_executable(gui_bench ${VELLUNA_GUI_BENCH})
      target_link_libraries(gui_bench PRIVATE velluna_gui benchmark::benchmark)
    endif()
    # Start-up is timed in fresh processes, so it has a program of its own.
    file(GLOB VELLUNA_STARTUP_BENCH CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/gui/startup/*.cpp)
    if(VELLUNA_STARTUP_BENCH)
      add_executable(startup_bench ${VELLUNA_STARTUP_BENCH})
      target_link_libraries(startup_bench PRIVATE velluna_gui benchmark::benchmark)
    endif()
  endif()
endif()
