#pragma once

// The program's version record.
namespace res::version {

// The file and product versions hold the same text, and nothing shown derives one from the other.
inline constexpr char kFileVersion[] = "3.3.24.11";
inline constexpr char kProductVersion[] = "3.3.24.11";
inline constexpr char kProductName[] = "Qirna Ruvi";
inline constexpr char kOriginalFilename[] = "Qirna Ruvi";
inline constexpr char kInternalName[] = "qirna-ruvi";
inline constexpr char kFileDescription[] = "Qirna Ruvi,聊天加密，通迅加密，防监听，信息加密";
inline constexpr char kCompanyName[] = "Qirna Ruvi";
inline constexpr char kLegalCopyright[] = "Copyright (C) 2024 Qirna Ruvi";

} // namespace res::version
