; SPDX-License-Identifier: GPL-3.0-or-later
; The courseware's installer for 64-bit Windows: per machine, under Program
; Files (or the folder of an earlier install), with a Start-menu folder in
; Arabic and an uninstaller. A room of PCs installs it silently with /S.
; Made by MakePackages.cmake, which defines VERSION, PROGRAM, ICON, OUTFILE,
; PUBLISHER, ESTIMATED_SIZE, LICENCE_DIR and the lists INSTALL_FILES,
; UNINSTALL_FILES, IN_USE_FILES, SHORTCUTS and REMOVE_SHORTCUTS.
;
; It finishes what it reports: where it cannot, it changes nothing and ends
; with a status of its own (1 and 2 are NSIS's: cancelled, aborted):
;   3  the program is running on this PC, for this user or another
;   4  the folder cannot be used (no such drive, or not writable)
;   5  it is installed in another folder already
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
AllowSkipFiles off

!define TITLE "تطور جملة ميكانيكية"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mechanics-courseware"
!define RUNNING 3
!define BAD_FOLDER 4
!define OTHER_FOLDER 5
; How long a silent run waits for a copy of the program that is ending.
!define SILENT_WAIT_SECONDS 5

Name "${TITLE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\mechanics-courseware"
; An upgrade goes where the earlier version is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText " "

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${TITLE}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${TITLE} ${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later, CC BY-SA 4.0"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; No "Run" at the end: started from here, the program would have the
; installer's administrator rights. The Start menu starts it as the user.
!insertmacro MUI_PAGE_LICENSE "$(Licence)"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The language of Windows' own display; the first where Windows speaks none
; of them.
!insertmacro MUI_LANGUAGE "Arabic"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"

LicenseLangString Licence ${LANG_ARABIC} "${LICENCE_DIR}/licence-ar.txt"
LicenseLangString Licence ${LANG_FRENCH} "${LICENCE_DIR}/licence-fr.txt"
LicenseLangString Licence ${LANG_ENGLISH} "${LICENCE_DIR}/licence-en.txt"

LangString Running ${LANG_ARABIC} "البرنامج «${TITLE}» مفتوح على هذا الحاسوب (ربما في جلسة مستخدم آخر)، فلا يمكن استبدال ملفاته ولا حذفها. أغلقه في كل الجلسات ثم اختر «إعادة المحاولة»."
LangString Running ${LANG_FRENCH} "Le programme « ${TITLE} » est ouvert sur ce PC (peut-être dans la session d'un autre utilisateur) : ses fichiers ne peuvent être ni remplacés ni supprimés. Fermez-le partout, puis choisissez Réessayer."
LangString Running ${LANG_ENGLISH} "The program ${TITLE} is open on this PC (perhaps in another user's session), so its files can be neither replaced nor removed. Close it everywhere, then choose Retry."
LangString BadFolder ${LANG_ARABIC} "لا يمكن التثبيت في $R1: القرص أو المجلد غير موجود أو لا تمكن الكتابة فيه."
LangString BadFolder ${LANG_FRENCH} "Impossible d'installer dans $R1 : le lecteur ou le dossier n'existe pas ou n'est pas accessible en écriture."
LangString BadFolder ${LANG_ENGLISH} "Cannot install in $R1: the drive or folder does not exist or cannot be written to."
LangString OtherFolder ${LANG_ARABIC} "البرنامج مثبت من قبل في $R9. أزل تثبيته أولًا، أو ثبّته هناك."
LangString OtherFolder ${LANG_FRENCH} "Le programme est déjà installé dans $R9. Désinstallez-le d'abord, ou installez-le là."
LangString OtherFolder ${LANG_ENGLISH} "The program is already installed in $R9. Uninstall it first, or install it there."

; Ends the run, having changed nothing, with STATUS and MESSAGE (shown unless
; silent). BadFolder names the folder in $R1, OtherFolder in $R9.
!macro Refuse STATUS MESSAGE
  ${IfNot} ${Silent}
    MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}"
  ${EndIf}
  SetErrorLevel ${STATUS}
  Quit
!macroend

; Sets $R0 to FILE where a running program holds it open (Windows lets no
; one write to a program or DLL in use), unless $R0 names one already.
!macro FindInUse FILE
  ${If} $R0 == ""
  ${AndIf} ${FileExists} "${FILE}"
    ClearErrors
    FileOpen $R1 "${FILE}" a
    ${If} ${Errors}
      StrCpy $R0 "${FILE}"
    ${Else}
      FileClose $R1
    ${EndIf}
  ${EndIf}
!macroend

; Returns once no copy of the program runs from $INSTDIR: asks the user to
; close it, or, silent, waits a few seconds for one that is ending; otherwise
; ends the run with status RUNNING, having changed nothing.
!macro WaitUntilClosed UN
Function ${UN}WaitUntilClosed
  StrCpy $R2 0
  ${Do}
    StrCpy $R0 ""
    !include "${IN_USE_FILES}"
    ${If} $R0 == ""
      Return
    ${EndIf}
    ${If} ${Silent}
      ${If} $R2 >= ${SILENT_WAIT_SECONDS}
        SetErrorLevel ${RUNNING}
        Quit
      ${EndIf}
      IntOp $R2 $R2 + 1
      Sleep 1000
    ${ElseIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" IDCANCEL`
      SetErrorLevel ${RUNNING}
      Quit
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ; Windows' installer framework replaces a /D= folder on a drive that does
  ; not exist by the default one, silently: the folder asked for is read
  ; from the command line itself (/D= is last, without quotes).
  System::Call "kernel32::GetCommandLineW() t .R0"
  ClearErrors
  ${GetOptions} "$R0" "/D=" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 $R1 "" -1
    ${If} $R2 == "\"
      StrCpy $R1 $R1 -1
    ${EndIf}
    ${If} $R1 != $INSTDIR
      !insertmacro Refuse ${BAD_FOLDER} "$(BadFolder)"
    ${EndIf}
  ${EndIf}
  ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R9 != ""
  ${AndIf} $R9 != $INSTDIR
  ${AndIf} ${FileExists} "$R9\${PROGRAM}"
    !insertmacro Refuse ${OTHER_FOLDER} "$(OtherFolder)"
  ${EndIf}
FunctionEnd

; An upgrade keeps the earlier folder: its page is not shown.
Function SkipFolderOnUpgrade
  ReadRegStr $R9 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R9 != ""
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section
  Call WaitUntilClosed
  ; The outermost of the folders this install makes, which the uninstaller
  ; removes again if they are empty; an upgrade keeps the first install's.
  ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $R3 $INSTDIR
    ${Do}
      ${GetParent} $R3 $R4
      ${If} $R4 == ""
      ${OrIf} ${FileExists} "$R4\*.*"
        ${Break}
      ${EndIf}
      StrCpy $R3 $R4
    ${Loop}
  ${EndIf}
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${If} ${Errors}
  ${OrIfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $R1 $INSTDIR
    !insertmacro Refuse ${BAD_FOLDER} "$(BadFolder)"
  ${EndIf}
  !include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The single entry that earlier versions made.
  Delete "$SMPROGRAMS\${TITLE}.lnk"
  CreateDirectory "$SMPROGRAMS\${TITLE}"
  !include "${SHORTCUTS}"
  ; Apps & features lists it, and can remove it, silently too.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" "$R3"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; A deployment tool waits for the command it starts, and takes its status
  ; for the outcome; but an uninstaller started as it is hands its work to a
  ; copy of itself and returns at once. Run in place (_?=), it does the work
  ; and waits; it cannot delete the program it is running from, which the
  ; command's shell then does, with the folders the install made.
  StrCpy $R5 'del "$INSTDIR\uninstall.exe" & rd "$INSTDIR" 2>nul'
  StrCpy $R4 $INSTDIR
  ${Do}
    ${If} $R3 == ""
    ${OrIf} $R4 == $R3
    ${OrIf} $R4 == ""
      ${Break}
    ${EndIf}
    ${GetParent} $R4 $R4
    StrCpy $R5 '$R5 & rd "$R4" 2>nul'
  ${Loop}
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$SYSDIR\cmd.exe" /d /v:on /c start "" /wait "$INSTDIR\uninstall.exe" /S _?=$INSTDIR& if errorlevel 1 (exit !errorlevel!) else ($R5 & exit 0)'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  !include "${REMOVE_SHORTCUTS}"
  RMDir "$SMPROGRAMS\${TITLE}"
  !include "${UNINSTALL_FILES}"
  ; (Run in place, it cannot delete itself, nor so the folders.)
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folders above that the install made, while empty.
  ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  StrCpy $R4 $INSTDIR
  ${Do}
    ${If} $R3 == ""
    ${OrIf} $R4 == $R3
    ${OrIf} $R4 == ""
      ${Break}
    ${EndIf}
    ${GetParent} $R4 $R4
    RMDir $R4
  ${Loop}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
