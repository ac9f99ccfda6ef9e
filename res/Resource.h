#pragma once

// Resource numbers: dialog templates, icon group and the controls of the shell and tools page.
// The key-grid pages' controls are in cipher/ControlIds.h, shared with the commands.

inline constexpr int IDR_MAINFRAME = 128;

inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_ENCRYPT_PAGE = 129;
inline constexpr int IDD_ABOUT_PAGE = 131;
inline constexpr int IDD_DECRYPT_PAGE = 132;
inline constexpr int IDD_TOOLS_PAGE = 134;

inline constexpr int IDC_TAB = 1000;
inline constexpr int IDC_EXPLORER = 1155;

inline constexpr int IDC_GENERATE_GLYPH_TEXT = 1001;
inline constexpr int IDC_GLYPH_COUNT = 1158;
inline constexpr int IDC_GLYPH_TEXT_OUT = 1159;
inline constexpr int IDC_RUNE_KEY_OUT = 1163;
inline constexpr int IDC_RUNE_LENGTH = 1164;
inline constexpr int IDC_COPY_GLYPH_TEXT = 1165;
inline constexpr int IDC_GENERATE_RUNE_KEY = 1168;
inline constexpr int IDC_COPY_RUNE_KEY = 1169;

// Class id of the web browser control on the about page.
inline constexpr char kWebBrowserClassId[] = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
