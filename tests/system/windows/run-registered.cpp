// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command the courseware's installer registered for Apps & features,
// as a deployment tool runs it: the value's command line handed whole to
// CreateProcess, waited for, and its exit status taken for the outcome.
//
//   run-registered.exe VALUE        (UninstallString, QuietUninstallString)
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: run-registered.exe VALUE\n", stderr);
        return 100;
    }
    DWORD size = 0;
    const wchar_t *key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mechanics-courseware";
    const DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, argv[1], flags, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        std::fprintf(stderr, "no value %ls under HKLM\\%ls\n", argv[1], key);
        return 101;
    }
    std::wstring line(size / sizeof(wchar_t), L'\0');
    RegGetValueW(HKEY_LOCAL_MACHINE, key, argv[1], flags, nullptr, line.data(), &size);
    line.resize(wcslen(line.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls (error %lu)\n", line.c_str(), GetLastError());
        return 102;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return int(status);
}
