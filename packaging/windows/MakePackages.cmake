# SPDX-License-Identifier: GPL-3.0-or-later
# Lays the installed program out in a folder of its own, then makes of it the
# NSIS installer and the portable zip. Run by the windows-packages target.
set(folder ${NAME}-${VERSION})
set(stage ${OUT_DIR}/stage/${folder})
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# The DLLs too: the compiler's runtime comes with its debugging sections.
file(GLOB_RECURSE dlls ${stage}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${dlls} COMMAND_ERROR_IS_FATAL ANY)

# The installer names every file it puts down, so that its uninstaller
# removes exactly those and the folders they made, and nothing else.
file(GLOB_RECURSE files RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(in_use_lines "")
set(folders "")
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE ${stage}/${file} size)
  math(EXPR bytes "${bytes} + ${size}")
  get_filename_component(dir ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  if(dir)
    string(REPLACE "/" "\\" windows_dir "\\${dir}")
  else()
    set(windows_dir "")
  endif()
  string(APPEND install_lines "SetOutPath \"$INSTDIR${windows_dir}\"\nFile \"${stage}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
  # What a running copy of the program holds open.
  if(file MATCHES "\\.(exe|dll)$")
    string(APPEND in_use_lines "!insertmacro FindInUse \"$INSTDIR\\${windows_file}\"\n")
  endif()
  while(dir)
    list(APPEND folders ${dir})
    get_filename_component(dir ${dir} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)  # a folder after everything inside it
foreach(dir IN LISTS folders)
  string(REPLACE "/" "\\" windows_dir "${dir}")
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_dir}\"\n")
endforeach()
file(WRITE ${OUT_DIR}/install-files.nsh "${install_lines}")
file(WRITE ${OUT_DIR}/uninstall-files.nsh "${uninstall_lines}")
file(WRITE ${OUT_DIR}/in-use-files.nsh "${in_use_lines}")

# The Start menu offers what the desktop entry offers, under the same Arabic
# names: the plain start, then each of its actions.
file(STRINGS ${DESKTOP_ENTRY} entry ENCODING UTF-8)
set(shortcut_lines "")
set(remove_shortcut_lines "")
foreach(line IN LISTS entry)
  if(line MATCHES "^Name\\[ar\\]=(.*)")
    set(name "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Exec=[^ ]+ ?(.*)")
    set(link "$SMPROGRAMS\\\${TITLE}\\${name}.lnk")
    string(APPEND shortcut_lines
      "CreateShortcut \"${link}\" \"$INSTDIR\\${NAME}.exe\" \"${CMAKE_MATCH_1}\" \"$INSTDIR\\${NAME}.exe\" 0\n")
    string(APPEND remove_shortcut_lines "Delete \"${link}\"\n")
  endif()
endforeach()
file(WRITE ${OUT_DIR}/shortcuts.nsh "${shortcut_lines}")
file(WRITE ${OUT_DIR}/remove-shortcuts.nsh "${remove_shortcut_lines}")
# What Apps & features shows as the size, in KiB: the files and the uninstaller.
math(EXPR estimated_size "${bytes} / 1024 + 200")

execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
    -DVERSION=${VERSION} -DPROGRAM=${NAME}.exe -DICON=${ICON} -DESTIMATED_SIZE=${estimated_size} "-DPUBLISHER=${PUBLISHER}"
    -DLICENCE_DIR=${LICENCE_DIR} -DIN_USE_FILES=${OUT_DIR}/in-use-files.nsh
    -DSHORTCUTS=${OUT_DIR}/shortcuts.nsh -DREMOVE_SHORTCUTS=${OUT_DIR}/remove-shortcuts.nsh
    -DOUTFILE=${OUT_DIR}/${NAME}-${VERSION}-setup.exe
    -DINSTALL_FILES=${OUT_DIR}/install-files.nsh -DUNINSTALL_FILES=${OUT_DIR}/uninstall-files.nsh
    ${SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT_DIR}/${NAME}-${VERSION}-windows-x64.zip
    --format=zip ${folder}
  WORKING_DIRECTORY ${OUT_DIR}/stage COMMAND_ERROR_IS_FATAL ANY)
