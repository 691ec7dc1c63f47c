; The Zintra installer. By default it installs for the player alone and needs no administrator
; rights: the game into %LOCALAPPDATA%\Programs\Zintra, a shortcut in the player's Start menu
; and an entry in "Apps & features" under HKCU. Its third page offers everyone on the computer
; instead (Program Files, the common Start menu, HKLM), for which it starts itself again with
; administrator rights. The uninstaller removes only what was installed; the player's saves in
; %APPDATA%\Quenby\Zintra stay.
;   makensis -DVERSION=1.2.3 -DSTAGE=folder -DOUTFILE=setup.exe -DICON=zintra.ico
;            -DPICTURES=folder -DLICENCE=file -DNSIS_LICENCE=file -DSIZE_KB=n [-DHELP_LINK=address]
;            [-DABOUT_LINK=address] [-DSIGN=command] installer.nsi
;   setup.exe [/S] [/CurrentUser | /AllUsers] [/D=folder]
; SIGN, when given, is run on the uninstaller and on the installer, with the file's path.
; A 64-bit installer for a 64-bit game: it runs where the game runs.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintra"

!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Zintra"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

Name "Zintra"
OutFile "${OUTFILE}"
BrandingText "Zintra ${VERSION}"
ManifestDPIAware true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Zintra"
VIAddVersionKey /LANG=1033 "CompanyName" "Quenby"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 Quenby"
VIAddVersionKey /LANG=1033 "FileDescription" "Zintra installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

Var ModeFromCommandLine
Var ModePage.Player
Var ModePage.Everyone

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}/installer-welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${PICTURES}/installer-welcome.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${PICTURES}/installer-header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${PICTURES}/installer-header.bmp"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE skip_when_mode_given
!insertmacro MUI_PAGE_WELCOME
; The licences grant; they ask nothing of a player, so the page informs and Next goes on.
!define MUI_PAGE_CUSTOMFUNCTION_PRE skip_when_mode_given
!define MUI_LICENSEPAGE_TEXT_TOP "Zintra is free to play, share and change, under these licences."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The libraries that come with the game are under their own licences, in the licences folder beside it."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
Page custom mode_page mode_page_leave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run Zintra"
!define MUI_FINISHPAGE_RUN_FUNCTION run_as_player
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; relaunch_with_rights PARAMETERS: starts this program again with administrator rights (Windows
; asks the player) and ends this one; when the player says no, the error flag is set.
!macro relaunch_with_rights PARAMETERS
  ClearErrors
  ExecShell "runas" "$EXEPATH" "${PARAMETERS}"
  ${IfNot} ${Errors}
    Quit
  ${EndIf}
!macroend

; When the command line asks for every user and this run lacks the rights, it starts again with
; them rather than refuse.
!macro rights_for_command_line UN
  ${${UN}GetParameters} $0
  ClearErrors
  ${${UN}GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
    ${AndIf} $1 != "Power"
      !insertmacro relaunch_with_rights "$0"
      Quit
    ${EndIf}
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  !insertmacro rights_for_command_line ""
  ; MultiUser sets the folder of the mode; a folder given with /D= wins over it.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $1
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro rights_for_command_line "un."
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; A run started again for every user has seen these pages already.
Function skip_when_mode_given
  ${If} $ModeFromCommandLine == 1
    Abort
  ${EndIf}
FunctionEnd

Function mode_page
  ${If} $ModeFromCommandLine == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Who plays Zintra here?" "Install it for yourself, or for everyone who uses this computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Zintra keeps each player's best score in their own profile, whichever you choose."
  Pop $0
  ${NSD_CreateRadioButton} 10u 32u -10u 12u "Only for me ($(^Name) needs no administrator rights)"
  Pop $ModePage.Player
  ${NSD_CreateRadioButton} 10u 52u -10u 12u "For everyone who uses this computer (needs administrator rights)"
  Pop $ModePage.Everyone
  ${If} $MultiUser.InstallMode == "AllUsers"
    ${NSD_Check} $ModePage.Everyone
  ${Else}
    ${NSD_Check} $ModePage.Player
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function mode_page_leave
  ${NSD_GetState} $ModePage.Everyone $0
  ${If} $0 <> ${BST_CHECKED}
    Call MultiUser.InstallMode.CurrentUser
    Return
  ${EndIf}
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    Call MultiUser.InstallMode.AllUsers
    Return
  ${EndIf}
  !insertmacro relaunch_with_rights "/AllUsers"
  ; Windows did not give the rights: the player chooses again.
  MessageBox MB_OK|MB_ICONINFORMATION "Without administrator rights Zintra can be installed only for you."
  Abort
FunctionEnd

; An installer for everyone runs with administrator rights, which the game must not inherit (its
; first saves would land in the administrator's profile): Explorer starts it as the player.
Function run_as_player
  ${If} $MultiUser.InstallMode == "AllUsers"
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\zintra.exe"'
  ${Else}
    Exec '"$INSTDIR\zintra.exe"'
  ${EndIf}
FunctionEnd

Section "Zintra"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  ; The uninstaller is NSIS's own code.
  File "/oname=licences\nsis.txt" "${NSIS_LICENCE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zintra.lnk" "$INSTDIR\zintra.exe"

  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $0 "/AllUsers"
  ${Else}
    StrCpy $0 "/CurrentUser"
  ${EndIf}
  ; SHCTX is HKLM for everyone, HKCU for the player alone.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zintra"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Quenby"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zintra.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S $0'
  !ifdef HELP_LINK
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
  !endif
  !ifdef ABOUT_LINK
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${ABOUT_LINK}"
  !endif
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only the installed files go, by name: a folder the player chose may hold other things. The
; headless tool went with earlier versions.
Section "Uninstall"
  Delete "$SMPROGRAMS\Zintra.lnk"
  Delete "$INSTDIR\zintra.exe"
  Delete "$INSTDIR\zintra-headless.exe"
  Delete "$INSTDIR\SDL2.dll"
  Delete "$INSTDIR\SDL2_image.dll"
  Delete "$INSTDIR\SDL2_mixer.dll"
  Delete "$INSTDIR\SDL2_ttf.dll"
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
