// CheckPassword on a 600 000-iteration record in the Windows build: PBKDF2
// from bcrypt.dll. Prints the median of five checks in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_util.h"
#include "common/password_record.h"

int main() {
  const auto record = velmora::MakePasswordRecord("ひみつ");
  if (!record) return 1;
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    const double t0 = velmora::bench::NowMs();
    if (!velmora::CheckPassword("ひみつ", *record)) return 1;
    ms.push_back(velmora::bench::NowMs() - t0);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%.1f\n", ms[ms.size() / 2]);
  return 0;
}
