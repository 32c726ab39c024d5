/*
 * Parses the readable dialog source in two stages. read_sections splits the text into lines and
 * tokens and gathers the fields into one section for the dialog and one for each control, without
 * judging field names or values. read_dialog and read_control then take the fields they know out
 * of their section through a SectionReader, convert and check them, and report what is left as
 * unknown. Helpers stop the work by throwing a SourceFault, which read_dialog_source turns into
 * the returned error, so a syntax fault on the last line is reported before a bad value on the
 * first.
 */
#include "tools/dialog_template/dialog_source.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tools/dialog_template/utf16_text.h"

namespace {

constexpr int LARGEST_COORDINATE = 32767;
constexpr int SMALLEST_COORDINATE = -32768;
constexpr int LARGEST_WORD = 0xFFFF;

struct Flag {
  std::string_view name;
  std::uint32_t value;
};

// Looked up by name, never by value, so two names may share bits: WS_GROUP and WS_MINIMIZEBOX are
// both 0x00020000. The prefix of a name decides where the flag is accepted, so a new entry needs
// the right one.
constexpr Flag FLAGS[] = {
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},

    {"DS_ABSALIGN", 0x0001},
    {"DS_SYSMODAL", 0x0002},
    {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010},
    {"DS_LOCALEDIT", 0x0020},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", 0x0080},
    {"DS_NOIDLEMSG", 0x0100},
    {"DS_SETFOREGROUND", 0x0200},
    {"DS_CONTROL", 0x0400},
    {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000},

    {"SS_LEFT", 0x0000},
    {"SS_CENTER", 0x0001},
    {"SS_RIGHT", 0x0002},
    {"SS_ICON", 0x0003},
    {"SS_BITMAP", 0x000E},
    {"SS_NOTIFY", 0x0100},
    {"SS_CENTERIMAGE", 0x0200},
    {"SS_SUNKEN", 0x1000},

    {"BS_PUSHBUTTON", 0x0000},
    {"BS_DEFPUSHBUTTON", 0x0001},
    {"BS_CHECKBOX", 0x0002},
    {"BS_AUTOCHECKBOX", 0x0003},
    {"BS_RADIOBUTTON", 0x0004},
    {"BS_GROUPBOX", 0x0007},
    {"BS_AUTORADIOBUTTON", 0x0009},
    {"BS_MULTILINE", 0x2000},
    {"BS_FLAT", 0x8000},

    {"WS_EX_DLGMODALFRAME", 0x0001},
    {"WS_EX_TOPMOST", 0x0008},
    {"WS_EX_TRANSPARENT", 0x0020},
    {"WS_EX_TOOLWINDOW", 0x0080},
    {"WS_EX_CLIENTEDGE", 0x0200},
    {"WS_EX_CONTEXTHELP", 0x0400},
    {"WS_EX_CONTROLPARENT", 0x10000},
    {"WS_EX_STATICEDGE", 0x20000},
    {"WS_EX_APPWINDOW", 0x40000},
};

struct ControlClass {
  std::string_view name;
  std::uint16_t atom;
  // Empty for a class that accepts only WS_ flags.
  std::string_view style_family;  // the prefix of the class's own style flags
};

constexpr ControlClass CONTROL_CLASSES[] = {
    {"Button", BUTTON_CLASS_ATOM, "BS_"},
    {"Edit", 0x0081, ""},
    {"Static", STATIC_CLASS_ATOM, "SS_"},
    {"ListBox", 0x0083, ""},
    {"ScrollBar", 0x0084, ""},
    {"ComboBox", 0x0085, ""},
};

// Thrown inside the reader and handed back as its result.
struct SourceFault {
  int line;
  std::string message;
};

// The kind keeps a quoted "none" apart from the bare word none, as both have the same value.
struct Token {
  enum Kind { WORD, TEXT, BAR } kind;
  std::string value;  // a text's UTF-8 after its escapes
};

struct Field {
  int line;
  // Excludes the field's name and may be empty, so readers check the count before they index it.
  std::vector<Token> values;
};

struct Section {
  // Blamed when a required field is missing, since there is no field line to point at.
  int line;
  std::string kind;  // "dialog" or "control"
  // std::less<> allows lookups by string_view without building a string.
  std::map<std::string, Field, std::less<>> fields;
};

// The minus sign counts as a word character so that -1 is a single token. Bytes of non-ASCII
// characters fall outside these ranges, so such text has to be quoted.
bool is_word_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Expects `at` on the opening quote and leaves it just past the closing one, where tokenize goes
// on.
Token read_text_token(std::string_view line, std::size_t& at, int line_number) {
  std::string value;
  // Scanning byte by byte works for UTF-8, because no byte of a multi-byte character equals a
  // quote or a backslash.
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] != '\\') {
      value.push_back(line[at]);
      continue;
    }
    // A backslash that ends the line leaves `at` at the line's size, so it is reported below as a
    // missing closing quote.
    if (++at == line.size()) break;
    switch (line[at]) {
      case 'n':
        value.push_back('\n');
        break;
      case '"':
        value.push_back('"');
        break;
      case '\\':
        value.push_back('\\');
        break;
      default:
        throw SourceFault{line_number, std::string("unknown escape \\") + line[at]};
    }
  }
  if (at == line.size()) throw SourceFault{line_number, "text without its closing quote"};
  ++at;
  return {Token::TEXT, value};
}

// Tokens need no spaces between them: `WS_POPUP|DS_SETFONT` gives a word, a bar and a word. A
// blank or comment-only line gives no tokens.
std::vector<Token> tokenize(std::string_view line, int line_number) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t') {
      ++at;
    } else if (c == '#') {
      // A # inside quotes never gets here, since read_text_token consumes the whole text.
      break;
    } else if (c == '|') {
      tokens.push_back({Token::BAR, "|"});
      ++at;
    } else if (c == '"') {
      tokens.push_back(read_text_token(line, at, line_number));
    } else if (is_word_char(c)) {
      const std::size_t start = at;
      while (at < line.size() && is_word_char(line[at])) ++at;
      tokens.push_back({Token::WORD, std::string(line.substr(start, at - start))});
    } else {
      throw SourceFault{line_number, "unexpected character outside quotes and comments"};
    }
  }
  return tokens;
}

std::vector<Section> read_sections(std::string_view source) {
  std::vector<Section> sections;
  int line_number = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    // A last line without a line break has end at npos; dropping all that remains ends the loop.
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++line_number;
    // Accepts CRLF files; a carriage return left on the line would be an unexpected character.
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::vector<Token> tokens = tokenize(line, line_number);
    if (tokens.empty()) continue;
    if (tokens[0].kind != Token::WORD) throw SourceFault{line_number, "expected a field name"};
    const std::string name = tokens[0].value;
    if (name == "dialog" || name == "control") {
      if (tokens.size() > 1) throw SourceFault{line_number, name + " stands alone on its line"};
      // Both sides must agree: a dialog line is right only while there are no sections, a control
      // line only once there is one. This rejects a second dialog as well as a control that comes
      // first, and makes section 0 the dialog.
      if ((name == "dialog") != sections.empty()) {
        throw SourceFault{line_number, "the source is one dialog and then its controls"};
      }
      sections.push_back({line_number, name, {}});
      continue;
    }
    if (sections.empty()) throw SourceFault{line_number, name + " before the dialog line"};
    Section& section = sections.back();
    // Drops the name, so the field holds its values alone.
    tokens.erase(tokens.begin());
    // emplace inserts nothing when the name is already there, and its second result tells so.
    if (!section.fields.emplace(name, Field{line_number, std::move(tokens)}).second) {
      throw SourceFault{line_number, name + " given twice"};
    }
  }
  // An empty source has read no line, yet faults count lines from 1.
  if (sections.empty()) throw SourceFault{std::max(line_number, 1), "no dialog line"};
  return sections;
}

// The fields a section holds, taken one by one as its values are read; what
// is left at the end is unknown to that section.
class SectionReader {
 public:
  // Keeps a reference and removes fields from the caller's section, which must outlive the reader.
  explicit SectionReader(Section& section) : section_(section) {}

  bool has(std::string_view name) const { return section_.fields.contains(name); }

  // Taking a field removes it, so a second take of the same name would report it as missing. Use
  // has first for a field that may be absent.
  Field take(std::string_view name) {
    auto found = section_.fields.find(name);
    if (found == section_.fields.end()) {
      throw SourceFault{section_.line, section_.kind + " without " + std::string(name)};
    }
    // The field is moved out first, because erase destroys the map's entry.
    Field field = std::move(found->second);
    section_.fields.erase(found);
    return field;
  }

  // Names the first unknown field in the source's order.
  void expect_nothing_left() const {
    if (section_.fields.empty()) return;
    auto first = section_.fields.begin();
    for (auto at = first; at != section_.fields.end(); ++at) {
      if (at->second.line < first->second.line) first = at;
    }
    throw SourceFault{first->second.line, "a " + section_.kind + " has no field " + first->first};
  }

 private:
  Section& section_;
};

// Callers run this before indexing field.values; `what` completes the message "expected …".
void expect_value_count(const Field& field, std::size_t count, std::string_view what) {
  if (field.values.size() != count) throw SourceFault{field.line, "expected " + std::string(what)};
}

int read_number(const Field& field, const Token& token, int smallest, int largest) {
  int value = 0;
  const char* end = token.value.data() + token.value.size();
  // from_chars stops at the first character that does not fit, so `12px` leaves stop before end
  // and is refused. A value too large for an int comes back as an error.
  const auto [stop, error] = std::from_chars(token.value.data(), end, value);
  if (token.kind != Token::WORD || error != std::errc() || stop != end) {
    throw SourceFault{field.line, "expected a number, not " + token.value};
  }
  if (value < smallest || value > largest) {
    throw SourceFault{field.line, token.value + " is outside " + std::to_string(smallest) + "…" +
                                      std::to_string(largest)};
  }
  return value;
}

std::u16string read_text(const Field& field, const Token& token) {
  if (token.kind != Token::TEXT) throw SourceFault{field.line, "expected a quoted text"};
  std::optional<std::u16string> text = utf16_from_utf8(token.value);
  if (!text) throw SourceFault{field.line, "the text is not well-formed UTF-8"};
  // A zero byte in the source is well-formed UTF-8, but in the template a zero word ends the text
  // and would cut it short.
  if (text->find(u'\0') != std::u16string::npos) {
    throw SourceFault{field.line, "a text cannot hold a NUL"};
  }
  return *text;
}

// An empty name would be encoded as the lone zero word that means "none", so it is refused here,
// while read_text lets an empty text pass.
std::u16string read_name(const Field& field, const Token& token) {
  std::u16string name = read_text(field, token);
  if (name.empty()) throw SourceFault{field.line, "a name cannot be empty"};
  return name;
}

bool is_word(const Token& token, std::string_view word) {
  return token.kind == Token::WORD && token.value == word;
}

using QuotedReader = std::u16string (*)(const Field&, const Token&);

// `resource N`, or a quoted name or text read by read_quoted.
NameOrNumber read_reference(const Field& field, QuotedReader read_quoted) {
  // Only the bare word counts; a quoted "resource" is an ordinary text.
  if (!field.values.empty() && is_word(field.values[0], "resource")) {
    expect_value_count(field, 2, "resource and a number");
    const int number = read_number(field, field.values[1], 1, LARGEST_WORD);
    return {.text = {}, .number = static_cast<std::uint16_t>(number)};
  }
  expect_value_count(field, 1, "a quoted text or resource and a number");
  return {.text = read_quoted(field, field.values[0]), .number = std::nullopt};
}

const Flag* find_flag(std::string_view name) {
  for (const Flag& flag : FLAGS) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// WS_EX_ flags begin like WS_ ones but are a family of their own.
bool in_family(const Flag& flag, std::string_view family) {
  // "WS_EX_TOPMOST" also starts with "WS_", so the prefix alone would let it into a plain style.
  // Requiring flag and family to agree on WS_EX_ keeps the two apart.
  const bool extended = flag.name.starts_with("WS_EX_");
  return flag.name.starts_with(family) && extended == family.starts_with("WS_EX_");
}

// Flag names of the families joined by |, or the 0 of no flags at all.
std::uint32_t read_flags(const Field& field, const std::vector<std::string_view>& families,
                         std::string_view whose) {
  // Flags and the bars between them always make an odd count: `A | B` is three values, while a
  // trailing bar as in `A |` makes two.
  if (field.values.empty() || field.values.size() % 2 == 0) {
    throw SourceFault{field.line, "expected flag names joined by |, or 0"};
  }
  // 0 is accepted only by itself; in `0 | WS_POPUP` it is looked up as a flag name and refused as
  // unknown.
  if (field.values.size() == 1 && is_word(field.values[0], "0")) return 0;
  std::uint32_t flags = 0;
  for (std::size_t i = 0; i < field.values.size(); ++i) {
    const Token& token = field.values[i];
    // Odd positions must hold bars, even ones flag names.
    if (i % 2 == 1) {
      if (token.kind != Token::BAR) throw SourceFault{field.line, "flags are joined by |"};
      continue;
    }
    if (token.kind != Token::WORD) throw SourceFault{field.line, "expected a flag name"};
    const Flag* flag = find_flag(token.value);
    if (flag == nullptr) throw SourceFault{field.line, "unknown flag " + token.value};
    bool allowed = false;
    for (std::string_view family : families) allowed |= in_family(*flag, family);
    if (!allowed) {
      throw SourceFault{field.line, token.value + " is no flag of " + std::string(whose)};
    }
    // Values may overlap or repeat, so they are combined with OR: WS_CAPTION with WS_BORDER stays
    // 0x00C00000, where a sum would differ.
    flags |= flag->value;
  }
  return flags;
}

struct Pair {
  int first;
  int second;
};

Pair read_pair(const Field& field, int smallest, std::string_view what) {
  expect_value_count(field, 2, what);
  // Braces evaluate from left to right, so when both numbers are bad the first is the one
  // reported.
  return {read_number(field, field.values[0], smallest, LARGEST_COORDINATE),
          read_number(field, field.values[1], smallest, LARGEST_COORDINATE)};
}

// Positions may be negative, sizes start at 0; both end at 32767, which fits the template's signed
// 16-bit fields.
void read_placement(SectionReader& reader, int& x, int& y, int& width, int& height) {
  const Pair position = read_pair(reader.take("position"), SMALLEST_COORDINATE, "x and y");
  const Pair size = read_pair(reader.take("size"), 0, "width and height");
  x = position.first;
  y = position.second;
  width = size.first;
  height = size.second;
}

// The order of the takes decides which fault is reported when a section has several, not the order
// of the lines.
DialogTemplate read_dialog(Section& section) {
  SectionReader reader(section);
  DialogTemplate dialog;
  dialog.style = read_flags(reader.take("style"), {"WS_", "DS_"}, "a dialog");
  dialog.extended_style = read_flags(reader.take("exstyle"), {"WS_EX_"}, "an extended style");
  read_placement(reader, dialog.x, dialog.y, dialog.width, dialog.height);

  const Field menu = reader.take("menu");
  // `none` leaves the menu as constructed. A wrong number of values goes on to read_reference,
  // which reports it.
  if (menu.values.size() != 1 || !is_word(menu.values[0], "none")) {
    dialog.menu = read_reference(menu, read_name);
  }

  const Field window_class = reader.take("class");
  expect_value_count(window_class, 1, "standard or a quoted class name");
  if (!is_word(window_class.values[0], "standard")) {
    dialog.window_class.text = read_name(window_class, window_class.values[0]);
  }

  const Field caption = reader.take("caption");
  expect_value_count(caption, 1, "a quoted caption");
  dialog.caption = read_text(caption, caption.values[0]);

  const bool sets_font = dialog.style & DS_SETFONT;
  // The flag and the field must come together, since the encoder writes the font only under
  // DS_SETFONT. A missing font is blamed on the dialog line, a surplus one on its own line.
  if (sets_font != reader.has("font")) {
    throw SourceFault{sets_font ? section.line : reader.take("font").line,
                      "a font goes with DS_SETFONT and DS_SETFONT with a font"};
  }
  if (sets_font) {
    const Field font = reader.take("font");
    expect_value_count(font, 2, "a point size and a quoted face name");
    dialog.font_point_size = read_number(font, font.values[0], 1, LARGEST_WORD);
    dialog.font_face = read_name(font, font.values[1]);
  }
  reader.expect_nothing_left();
  return dialog;
}

DialogItemTemplate read_control(Section& section) {
  SectionReader reader(section);
  DialogItemTemplate item;

  const Field window_class = reader.take("class");
  expect_value_count(window_class, 1, "a class name");
  const Token& class_name = window_class.values[0];
  // The views point at literals and at the constant class table, so they stay valid while the
  // styles are read.
  std::vector<std::string_view> style_families = {"WS_"};
  // A quoted class is stored by name and accepts only WS_ flags, even if the name is that of a
  // listed class; a bare word must be in the table and is stored as its atom.
  if (class_name.kind == Token::TEXT) {
    item.window_class.text = read_name(window_class, class_name);
  } else {
    const ControlClass* found = nullptr;
    for (const ControlClass& known : CONTROL_CLASSES) {
      if (is_word(class_name, known.name)) found = &known;
    }
    if (found == nullptr) {
      throw SourceFault{window_class.line, "unknown control class " + class_name.value};
    }
    item.window_class.number = found->atom;
    if (!found->style_family.empty()) style_families.push_back(found->style_family);
  }

  const Field id = reader.take("id");
  expect_value_count(id, 1, "an id");
  // The cast turns -1 into 0xFFFF, so -1 and 65535 give the same id.
  item.id = static_cast<std::uint16_t>(read_number(id, id.values[0], -1, LARGEST_WORD));
  item.style = read_flags(reader.take("style"), style_families, "this control's class");
  item.extended_style = read_flags(reader.take("exstyle"), {"WS_EX_"}, "an extended style");
  read_placement(reader, item.x, item.y, item.width, item.height);
  item.text = read_reference(reader.take("text"), read_text);
  reader.expect_nothing_left();
  return item;
}

}  // namespace

std::variant<DialogTemplate, DialogSourceError> read_dialog_source(std::string_view source) {
  try {
    std::vector<Section> sections = read_sections(source);
    DialogTemplate dialog = read_dialog(sections[0]);
    // The template counts its controls in one word. Section 0 is the dialog, so 65535 controls
    // fill indexes 1 to 65535 and the first one too many is at 65536.
    if (sections.size() - 1 > LARGEST_WORD) {
      throw SourceFault{sections[LARGEST_WORD + 1].line, "more controls than a template holds"};
    }
    for (std::size_t i = 1; i < sections.size(); ++i) {
      dialog.items.push_back(read_control(sections[i]));
    }
    return dialog;
  } catch (const SourceFault& fault) {
    return DialogSourceError{fault.line, fault.message};
  }
}
