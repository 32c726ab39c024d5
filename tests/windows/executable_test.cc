// vennork.exe as Windows reads it before the game runs: the subsystem in its
// PE header, which decides whether a console opens; the icon Explorer shows;
// the application manifest, read through the activation context Windows
// makes of it; and the version resource of the file's properties.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// The empty wide literal in front joins with the macro's string, so the whole path becomes wide;
// this needs VENNORK_EXE to be a plain string literal. The same macro is used narrow where the
// file is read as bytes.
const wchar_t* const GAME = L"" VENNORK_EXE;
// RT_GROUP_ICON and RT_ICON, as the wide names the W calls take.
const wchar_t* const ICON_GROUP = MAKEINTRESOURCEW(14);
const wchar_t* const ICON_IMAGE = MAKEINTRESOURCEW(3);

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty vector, not
// an error, so callers check the size or compare the contents.
std::vector<unsigned char> file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the bytes out, because numbers in these formats need not be aligned in the vector. A
// number that would run past the end reads as 0: two bytes at offset 6 of a 7-byte vector need 8,
// so the result is 0.
template <typename Number>
Number number_at(const std::vector<unsigned char>& bytes, std::size_t offset) {
  Number value{};
  if (offset + sizeof value <= bytes.size())
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(GameExecutable, IsAGuiProgramSoWindowsOpensNoConsoleForIt) {
  const std::vector<unsigned char> exe = file_bytes(VENNORK_EXE);
  // The DOS header is 0x40 bytes long and its last four, e_lfanew, hold the file offset of the PE
  // signature.
  ASSERT_GT(exe.size(), 0x40u);
  ASSERT_EQ(number_at<std::uint16_t>(exe, 0), IMAGE_DOS_SIGNATURE);
  const auto pe = number_at<std::uint32_t>(exe, offsetof(IMAGE_DOS_HEADER, e_lfanew));
  ASSERT_EQ(number_at<std::uint32_t>(exe, pe), IMAGE_NT_SIGNATURE);
  // The optional header follows the 4-byte signature and the 20-byte file header, so it lies at pe
  // + 24. Its magic is checked before the subsystem is read, since the offsets used here are those
  // of the 64-bit layout.
  const std::size_t optional_header = pe + offsetof(IMAGE_NT_HEADERS64, OptionalHeader);
  ASSERT_EQ(number_at<std::uint16_t>(exe, optional_header), IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  EXPECT_EQ(
      number_at<std::uint16_t>(exe, optional_header + offsetof(IMAGE_OPTIONAL_HEADER64, Subsystem)),
      IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

// The executable's resources, loaded as data, as Explorer loads them.
class GameResources : public testing::Test {
 protected:
  // The module is loaded by the member's initialiser, before SetUp runs; a failed assertion here
  // keeps the test body from running with a null module.
  void SetUp() override { ASSERT_NE(module, nullptr) << GetLastError(); }
  void TearDown() override {
    if (module) FreeLibrary(module);
  }

  // Returns a copy, which stays valid after the module is freed. A resource that isn't found gives
  // an empty vector, so tests assert on the size before they look inside.
  std::vector<unsigned char> resource(const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return {data, data + SizeofResource(module, found)};
  }

  // Mapped as data only: none of the game's code runs, and its imports aren't loaded.
  HMODULE module =
      LoadLibraryExW(GAME, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
};

// An icon group: reserved, type and count, then for each image 14 bytes:
// width and height (0 for 256), colours, reserved, planes, bits, size, id.
struct GroupEntry {
  // In pixels, with the stored 0 already turned into 256.
  int side;
  int bits;
  // Names the RT_ICON resource that holds this image's bytes.
  int id;
};

// Relies on number_at for short input: a group cut off before its last entry gives entries with
// side 256 and zero bits and id, for which the test then finds a wrong depth.
std::vector<GroupEntry> group_entries(const std::vector<unsigned char>& group) {
  std::vector<GroupEntry> entries;
  const auto count = number_at<std::uint16_t>(group, 4);
  for (std::size_t k = 0; k < count; ++k) {
    // The header takes 6 bytes, so the third entry (k = 2) starts at 34, its bits at 40 and its id
    // at 46.
    const std::size_t at = 6 + 14 * k;
    const int side = number_at<std::uint8_t>(group, at);
    entries.push_back({side == 0 ? 256 : side, number_at<std::uint16_t>(group, at + 6),
                       number_at<std::uint16_t>(group, at + 12)});
  }
  return entries;
}

TEST_F(GameResources, TheIconHasEverySizeExplorerAndTheTaskBarAskFor) {
  const std::vector<unsigned char> group = resource(L"VENNORK", ICON_GROUP);
  ASSERT_GE(group.size(), 6u) << "no icon group VENNORK";
  // Gathers the sides met, so that the comparison after the loop fails for a missing size as well
  // as for an unexpected one.
  std::set<int> sides;
  for (const GroupEntry& entry : group_entries(group)) {
    SCOPED_TRACE(entry.side);
    sides.insert(entry.side);
    EXPECT_EQ(entry.bits, 32);
    const std::vector<unsigned char> image = resource(MAKEINTRESOURCEW(entry.id), ICON_IMAGE);
    ASSERT_FALSE(image.empty());
    if (entry.side == 256) {
      // The hicolor theme's 256-pixel PNG, byte for byte: the same drawing as
      // the Linux desktop shows.
      EXPECT_EQ(image, file_bytes(ICON_256_PNG));
    } else {
      // Only the width is compared: the height in an icon's bitmap header counts the colour rows
      // and the mask rows together, twice the side.
      EXPECT_EQ(number_at<std::int32_t>(image, offsetof(BITMAPINFOHEADER, biWidth)), entry.side);
    }
    // Windows makes an icon of the image at its own size.
    HICON icon = CreateIconFromResourceEx(const_cast<unsigned char*>(image.data()),
                                          static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                          entry.side, entry.side, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo hands over new bitmaps for colour and mask, which belong to the caller; they are
    // deleted here apart from the icon itself.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, entry.side);
    EXPECT_EQ(colour.bmHeight, entry.side);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  EXPECT_EQ(sides, (std::set<int>{16, 24, 32, 48, 64, 256}));
}

// The activation context Windows makes from the manifest as it starts the game.
class GameManifest : public testing::Test {
 protected:
  void SetUp() override {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // Without this flag the resource name below would be ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = GAME;
    request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest of a process
    context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "no manifest Windows can read: " << GetLastError();
  }
  void TearDown() override {
    // TearDown runs even when SetUp has failed, so the handle's initial value marks a context that
    // was never made.
    if (context != INVALID_HANDLE_VALUE) ReleaseActCtx(context);
  }

  // Asks twice: the first call has no buffer and only reports the size needed, the second fills a
  // buffer of that size. Empty when there is nothing to report or the second call fails. The
  // context is passed explicitly, so the answer is about the game's manifest and not the test
  // program's own.
  std::vector<unsigned char> query(ACTIVATION_CONTEXT_INFO_CLASS what) {
    SIZE_T size = 0;
    QueryActCtxW(0, context, nullptr, what, nullptr, 0, &size);
    std::vector<unsigned char> answer(size);
    if (size == 0 || !QueryActCtxW(0, context, nullptr, what, answer.data(), size, &size))
      return {};
    return answer;
  }

  HANDLE context = INVALID_HANDLE_VALUE;
};

TEST_F(GameManifest, RunsAsWhoeverStartsItWithoutAskingForMore) {
  const std::vector<unsigned char> answer = query(RunlevelInformationInActivationContext);
  ASSERT_GE(answer.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level;
  // Copied into a struct of its own rather than read through a cast pointer into the byte vector.
  std::memcpy(&run_level, answer.data(), sizeof run_level);
  EXPECT_EQ(run_level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(run_level.UiAccess, 0u);
}

TEST_F(GameManifest, NamesWindows7To11AsSupported) {
  const std::vector<unsigned char> answer = query(CompatibilityInformationInActivationContext);
  ASSERT_GE(answer.size(), sizeof(DWORD));
  const auto count = number_at<DWORD>(answer, 0);
  ASSERT_GT(count, 0u);
  // Windows 10 and Wine add a 64-bit field to each element, which then lie
  // 32 bytes apart from offset 8; before, and in mingw-w64's header, they
  // are the 20 bytes of a GUID and a type from offset 4.
  const bool with_version_tested = answer.size() == 8 + 32 * count;
  // With four elements the longer form takes 8 + 32 × 4 = 136 bytes and the shorter 4 + 20 × 4 =
  // 84, so the total size tells them apart.
  const std::size_t first = with_version_tested ? 8 : 4;
  const std::size_t step = with_version_tested ? 32 : sizeof(COMPATIBILITY_CONTEXT_ELEMENT);
  // Also bounds the copies in the loop below: no element can reach past the end of the answer.
  ASSERT_EQ(answer.size(), first + step * count);
  std::set<std::string> supported;
  for (std::size_t k = 0; k < count; ++k) {
    COMPATIBILITY_CONTEXT_ELEMENT element;
    std::memcpy(&element, answer.data() + first + k * step, sizeof element);
    // The list can hold other kinds of element, such as the highest version tested, whose GUID
    // isn't a supported system.
    if (element.Type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
    // A GUID in braces is 38 characters, 39 with the terminator. Its hexadecimal letters come out
    // in capitals, as the expected set writes them.
    wchar_t text[40];
    StringFromGUID2(element.Id, text, 40);
    supported.insert(std::string(text, text + wcslen(text)));
  }
  EXPECT_EQ(supported, (std::set<std::string>{
                           "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
                           "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
                           "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
                           "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
                       }));
}

TEST_F(GameManifest, LeavesDpiAwarenessOffSoWindowsScalesTheWindow) {
  // Not in the import libraries of mingw-w64: found in kernel32 itself.
  using QueryActCtxSettings =
      BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
  // kernel32 is loaded in every Windows process, so its handle can be had without loading or
  // freeing it.
  const auto query_settings = reinterpret_cast<QueryActCtxSettings>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
  ASSERT_NE(query_settings, nullptr);
  wchar_t value[16] = L"";
  SIZE_T written = 0;
  ASSERT_TRUE(query_settings(0, context, nullptr, L"dpiAware", value, 16, &written))
      << GetLastError();
  // The text must be exactly this; "true" or "true/pm" would fail.
  EXPECT_STREQ(value, L"false");
}

TEST_F(GameManifest, DependsOnNoOtherAssemblySoTheControlsStayClassic) {
  const std::vector<unsigned char> answer = query(ActivationContextDetailedInformation);
  ASSERT_GE(answer.size(), sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION));
  ACTIVATION_CONTEXT_DETAILED_INFORMATION details;
  // Only the fixed part at the front is copied; the strings it points to lie in the answer's
  // buffer.
  std::memcpy(&details, answer.data(), sizeof details);
  // The game's own assembly only: version 6 of the common controls would be another.
  EXPECT_EQ(details.ulAssemblyCount, 1u);
}

struct VersionText {
  const char* block;  // language and code page
  const wchar_t* key;
  std::wstring value;
};

// GoogleTest finds this by its name and the argument's type, and uses it to show the parameter in
// test listings and failures. The key is narrowed character by character, which suits the ASCII
// keys used here.
void PrintTo(const VersionText& text, std::ostream* out) {
  *out << text.block << " " << std::string(text.key, text.key + wcslen(text.key));
}

const std::wstring VERSION = L"" VENNORK_VERSION;

class GameVersion : public testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, which leaves the vector empty.
    info.resize(GetFileVersionInfoSizeW(GAME, &ignored));
    ASSERT_FALSE(info.empty()) << "no version resource";
    ASSERT_TRUE(GetFileVersionInfoW(GAME, 0, static_cast<DWORD>(info.size()), info.data()));
  }

  // VerQueryValueW returns pointers into this buffer, so it must stay unchanged while they are in
  // use.
  std::vector<unsigned char> info;
};

class GameVersionText : public GameVersion, public testing::WithParamInterface<VersionText> {};

TEST_P(GameVersionText, NamesTheGameInChineseAndEnglish) {
  const VersionText& text = GetParam();
  // Builds, for example, \StringFileInfo\080404b0\ProductName. The block is the language 0x0804
  // followed by the code page 0x04b0, which is 1200.
  const std::string path = std::string("\\StringFileInfo\\") + text.block + "\\";
  std::wstring query(path.begin(), path.end());
  query += text.key;
  wchar_t* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(
      VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
  EXPECT_EQ(std::wstring(value), text.value);
}

INSTANTIATE_TEST_SUITE_P(
    , GameVersionText,
    testing::Values(VersionText{"080404b0", L"ProductName", L"华容道"},
                    VersionText{"080404b0", L"FileDescription", L"华容道"},
                    VersionText{"080404b0", L"CompanyName", L"Vennork 开发者"},
                    VersionText{"080404b0", L"LegalCopyright",
                                L"Copyright © 2026 Vennork 开发者，以 MIT 许可证发布"},
                    VersionText{"080404b0", L"ProductVersion", VERSION},
                    VersionText{"040904b0", L"ProductName", L"Vennork"},
                    VersionText{"040904b0", L"FileDescription", L"Vennork (Huarong Road)"},
                    VersionText{"040904b0", L"CompanyName", L"The Vennork developers"},
                    VersionText{
                        "040904b0", L"LegalCopyright",
                        L"Copyright © 2026 The Vennork developers, released under the MIT licence"},
                    VersionText{"040904b0", L"FileVersion", VERSION}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must not repeat; block and
      // key together, such as 080404b0_ProductName, meet both rules.
      const std::wstring key(info.param.key);
      return std::string(info.param.block) + "_" + std::string(key.begin(), key.end());
    });

TEST_F(GameVersion, HasTheGamesVersionAsNumbersAndBothLanguages) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two 16-bit numbers: 0x00010002 and 0x00030000 give "1.2.3". The fourth number,
  // the low word of the second half, is not compared.
  const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(version, VENNORK_VERSION);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  DWORD* languages = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&languages), &length));
  // Here the length is in bytes, so two languages give 8 / 4 = 2 entries. As a set, the order in
  // which they are listed doesn't matter.
  const std::set<DWORD> listed(languages, languages + length / sizeof(DWORD));
  // Each is the language in the low word, the code page (UTF-16) in the high.
  EXPECT_EQ(listed, (std::set<DWORD>{MAKELONG(0x0804, 1200), MAKELONG(0x0409, 1200)}));
}

}  // namespace
