// Cost of a large playlist file: 10 000 entries, title and path per entry.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_file.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace {

using velmora::DecodeLines;
using velmora::EncodeLines;
using velmora::LineFiles;

// Times one generated list of 20 000 lines through three round trips: encoding and decoding in
// memory with CP932, the same with a codec that only copies, and writing and reading a file. Lines
// and codecs are built before each timing loop, so their cost stays out of the result. A changed
// line count marks a run as failed, and Bytes supplies the throughput figure.
constexpr int kEntries = 10000;

std::vector<std::string> Playlist(bool outsideCodePage) {
  std::vector<std::string> lines;
  lines.reserve(2 * kEntries);
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i + 1);
    lines.push_back("第" + n + "曲 月の光 ～ 表題のある小品");
    // Integer division puts twelve tracks in an album: i = 11 gives album 0 and track 12, i = 12
    // gives album 1 and track 13.
    lines.push_back("C:\\音楽\\クラシック\\アルバム" + std::to_string(i / 12) + "\\" + n +
                    " 月の光.mp3");
  }
  if (outsideCodePage) lines.back() += " 한글";  // one line turns the file to UTF-8
  return lines;
}

std::size_t Bytes(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  // Adds 2 per line to the UTF-8 size, so 20 000 lines add 40 000 bytes. The sum measures the text
  // in memory, not the CP932 output.
  for (const std::string& line : lines) n += line.size() + 2;
  return n;
}

void BM_EncodeDecode(benchmark::State& state) {
  const velmora::test::IconvCodec codec("CP932");
  const std::vector<std::string> lines = Playlist(state.range(0) != 0);
  for (auto _ : state) {
    std::string bytes = EncodeLines(lines, codec);
    std::vector<std::string> back = DecodeLines(bytes, codec);
    if (back.size() != lines.size()) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(back.data());
  }
  // The library expects the total over all iterations and divides it by the elapsed time itself.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes(lines)));
}
BENCHMARK(BM_EncodeDecode)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Hands text through unchanged: what is left is the cost of joining and
// splitting lines, apart from any code page.
class PassThroughCodec : public velmora::AnsiCodec {
 public:
  // Always returns a value, even for text outside a real code page.
  std::optional<std::string> FromUtf8(std::string_view utf8) const override {
    return std::string(utf8);
  }
  std::string ToUtf8(std::string_view ansi) const override { return std::string(ansi); }
};

// Takes the same lines as the utf8:0 run above, so the difference between the two times is roughly
// the conversion.
void BM_EncodeDecodeLinesOnly(benchmark::State& state) {
  const PassThroughCodec codec;
  const std::vector<std::string> lines = Playlist(false);
  for (auto _ : state) {
    std::string bytes = EncodeLines(lines, codec);
    std::vector<std::string> back = DecodeLines(bytes, codec);
    if (back.size() != lines.size()) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes(lines)));
}
BENCHMARK(BM_EncodeDecodeLinesOnly)->Unit(benchmark::kMillisecond);

void BM_WriteRead(benchmark::State& state) {
  const velmora::test::ScratchDir dir;
  velmora::test::PosixFileSystem fs;
  const velmora::test::IconvCodec codec("CP932");
  const LineFiles files(fs, codec, dir.str());
  const std::vector<std::string> lines = Playlist(false);
  for (auto _ : state) {
    if (!files.Write("playlist.stg", lines)) state.SkipWithError("write failed");
    auto back = files.Read("playlist.stg");
    // The null test must come first, since back is dereferenced for its size.
    if (!back || back->size() != lines.size()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Bytes(lines)));
}
BENCHMARK(BM_WriteRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
