; Tavorel setup for 64-bit Windows (NSIS 3, Modern UI 2, Unicode).
;
;   makensis -V2 -DVERSION=0.1.0 -DSTAGE=/abs/stage \
;            -DOUTFILE=/abs/Tavorel-0.1.0-setup.exe packaging/windows/tavorel.nsi
;
; STAGE is the folder of the Windows build (tavorel.exe, its DLLs and plugin
; folders, tavorel.ico, LICENSE.txt if there is one); all of it is installed.
; The user installs for all users (Program Files, HKLM) or just for
; themselves (%LOCALAPPDATA%\Programs, HKCU), interactively on the
; install-mode page or with /AllUsers or /CurrentUser; /S makes it silent,
; /D=FOLDER (last on the command line) chooses the folder.
;
; The uninstaller deletes the installed files by name (the list is taken from
; STAGE when this script is compiled), so a folder the user chose that holds
; other files keeps them. It keeps the user's settings (HKCU\Software\Tavorel)
; unless it is run with /PURGE.
;
; The compile-time file listing runs a POSIX shell: build on Linux or macOS.

!ifndef VERSION | STAGE | OUTFILE
  !error "Define VERSION, STAGE and OUTFILE (makensis -DVERSION=... -DSTAGE=... -DOUTFILE=...)"
!endif
!if ! /FileExists "${STAGE}/tavorel.exe"
  !error "${STAGE}/tavorel.exe not found: STAGE must be the staged Windows build"
!endif

; The program is x64 only, and so is the setup: it then sees the 64-bit
; Program Files folder and registry without redirection.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "Tavorel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorel"
!define SETTINGS_KEY "Software\Tavorel"
!define PROGID "Tavorel.Building"
!define APP_KEY "Software\Classes\Applications\tavorel.exe"
!define JSON_KEY "Software\Classes\.json"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; Numeric file version for the version resource: 1.2.3-rc1 gives 1.2.3.0.
!searchparse /noerrors "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR "." VERSION_PATCH "-"
!define /IfNDef VERSION_MAJOR 0
!define /IfNDef VERSION_MINOR 0
!define /IfNDef VERSION_PATCH 0
VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${PRODUCT}"

; Install mode: all users when the account may, otherwise just this user; a
; previous install's mode and folder are the defaults.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineInstDir
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${STAGE}/tavorel.ico"
!define MUI_UNICON "${STAGE}/tavorel.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!if /FileExists "${STAGE}/LICENSE.txt"
  !insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!endif
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The staged files and folders, as lines of
;   !insertmacro TavorelStagedFile "platforms/qwindows.dll"
;   !insertmacro TavorelStagedDir "platforms"
; (folders deepest first) for the uninstaller. Names NSIS would read as
; variables or that break the quoting are refused.
!tempfile STAGED_LIST
!system `cd "${STAGE}" && if find . -name '*[$"]*' | grep .; then echo "tavorel.nsi: file names with $ or a double quote cannot be installed" >&2; exit 1; fi && { find . -mindepth 1 ! -type d | LC_ALL=C sort | sed -e 's|^[.]/||' -e 's|.*|!insertmacro TavorelStagedFile "&"|'; find . -mindepth 1 -type d | LC_ALL=C sort -r | sed -e 's|^[.]/||' -e 's|.*|!insertmacro TavorelStagedDir "&"|'; } > "${STAGED_LIST}"` = 0

!macro TavorelStagedFile RELATIVE
  !searchreplace TAVOREL_STAGED_PATH "${RELATIVE}" "/" "\"
  Delete "$INSTDIR\${TAVOREL_STAGED_PATH}"
  !undef TAVOREL_STAGED_PATH
!macroend

!macro TavorelStagedDir RELATIVE
  !searchreplace TAVOREL_STAGED_PATH "${RELATIVE}" "/" "\"
  RMDir "$INSTDIR\${TAVOREL_STAGED_PATH}"
  !undef TAVOREL_STAGED_PATH
!macroend

!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
!macroend

; The folder given with /D=, which choosing the install mode must not undo.
Var CommandLineInstDir

Function .onInit
  ; No InstallDir is set: $INSTDIR holds only what /D= gave.
  StrCpy $CommandLineInstDir $INSTDIR
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function KeepCommandLineInstDir
  ${If} $CommandLineInstDir != ""
    StrCpy $INSTDIR $CommandLineInstDir
  ${EndIf}
FunctionEnd

; An earlier install in this context (this version or another, in this
; folder or another) is uninstalled first, so no file of an older version
; is left behind and the Add/Remove Programs entry names one folder only.
Function RemovePreviousInstall
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    DetailPrint "Removing the earlier install in $0"
    ClearErrors
    ExecWait '"$0\Uninstall.exe" /S /$MultiUser.InstallMode _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      DetailPrint "The earlier uninstaller failed ($1): installing over it"
    ${EndIf}
    ; With _?= the uninstaller ran in place and could not delete itself.
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${EndIf}
FunctionEnd

Section "${PRODUCT}" SecMain
  SectionIn RO
  Call RemovePreviousInstall

  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tavorel.exe" "" "$INSTDIR\tavorel.ico" 0

  ; Building files are NAME.tavorel.json; Windows goes by the last extension
  ; only, so Tavorel is offered for .json files without taking them over.
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Tavorel building file"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tavorel.ico"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tavorel.exe" "%1"'
  WriteRegStr SHCTX "${JSON_KEY}\OpenWithProgids" "${PROGID}" ""
  WriteRegStr SHCTX "${APP_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr SHCTX "${APP_KEY}\SupportedTypes" ".json" ""
  WriteRegStr SHCTX "${APP_KEY}\shell\open\command" "" '"$INSTDIR\tavorel.exe" "%1"'
  !insertmacro NotifyAssociationsChanged

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavorel.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  SectionGetSize ${SecMain} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
  ; The install-mode functions set $INSTDIR from the registry; the
  ; uninstaller must work on the folder it was started for.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  StrCpy $INSTDIR $R9

  ; Without /AllUsers or /CurrentUser, the context is the one whose
  ; Add/Remove Programs entry names this folder.
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ClearErrors
  ${un.GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R1 == $INSTDIR
    ${If} $MultiUser.Privileges != "Admin"
    ${AndIf} $MultiUser.Privileges != "Power"
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} was installed for all users: removing it needs administrator privileges." /SD IDOK
      Quit
    ${EndIf}
    Call un.MultiUser.InstallMode.AllUsers
  ${ElseIf} $R2 == $INSTDIR
    Call un.MultiUser.InstallMode.CurrentUser
  ${EndIf}
  StrCpy $INSTDIR $R9
FunctionEnd

Section "Uninstall"
  ; Not the folder being removed.
  SetOutPath "$TEMP"

  !include "${STAGED_LIST}"
  !delfile "${STAGED_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  ; The shortcut and registry entries are removed unless this context's
  ; entry names another folder that still holds the program (this was a
  ; stale uninstaller left elsewhere). The folder may be named otherwise
  ; than $INSTDIR (short names, another drive letter): when the program is
  ; gone from it, the entry was this install's.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIf} $0 == $INSTDIR
  ${OrIfNot} ${FileExists} "$0\tavorel.exe"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegValue SHCTX "${JSON_KEY}\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty /ifnovalues SHCTX "${JSON_KEY}\OpenWithProgids"
    DeleteRegKey /ifempty /ifnovalues SHCTX "${JSON_KEY}"
    DeleteRegKey SHCTX "${APP_KEY}"
    DeleteRegKey /ifempty /ifnovalues SHCTX "Software\Classes\Applications"
    !insertmacro NotifyAssociationsChanged

    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${Else}
    DetailPrint "The registry entries belong to the install in $0: kept"
  ${EndIf}

  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/PURGE" $R1
  ${IfNot} ${Errors}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${EndIf}
SectionEnd
