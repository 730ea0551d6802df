; The Windows installer, made by scripts/package-windows with Debian's makensis:
;   makensis -DVERSION=1.2.3.4 -DFILES=<files.nsh> -DSIZE_KB=<n> -DOUTFILE=<setup.exe> -DHELPER=<ledgerwick-path.exe>
;            -DICON=<ledgerwick.ico> -DLICENSE=<LICENSE> -DURL_INFO_ABOUT=<url> -DHELP_LINK=<url>
;            -DURL_UPDATE_INFO=<url> -DCOMMENTS=<text> [-DWIZARD_BITMAP=<164x314 bmp>] [-DSIGN=<command>]
;            [-DUNINSTALLER_COPY=<file>]
;            ledgerwick.nsi
; FILES defines the macros InstallFiles and UninstallFiles, which install and remove exactly the files of the
; delivery, so that the uninstaller never deletes what someone else put into the folder. HELPER is the PATH
; helper of the delivery, which the installer also runs from its own temporary folder before anything is
; changed. SIGN, when given, is a command that signs the file it is handed, run on the uninstaller and the
; installer before each is used.
; Exit status: 0 installed; 1 cancelled; 2 the folder cannot be made; 3 a newer version is installed (without
; /ALLOWDOWNGRADE); 4 Ledgerwick runs; 5 Windows older than 10. In each of them nothing was changed.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include WinVer.nsh
!include WordFunc.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ledgerwick"
!define EXIT_FOLDER 2
!define EXIT_NEWER_INSTALLED 3
!define EXIT_RUNNING 4
!define EXIT_OLD_WINDOWS 5
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif
; A copy of the uninstaller as it goes into the installer, whose hash the delivery's SBOM names.
!ifdef UNINSTALLER_COPY
  !uninstfinalize 'cp "%1" "${UNINSTALLER_COPY}"' = 0
!endif

Name "Ledgerwick"
OutFile "${OUTFILE}"
; A 32-bit installer's $PROGRAMFILES is "Program Files (x86)" on 64-bit Windows. An installation that is there
; already is upgraded in its own folder: the installer proposes it, and /S uses it unless /D= names another.
InstallDir "$PROGRAMFILES\Ledgerwick"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Ledgerwick ${VERSION}"
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey "ProductName" "Ledgerwick"
VIAddVersionKey "CompanyName" "Corvanel"
VIAddVersionKey "FileDescription" "Ledgerwick Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Corvanel, Apache License 2.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!ifdef WIZARD_BITMAP
  !define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
  !define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!endif
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Stop installing Ledgerwick? Nothing has been changed yet."
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_WELCOMEPAGE_TEXT "This installs Ledgerwick ${VERSION}, which makes and checks CycloneDX SBOMs for \
the source libraries of a RAD Studio installation.$\r$\n$\r$\nClose Ledgerwick before you go on.$\r$\n$\r$\n\
$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ledgerwick.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README-Windows.txt"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Ledgerwick's files cannot be replaced while it runs: the helper names what runs, and the user closes it and
; tries again or cancels. A silent installation stops with its own exit status.
!macro WaitUntilLedgerwickIsClosed
  checkRunning:
    nsExec::ExecToStack '"$PLUGINSDIR\ledgerwick-path.exe" running'
    Pop $0
    Pop $1
    ${If} $0 == 4
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Ledgerwick is running. Close it and press Retry:$\r$\n$\r$\n$1" \
        /SD IDCANCEL IDRETRY checkRunning
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${ElseIf} $0 != 0
      DetailPrint "Cannot tell whether Ledgerwick runs ($0): $1"
    ${EndIf}
!macroend

Section "Ledgerwick" SecProgram
  SectionIn RO
  InitPluginsDir
  File "/oname=$PLUGINSDIR\ledgerwick-path.exe" "${HELPER}"
  !insertmacro WaitUntilLedgerwickIsClosed

  ; The folder is made before anything else changes, so that a folder that cannot be made changes nothing.
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_OK|MB_ICONSTOP "The folder $INSTDIR cannot be made. Nothing was installed." /SD IDOK
    SetErrorLevel ${EXIT_FOLDER}
    Quit
  ${EndIf}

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

  CreateDirectory "$INSTDIR"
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
  ; uninstall.exe /S copies itself away and returns at once; the helper waits until the files are gone.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\ledgerwick-path.exe" uninstall'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${URL_INFO_ABOUT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLUpdateInfo" "${URL_UPDATE_INFO}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Comments" "${COMMENTS}"
  ; SIZE_KB counts the delivery's files; the uninstaller, made only now, comes on top.
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $0 $1 $2
  IntOp $0 $0 + ${SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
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
  ; Qt 6 runs on no older Windows; without this its loader would fail with a message of its own.
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "Ledgerwick needs Windows 10 or later." /SD IDOK
    SetErrorLevel ${EXIT_OLD_WINDOWS}
    Quit
  ${EndIf}

  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/NOPATH" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecPath}
  ${EndIf}

  ; NSIS replaces a /D= folder on a drive that does not exist with the proposed one, without a word, and leaves
  ; /D= out of $CMDLINE; so the folder named on the system's own command line is made here, to see that it can
  ; be, and removed again when it was not there before.
  System::Call 'kernel32::GetCommandLineW() t .R6'
  ClearErrors
  ${GetOptions} $R6 "/D=" $R4
  ${IfNot} ${Errors}
    StrCpy $R5 0
    ${IfNot} ${FileExists} "$R4\*.*"
      StrCpy $R5 1
      CreateDirectory "$R4"
    ${EndIf}
    ${IfNot} ${FileExists} "$R4\*.*"
      MessageBox MB_OK|MB_ICONSTOP "The folder $R4 cannot be made. Nothing was installed." /SD IDOK
      SetErrorLevel ${EXIT_FOLDER}
      Quit
    ${EndIf}
    ${If} $R5 == 1
      RMDir "$R4"
    ${EndIf}
  ${EndIf}

  ; A newer version than this one is replaced only when asked for with /ALLOWDOWNGRADE.
  ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $R2 != ""
    ${VersionCompare} "${VERSION}" "$R2" $R3
    ClearErrors
    ${GetOptions} $R0 "/ALLOWDOWNGRADE" $R1
    ${If} $R3 == 2
    ${AndIf} ${Errors}
      MessageBox MB_OK|MB_ICONSTOP "Ledgerwick $R2 is installed, which is newer than ${VERSION}. Uninstall it \
first, or start this installer with /ALLOWDOWNGRADE." /SD IDOK
      SetErrorLevel ${EXIT_NEWER_INSTALLED}
      Quit
    ${EndIf}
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
