// Pictures from the executable's resources, decoded by the Windows Imaging
// Component.
#include "platform/kit/back_end.h"

#include <climits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/kit/internal/kit_lock.h"
#include "platform/kit/picture.h"

#include <wincodec.h>
#include <windows.h>

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
struct Held {
  Interface* pointer = nullptr;
  ~Held() {
    if (pointer) pointer->Release();
  }
  // The call that fills this overwrites the pointer without releasing it, so pass it only while
  // the holder is empty.
  Interface** out() { return &pointer; }
  Interface* operator->() const { return pointer; }
};

// COM on whichever thread decodes; a thread that has it already keeps its own.
void start_com() {
  // Being thread_local, the initialiser runs once on each thread. Its result is dropped because a
  // thread already set up in another COM mode gets an error here, yet can use COM.
  thread_local const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  (void)started;
}

}  // namespace

// Each failure returns before the Picture is touched, so it keeps its former size and pixels.
bool decode_picture(Picture* picture, const unsigned char* data, std::size_t size, int width,
                    int height) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(UINT_MAX)) return false;
  start_com();
  Held<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.out())))) {
    return false;
  }
  Held<IWICStream> stream;
  Held<IWICBitmapDecoder> decoder;
  Held<IWICBitmapFrameDecode> frame;
  Held<IWICBitmapSource> converted;
  // The chain stops at the first failure, so no step uses an interface the one before did not
  // deliver. The stream reads the caller's bytes in place, so they must stay valid until the
  // pixels are copied out. Only the first frame is used.
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
      FAILED(factory->CreateDecoderFromStream(stream.pointer, nullptr,
                                              WICDecodeMetadataCacheOnDemand, decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      // 32 bits a pixel, blue first in memory: 0x00RRGGBB, a Picture's layout.
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.pointer, converted.out()))) {
    return false;
  }
  UINT image_width = 0;
  UINT image_height = 0;
  if (FAILED(converted->GetSize(&image_width, &image_height))) return false;
  IWICBitmapSource* source = converted.pointer;
  Held<IWICBitmapScaler> scaler;
  // Each side falls back on its own: a 640×480 image asked for at width 320 and height 0 becomes
  // 320×480.
  const UINT wanted_width = width > 0 ? width : image_width;
  const UINT wanted_height = height > 0 ? height : image_height;
  if (wanted_width != image_width || wanted_height != image_height) {
    if (FAILED(factory->CreateBitmapScaler(scaler.out())) ||
        FAILED(scaler->Initialize(source, wanted_width, wanted_height,
                                  WICBitmapInterpolationModeNearestNeighbor))) {
      return false;
    }
    source = scaler.pointer;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(wanted_width) * wanted_height);
  if (FAILED(source->CopyPixels(nullptr, wanted_width * 4,
                                static_cast<UINT>(pixels.size() * sizeof(std::uint32_t)),
                                reinterpret_cast<BYTE*>(pixels.data())))) {
    return false;
  }
  // The format leaves the fourth byte undefined, so it is cleared: 0xFF123456 becomes 0x00123456.
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  // The lock is taken only now, so slow decoding does not hold up the kit's other users; size and
  // pixels change together under it.
  std::lock_guard lock(kit_lock());
  picture->width = static_cast<int>(wanted_width);
  picture->height = static_cast<int>(wanted_height);
  picture->pixels = std::move(pixels);
  return true;
}
