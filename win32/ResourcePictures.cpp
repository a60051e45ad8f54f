/*
 * Reads the program's own resources into Pictures and turns Pictures back into GDI objects. Icons
 * and keyed bitmaps go through PixelsOf, which asks GDI for top-down 32-bit rows in the layout
 * TopDown32 describes, and then get their alpha from a mask or a key colour. JPEGs go through the
 * Windows Imaging Component, which ImagingLibrary loads once, and are converted straight to
 * premultiplied BGRA. BitmapOf and IconOf go the other way. Every reader gives an empty Picture on
 * any failure, so callers test Empty instead of error codes.
 */
#include "win32/ResourcePictures.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace glimmertail {
namespace {

HINSTANCE Program() {
    return ::GetModuleHandleW(nullptr);
}

// A bitmap's pixels as 32-bit blue, green, red, unused, rows from the top.
Picture PixelsOf(HBITMAP bitmap, int width, int height) {
    Picture picture{width, height,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    BITMAPINFO info = TopDown32(width, height);
    HDC screen = ::GetDC(nullptr);
    const int lines = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height),
                                  picture.pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // GetDIBits returns how many rows it copied, and anything short of all of them counts as
    // failure.
    return lines == height ? picture : Picture{};
}

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    // Hands the empty slot to a call that fills it. Each pointer in this file is filled once this
    // way, so nothing already held is overwritten.
    Interface** Out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

}  // namespace

// A negative height makes the rows run from the top, as in Picture. BI_RGB with 32 bits means
// uncompressed pixels and no colour table.
BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

Picture IconPicture(int resource, int size) {
    auto* icon = static_cast<HICON>(::LoadImageW(Program(), MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                                 size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return {};
    }
    ICONINFO parts{};
    Picture picture;
    if (::GetIconInfo(icon, &parts)) {
        // GetIconInfo creates both bitmaps for the caller, which is why they are deleted below
        // after reading.
        picture = PixelsOf(parts.hbmColor, size, size);
        const Picture mask = PixelsOf(parts.hbmMask, size, size);
        if (mask.Empty()) {
            picture = {};
        }
        // Masked pixels become 0, which is fully transparent in premultiplied form. Every other
        // pixel gets alpha 255, written over whatever its fourth byte held.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            // Where the mask is set the icon shows what lies beneath it.
            picture.pixels[i] =
                (mask.pixels[i] & 0xFFFFFFu) != 0 ? 0 : picture.pixels[i] | 0xFF000000u;
        }
        ::DeleteObject(parts.hbmColor);
        ::DeleteObject(parts.hbmMask);
    }
    ::DestroyIcon(icon);
    return picture;
}

// Loaded at its stored size. LR_CREATEDIBSECTION returns a DIB section rather than a
// display-compatible bitmap.
Picture KeyedBitmapPicture(int resource) {
    auto* bitmap = static_cast<HBITMAP>(::LoadImageW(Program(), MAKEINTRESOURCEW(resource),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr) {
        return {};
    }
    BITMAP shape{};
    Picture picture;
    if (::GetObjectW(bitmap, sizeof(shape), &shape) != 0) {
        picture = PixelsOf(bitmap, shape.bmWidth, std::abs(shape.bmHeight));
    }
    ::DeleteObject(bitmap);
    if (picture.Empty()) {
        return {};
    }
    // The key is the first pixel of the last row, the lower-left corner, with alpha ignored. In a
    // 16×16 picture that is index 15 × 16 = 240.
    const std::uint32_t background =
        picture.pixels[static_cast<std::size_t>(picture.height - 1) * picture.width] & 0xFFFFFFu;
    for (std::uint32_t& pixel : picture.pixels) {
        // Every pixel of the key colour becomes transparent, wherever it lies, not just in a
        // connected background.
        pixel = (pixel & 0xFFFFFFu) == background ? 0 : pixel | 0xFF000000u;
    }
    return picture;
}

// The COM and imaging functions the photograph needs, from their libraries once loaded.
struct ImagingLibrary {
    using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
    using Create = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    using Convert = HRESULT(WINAPI*)(REFWICPixelFormatGUID, IWICBitmapSource*, IWICBitmapSource**);
    Create createInstance = nullptr;
    Convert convert = nullptr;

    // The function-local static runs Load once, on the first call. Every later call shares that
    // result, failed or not.
    static const ImagingLibrary& Get() {
        static const ImagingLibrary Loaded = Load();
        return Loaded;
    }

  private:
    // The libraries are never freed, so the function pointers kept from them stay usable. Any
    // failure returns with both pointers null, which JpegPicture treats as no imaging at all.
    static ImagingLibrary Load() {
        ImagingLibrary library;
        HMODULE com = ::LoadLibraryW(L"ole32.dll");
        HMODULE imaging = ::LoadLibraryW(L"windowscodecs.dll");
        if (com == nullptr || imaging == nullptr) {
            return library;
        }
        auto initialize = reinterpret_cast<Initialize>(
            reinterpret_cast<void*>(::GetProcAddress(com, "CoInitializeEx")));
        // The game's one thread joins COM for the rest of its run.
        if (initialize == nullptr || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED))) {
            return library;
        }
        library.createInstance = reinterpret_cast<Create>(
            reinterpret_cast<void*>(::GetProcAddress(com, "CoCreateInstance")));
        library.convert = reinterpret_cast<Convert>(
            reinterpret_cast<void*>(::GetProcAddress(imaging, "WICConvertBitmapSource")));
        return library;
    }
};

Picture JpegPicture(int resource) {
    const ImagingLibrary& imaging = ImagingLibrary::Get();
    if (imaging.createInstance == nullptr || imaging.convert == nullptr) {
        return {};
    }
    // The JPEG is stored as raw RCDATA. Its locked bytes stay valid while the module is loaded, so
    // nothing is unlocked or freed.
    HRSRC found = ::FindResourceW(Program(), MAKEINTRESOURCEW(resource), RT_RCDATA);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(Program(), found) : nullptr;
    auto* bytes = loaded != nullptr ? static_cast<BYTE*>(::LockResource(loaded)) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICBitmapSource> converted;
    UINT width = 0;
    UINT height = 0;
    // Short-circuiting runs each step only after every earlier one succeeded, so each pointer used
    // later is already filled. 32bppPBGRA is exactly Picture's premultiplied blue, green, red,
    // alpha layout.
    if (FAILED(imaging.createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(factory.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(bytes, ::SizeofResource(Program(), found))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(imaging.convert(GUID_WICPixelFormat32bppPBGRA, frame.Get(), converted.Out())) ||
        FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) {
        return {};
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height),
                    std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // The stride is width × 4 bytes and the buffer is the whole vector: 640 × 480 gives 2,560
    // bytes a row and 1,228,800 in all. The ComPointers release in reverse order on return,
    // converted first and the factory last.
    if (FAILED(converted->CopyPixels(nullptr, width * 4,
                                     static_cast<UINT>(picture.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(picture.pixels.data())))) {
        return {};
    }
    return picture;
}

HBITMAP BitmapOf(const Picture& picture) {
    if (picture.Empty()) {
        return nullptr;
    }
    const BITMAPINFO info = TopDown32(picture.width, picture.height);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
    }
    return bitmap;
}

HICON IconOf(const Picture& picture) {
    if (picture.Empty()) {
        return nullptr;
    }
    // Icons take their colours straight, not premultiplied.
    Picture straight = picture;
    for (std::uint32_t& pixel : straight.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha != 0 && alpha != 255) {
            std::uint32_t colour = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                // Each colour byte is divided back by alpha and capped at 255: alpha 128 with a
                // byte of 64 gives 64 × 255 / 128 = 127. Pixels with alpha 0 or 255 are left as
                // they are.
                colour |= std::min<std::uint32_t>(255, ((pixel >> shift) & 0xFF) * 255 / alpha)
                          << shift;
            }
            pixel = (alpha << 24) | colour;
        }
    }
    HBITMAP colour = BitmapOf(straight);
    // The alpha decides; the mask, all clear, only has to be there.
    const std::vector<BYTE> clear(static_cast<std::size_t>((picture.width + 15) / 16 * 2) *
                                  picture.height);
    HBITMAP mask = ::CreateBitmap(picture.width, picture.height, 1, 1, clear.data());
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not it succeeds.
    HICON icon = colour != nullptr && mask != nullptr ? ::CreateIconIndirect(&parts) : nullptr;
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

}  // namespace glimmertail
