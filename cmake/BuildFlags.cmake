# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler and linker flags shared by every target, on every build type.

# Hardening, as a Debian package gets it: a strong stack protector, checked
# string and memory functions where the build optimises, PIE, and relocations
# resolved at start and then made read-only.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
if(WIN32)
  # A PE image has no RELRO; ASLR, high-entropy ASLR and DEP are on by
  # default. mingw's stack protector lives in a library the link must name.
  add_link_options(-fstack-protector-strong)
else()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# A build for the sanitizers: memory errors, leaks and undefined behaviour
# end the process with a report. Optimised a little to keep the suite fast.
option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SANITIZE)
  add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
else()
  # The sanitizers check these functions themselves; glibc's checks need -O.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
