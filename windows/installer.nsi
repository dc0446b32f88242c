; SPDX-License-Identifier: MIT
; The Windows installer: per user, without administrator rights, into the
; player's own programs folder, with a Start-menu entry and an uninstaller
; that removes what it installed and leaves the player's highscore table
; (%APPDATA%\Cargotte). makensis gets VERSION, STAGE (the folder the files
; come from), ICON and OUTFILE from windows/tools/build-windows.sh.
Unicode true
; The 64-bit stub: the game is a 64-bit program, and a 32-bit installer
; does nothing on a 64-bit-only system.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Cargotte"

Name "Cargotte"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Cargotte"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Cargotte"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\cargotte.exe"
    File /r "${STAGE}\media"
    File /r "${STAGE}\levels"
    File /r "${STAGE}\licences"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Cargotte.lnk" "$INSTDIR\cargotte.exe" "" "$INSTDIR\cargotte.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Cargotte"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\cargotte.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Cargotte.lnk"
    Delete "$INSTDIR\cargotte.exe"
    RMDir /r "$INSTDIR\media"
    RMDir /r "$INSTDIR\levels"
    RMDir /r "$INSTDIR\licences"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: a folder the player chose may hold their own files.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
