# SPDX-License-Identifier: GPL-3.0-or-later
# Built on Debian for Windows with mingw-w64: the tests run under Wine, in a
# Wine prefix of the build's own, finding Qt's DLLs in the dependency cache
# and the compiler's runtime where Debian keeps it.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(WINDOWS_QT_BIN_DIR ${qt_core_dll} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(WINDOWS_RUNTIME_DIR ${runtime_dll} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
  OUTPUT_VARIABLE threads_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(WINDOWS_THREADS_DIR ${threads_dll} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_SOURCE_DIR}/tests/system/windows/wine-run
  ${CMAKE_BINARY_DIR}/wine ${WINDOWS_QT_BIN_DIR}:${WINDOWS_RUNTIME_DIR}:${WINDOWS_THREADS_DIR})
