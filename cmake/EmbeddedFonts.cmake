# SPDX-License-Identifier: GPL-3.0-or-later
# The fonts the program carries inside it, from Debian's Noto packages at
# build time; none is committed.
#
#   embed_fonts(<target>)   the four font files, as resources under :/fonts

set(NOTO_DIR /usr/share/fonts/truetype/noto CACHE PATH "Where the Noto font files are")
option(COURSEWARE_SUBSET_FONTS "Embed only the Latin part of Noto Sans (needs Python's fontTools)" ON)

# The first Python that has fontTools: the one on the PATH, or the system's
# (where the PATH leads to a private Python without Debian's modules).
function(find_fonttools_python result)
  find_program(path_python NAMES python3 python)
  find_program(system_python NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  foreach(candidate IN ITEMS ${path_python} ${system_python})
    execute_process(COMMAND ${candidate} -c "import fontTools.subset"
      RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing EQUAL 0)
      set(${result} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Python's fontTools is needed to embed the Latin part of Noto Sans. "
    "On Debian install python3-fonttools; elsewhere run pip install fonttools, "
    "or embed the whole font with -DCOURSEWARE_SUBSET_FONTS=OFF (a slower start).")
endfunction()

function(embed_fonts target)
  set(font_files NotoSans-Regular.ttf NotoSans-Bold.ttf
    NotoNaskhArabicUI-Regular.ttf NotoNaskhArabicUI-Bold.ttf)
  list(JOIN font_files ", " font_list)
  if(COURSEWARE_SUBSET_FONTS)
    find_fonttools_python(fonttools_python)
    # A folder of its own, so that switching the option never leaves the other
    # kind of file in place.
    set(font_dir ${CMAKE_BINARY_DIR}/fonts-cut)
  else()
    set(font_dir ${CMAKE_BINARY_DIR}/fonts)
  endif()
  set(embedded "")
  foreach(font IN LISTS font_files)
    if(NOT EXISTS ${NOTO_DIR}/${font})
      message(FATAL_ERROR "The font ${font} is not in NOTO_DIR (${NOTO_DIR}). "
        "On Debian install fonts-noto-core and fonts-noto-ui-core; elsewhere put "
        "${font_list} in one folder and give it with -DNOTO_DIR=<folder>.")
    endif()
    if(font MATCHES "^NotoSans-" AND COURSEWARE_SUBSET_FONTS)
      # Noto Sans only draws the Latin letters, digits and punctuation: its
      # other 2,500 characters would be read, registered and scanned by the
      # hinter at every start for nothing. Outlines, hinting and kerning of
      # what is kept stay as they are, so the screens are drawn the same.
      add_custom_command(OUTPUT ${font_dir}/${font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
        COMMAND ${fonttools_python} -m fontTools.subset ${NOTO_DIR}/${font}
          --unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F --layout-features=*
          --hinting --glyph-names --notdef-outline --name-IDs=* --name-languages=*
          --output-file=${font_dir}/${font}
        DEPENDS ${NOTO_DIR}/${font}
        COMMENT "Keeping the Latin part of ${font}")
    else()
      configure_file(${NOTO_DIR}/${font} ${font_dir}/${font} COPYONLY)
    endif()
    list(APPEND embedded ${font_dir}/${font})
  endforeach()
  qt_add_resources(${target} fonts PREFIX /fonts BASE ${font_dir}
    FILES ${embedded} OPTIONS ${RESOURCE_OPTIONS} --no-compress)
endfunction()
