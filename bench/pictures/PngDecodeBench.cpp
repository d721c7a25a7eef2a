// PNG decoding throughput: our decoder and Qt's on the same generated files.
#include "PngWriter.h"

#include "skin/pictures/PngDecoder.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Each kind sets the PNG colour type and depth in MakeFile: Palette is type 3 (indexed), Grey16 is
// type 0 (greyscale) at 16 bits, and the rest are type 6 (RGBA) at 8 bits. Only RgbaInterlaced
// turns interlacing on.
enum class Kind { Rgba, Palette, RgbaInterlaced, Grey16 };

// Smooth pictures with some noise: compress like real artwork, not like noise.
std::vector<uint8_t> MakeFile(Kind kind)
{
  const uint8_t type = kind == Kind::Palette ? 3 : kind == Kind::Grey16 ? 0 : 6;
  TestPng png = NewTestPng(512, 512, kind == Kind::Grey16 ? 16 : 8, type, kind == Kind::RgbaInterlaced);
  // The loop runs only for the indexed type and adds 256 entries of three bytes each; uint8_t(i *
  // 3) wraps modulo 256.
  for (int i = 0; type == 3 && i < 256; ++i)
    png.Palette.insert(png.Palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)});
  FillRandomSamples(png, 0);
  const int channels = ChannelsOf(type);
  for (uint32_t y = 0; y < png.Height; ++y)
    for (uint32_t x = 0; x < png.Width; ++x)
      for (int c = 0; c < channels; ++c) {
        uint16_t& sample = png.Samples[(size_t(y) * png.Width + x) * channels + c];
        // The wave lies in [0, 1], and the phase shift by c makes the channels differ from one
        // another.
        const double wave = std::sin(x * 0.02 + c) * std::cos(y * 0.03) * 0.5 + 0.5;
        const uint32_t top = png.BitDepth == 16 ? 65535 : 255;
        // Up to 7 of noise rides on the wave and is clamped to the top: a wave of 254 of 255 plus
        // 7 gives 255.
        sample = uint16_t(std::min<uint32_t>(top, uint32_t(wave * top) + sample % 8));
      }
  png.IdatSize = 8192;
  return EncodePng(png);
}

void OurDecoder(benchmark::State& state, Kind kind)
{
  const std::vector<uint8_t> file = MakeFile(kind);
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodePng(file.data(), file.size()));
  // The count is the decoded 512 x 512 output at 4 bytes a pixel for every kind, not the file
  // size, so the rates of all kinds compare as pixels produced.
  state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

void QtDecoder(benchmark::State& state, Kind kind)
{
  const std::vector<uint8_t> file = MakeFile(kind);
  for (auto _ : state) {
    // The same result as ours: a 32-bit ARGB picture.
    QImage image = QImage::fromData(file.data(), int(file.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
    // Touching the bits keeps both the decode and the conversion inside the timed loop.
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

}  // namespace

BENCHMARK_CAPTURE(OurDecoder, rgba8, Kind::Rgba);
BENCHMARK_CAPTURE(QtDecoder, rgba8, Kind::Rgba);
BENCHMARK_CAPTURE(OurDecoder, palette8, Kind::Palette);
BENCHMARK_CAPTURE(QtDecoder, palette8, Kind::Palette);
BENCHMARK_CAPTURE(OurDecoder, rgba8_interlaced, Kind::RgbaInterlaced);
BENCHMARK_CAPTURE(QtDecoder, rgba8_interlaced, Kind::RgbaInterlaced);
BENCHMARK_CAPTURE(OurDecoder, grey16, Kind::Grey16);
BENCHMARK_CAPTURE(QtDecoder, grey16, Kind::Grey16);
