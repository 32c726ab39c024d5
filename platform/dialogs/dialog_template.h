// Dialog templates as the program's DIALOG resources carry them: the classic
// DLGTEMPLATE with its DLGITEMTEMPLATEs, texts in UTF-16LE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Either a UTF-16 text or a number (the 0xFFFF form), as a template gives
// menus, classes, control texts and resource references.
struct NameOrNumber {
  std::u16string text;
  std::optional<std::uint16_t> number;
  friend bool operator==(const NameOrNumber&, const NameOrNumber&) = default;
};

// The dialog style flag that puts a font's point size and face after the
// caption.
constexpr std::uint32_t DS_SETFONT = 0x40;

// The classes a control may name by atom.
constexpr std::uint16_t BUTTON_CLASS_ATOM = 0x0080;
constexpr std::uint16_t STATIC_CLASS_ATOM = 0x0082;

struct DialogItemTemplate {
  std::uint32_t style = 0;
  std::uint32_t extended_style = 0;
  int x = 0;  // dialog units
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint16_t id = 0;
  NameOrNumber window_class;
  NameOrNumber text;  // a number here names a resource, such as a static's bitmap
  std::vector<unsigned char> creation_data;
  friend bool operator==(const DialogItemTemplate&, const DialogItemTemplate&) = default;
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t extended_style = 0;
  int x = 0;  // dialog units
  int y = 0;
  int width = 0;
  int height = 0;
  NameOrNumber menu;          // empty text: none
  NameOrNumber window_class;  // empty text: the standard dialog class
  std::u16string caption;
  // Present only with DS_SETFONT.
  std::uint16_t font_point_size = 0;
  std::u16string font_face;
  std::vector<DialogItemTemplate> items;
  friend bool operator==(const DialogTemplate&, const DialogTemplate&) = default;
};

// Reads a classic template; nothing when the bytes are truncated, hold the
// extended form, or are otherwise not a template. Never reads past size.
std::optional<DialogTemplate> parse_dialog_template(const unsigned char* data, std::size_t size);
