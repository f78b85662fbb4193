; The installer for Windows: per user, without admin rights, into
; %LOCALAPPDATA%\Programs\QK7, with a Start-menu entry and an uninstaller. The
; settings (HKCU\Software\Kelmirat) and the history stay when it is uninstalled.
; makensis -DVERSION=... -DFILES=<folder with the programs> -DOUTFILE=... qk7.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QK7"

Name "QK7 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\QK7"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${FILES}\qk7.exe"
    File "${FILES}\qk7ctl.exe"
    File "${FILES}\langu.de"
    File "${FILES}\langu.en"
    File "${FILES}\qtbase_de.qm"
    File "${FILES}\K7Std.txt"
    File "${FILES}\LIESMICH.txt"
    File "${FILES}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\QK7.lnk" "$INSTDIR\qk7.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "QK7"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelmirat"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the files it put there; the folder goes once it is empty.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\QK7.lnk"
    Delete "$INSTDIR\qk7.exe"
    Delete "$INSTDIR\qk7ctl.exe"
    Delete "$INSTDIR\langu.de"
    Delete "$INSTDIR\langu.en"
    Delete "$INSTDIR\qtbase_de.qm"
    Delete "$INSTDIR\K7Std.txt"
    Delete "$INSTDIR\LIESMICH.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
