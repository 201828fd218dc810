#include "platform/media_source_win.h"

#include <windows.h>

#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <wrl/client.h>

#include "platform/media_file_win.h"
#include "platform/wide_win.h"

namespace velmora {

using Microsoft::WRL::ComPtr;

namespace {

constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);
constexpr DWORD kVideo = static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM);
// A decoder may hand out a few empty reads (format changes, gaps) before
// its first sample.
constexpr int kReadsForASample = 8;

bool DecodesAudio(IMFSourceReader* reader) {
  ComPtr<IMFMediaType> pcm;
  if (FAILED(MFCreateMediaType(pcm.GetAddressOf())) || FAILED(pcm->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) ||
      FAILED(pcm->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM)) ||
      FAILED(reader->SetCurrentMediaType(kAudio, nullptr, pcm.Get())))
    return false;
  for (int i = 0; i < kReadsForASample; ++i) {
    DWORD flags = 0;
    LONGLONG time = 0;
    ComPtr<IMFSample> sample;
    if (FAILED(reader->ReadSample(kAudio, 0, nullptr, &flags, &time, sample.GetAddressOf()))) return false;
    if (sample) return true;
    if (flags & static_cast<DWORD>(MF_SOURCE_READERF_ENDOFSTREAM | MF_SOURCE_READERF_ERROR)) return false;
  }
  return false;
}

long long LengthOf(IMFSourceReader* reader) {
  PROPVARIANT value;
  PropVariantInit(&value);
  long long units = 0;
  if (SUCCEEDED(reader->GetPresentationAttribute(static_cast<DWORD>(MF_SOURCE_READER_MEDIASOURCE), MF_PD_DURATION,
                                                 &value)) &&
      value.vt == VT_UI8)
    units = static_cast<long long>(value.uhVal.QuadPart);
  PropVariantClear(&value);
  return units;
}

}  // namespace

bool StartMediaFoundation() {
  // Never shut down: other threads may still be probing at exit, and the
  // process's end frees it all the same.
  static const bool started = SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_LITE));
  return started;
}

AudioSource InspectWithMediaFoundation(const std::string& path) {
  AudioSource source;
  const std::wstring full = FullMediaPath(Wide(path));
  if (full.empty() || !IsPlainFile(full) || !StartMediaFoundation()) return source;
  ComPtr<IMFSourceReader> reader;
  const HRESULT opened = MFCreateSourceReaderFromURL(full.c_str(), nullptr, reader.GetAddressOf());
  // A file that could not be read (held by another program, no access) is
  // refused, as DirectShow refuses it; one read and not understood is not music.
  if (FAILED(opened) && HRESULT_FACILITY(opened) == FACILITY_WIN32) return source;
  source.kind = AudioSource::kNotMusic;
  if (FAILED(opened)) return source;
  // A film's sound is no music for the bar, as with DirectShow.
  ComPtr<IMFMediaType> video;
  if (SUCCEEDED(reader->GetNativeMediaType(kVideo, 0, video.GetAddressOf()))) return source;
  if (!DecodesAudio(reader.Get())) return source;
  source.kind = AudioSource::kMusic;
  source.units = LengthOf(reader.Get());
  source.fullPath = Utf8(full);
  reader.Reset();  // the file is let go before its tags are read
  ReadTags(full, source.title, source.author);
  return source;
}

}  // namespace velmora
