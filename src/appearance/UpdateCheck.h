#pragma once

#include <string>

// The update check of the quick guide, done by Update.dll, our own DLL that ships beside the
// program (not inside it). The program hands its internal number and the address of the
// download page to the DLL's entry 检查更新; the DLL asks that address for the latest internal
// number and tells the operator what it found.

// The download page: its first line is the latest internal number, the rest says where to
// get that version.
inline const std::string kDownloadPageAddress = "https://quillane.example/download/latest.txt";

// A press on 检查更新连接: processes pending events, then calls 检查更新 of Update.dll in the
// program's folder with the internal number of 内部号 (1010) and kDownloadPageAddress. A
// missing DLL, or one without that entry, does nothing.
void CheckForUpdate();
