// Reads a program's resources back as Windows does (the version through the
// version API, the icon group and the manifest through the resource calls)
// and prints them, one name=value a line:
//   resource_probe PROGRAM.EXE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The first call only measures, and its count includes the terminator: "abc" gives 4, so the
// string gets 3 characters and the second call's closing zero lands on the string's own
// terminator. A failed measurement (0) gives an empty string.
std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    return out;
}

void printVersion(const wchar_t* program) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    if (size == 0) {
        std::printf("version=none\n");
        return;
    }
    // VerQueryValueW hands back pointers into this buffer, so it must outlive every print below.
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(program, 0, size, info.data())) return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        // Each DWORD packs two numbers, high word first: 0x00010002 prints as 1.2.
        std::printf("FixedFileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS),
                    LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                    LOWORD(fixed->dwFileVersionLS));
        std::printf("FixedProductVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
                    LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                    LOWORD(fixed->dwProductVersionLS));
        std::printf("FileType=%lu\n", fixed->dwFileType);
    }
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        // Strings are looked up in this one language and code page block; a name not found there
        // prints no line.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) &&
            value) {
            std::printf("%s=%s\n", utf8(name).c_str(), utf8(value).c_str());
        }
    }
}

#pragma pack(push, 2)
// The two-byte packing makes an entry 14 bytes, as stored in the resource. Default alignment would
// pad it to 16 and misread each entry after the first.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// The array stands for `count` entries lying one after another behind the 6-byte header.
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// The resource types by number (RT_GROUP_ICON 14, RT_ICON 3, RT_MANIFEST 24),
// as wide names.
const void* resource(HMODULE module, const wchar_t* type, const wchar_t* name, DWORD* size) {
    // FindResourceW takes the name before the type, the reverse of this helper. When nothing is
    // found, `size` keeps its old value.
    const HRSRC found = FindResourceW(module, name, type);
    if (!found) return nullptr;
    *size = SizeofResource(module, found);
    const HGLOBAL loaded = LoadResource(module, found);
    return loaded ? LockResource(loaded) : nullptr;
}

void printIconsAndManifest(const wchar_t* program) {
    // Mapped as data, the program is not run, and the pointers from resource() hold only until
    // FreeLibrary.
    const HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::printf("module=none\n");
        return;
    }
    DWORD size = 0;
    std::string sizes;
    if (const auto* group = static_cast<const IconGroup*>(
            resource(module, MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1), &size))) {
        for (WORD i = 0; i < group->count; ++i) {
            const IconGroupEntry& entry = group->entries[i];
            DWORD imageSize = 0;
            const bool image = resource(module, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id),
                                        &imageSize) != nullptr;
            // A width byte cannot hold 256, so 0 stands for it. A question mark follows a width
            // whose image is missing: widths 16 and 0, the second without its image, give "16
            // 256?".
            sizes += (sizes.empty() ? "" : " ") +
                     std::to_string(entry.width == 0 ? 256 : entry.width) + (image ? "" : "?");
        }
    }
    std::printf("Icons=%s\n", sizes.c_str());
    if (const auto* manifest = static_cast<const char*>(
            resource(module, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), &size))) {
        // The manifest has a length but no promised terminator, so the size bounds the copy.
        std::string text(manifest, size);
        for (char& c : text) {
            // Line breaks become spaces to keep the manifest on its one output line.
            if (c == '\r' || c == '\n') c = ' ';
        }
        std::printf("Manifest=%s\n", text.c_str());
    }
    FreeLibrary(module);
}

}  // namespace

// The exit status is 0 even when version=none or module=none is printed; callers must read the
// lines.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_probe PROGRAM.EXE\n");
        return 2;
    }
    printVersion(argv[1]);
    printIconsAndManifest(argv[1]);
    return 0;
}
