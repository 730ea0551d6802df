; The Windows installer, made by scripts/package-windows with Debian's makensis:
;   makensis -DVERSION=1.2.3.4 -DSTAGE=<folder> -DFILES=<files.nsh> -DSIZE_KB=<n> -DOUTFILE=<setup.exe>
;            [-DSIGN=<command>] ledgerwick.nsi
; STAGE holds what the installation folder gets; FILES defines the macros InstallFiles and UninstallFiles,
; which install and remove exactly those files, so that the uninstaller never deletes what someone else put
; into the folder. SIGN, when given, is a command that signs the file it is handed, run on the uninstaller and
; the installer before each is used.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ledgerwick"
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

Name "Ledgerwick"
OutFile "${OUTFILE}"
; A 32-bit installer's $PROGRAMFILES is "Program Files (x86)" on 64-bit Windows.
InstallDir "$PROGRAMFILES\Ledgerwick"
BrandingText "Ledgerwick ${VERSION}"
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey "ProductName" "Ledgerwick"
VIAddVersionKey "CompanyName" "Corvanel"
VIAddVersionKey "FileDescription" "Ledgerwick Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Corvanel, Apache License 2.0"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ledgerwick.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README-Windows.txt"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Ledgerwick" SecProgram
  SectionIn RO
  ; An older installation is removed by its own uninstaller, which knows its files, kept in place (_?=) so
  ; that it runs to its end before the new files come.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Removing the installation in $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Ledgerwick.lnk" "$INSTDIR\ledgerwick.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Ledgerwick"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Corvanel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ledgerwick.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The PATH is edited by a program of the installation's own: makensis's strings end at 1,024 characters, and
; a machine's PATH is often longer. The uninstaller takes the entry off only when PathAdded says this
; installation put it there (the helper's exit status 3 means it was there before), so that a folder the user
; had on the PATH already stays on it.
Section "Add the folder to the machine's PATH" SecPath
  nsExec::ExecToLog '"$INSTDIR\ledgerwick-path.exe" add "$INSTDIR"'
  Pop $0
  ${If} $0 == 0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "PathAdded" 1
  ${ElseIf} $0 != 3
    MessageBox MB_OK|MB_ICONEXCLAMATION "$INSTDIR could not be added to the PATH ($0)." /SD IDOK
  ${EndIf}
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOPATH" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecPath}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "PathAdded"
  ${If} $1 == 1
  ${AndIf} ${FileExists} "$INSTDIR\ledgerwick-path.exe"
    nsExec::ExecToLog '"$INSTDIR\ledgerwick-path.exe" remove "$INSTDIR"'
    Pop $0
  ${EndIf}
  SetShellVarContext all
  Delete "$SMPROGRAMS\Ledgerwick.lnk"
  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
