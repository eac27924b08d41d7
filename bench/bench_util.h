#pragma once
// Small helpers the benchmark programs share.

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace bench {

// Spins the event loop until the future is finished (results arrive through it); its result.
template <typename T>
T wait(QFuture<T> f) {
  if (!f.isFinished()) {
    QFutureWatcher<T> w;
    QEventLoop loop;
    QObject::connect(&w, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    w.setFuture(f);
    if (!f.isFinished()) loop.exec();
  }
  if constexpr (!std::is_void_v<T>) return f.result();
}

// The value at fraction p (0..1) of the sorted values; p = 0.5 is the median.
inline double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

inline double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// One line of timings: the first apart (a cold start), then the median and the slowest of the rest.
inline void reportFirstThen(const char* what, std::vector<double> times, double goal) {
  const double first = times.front();
  times.erase(times.begin());
  std::printf("%s: first %.1f ms, then median %.1f ms, max %.1f ms (goal <= %.0f)\n", what, first, median(times),
              *std::max_element(times.begin(), times.end()), goal);
}

}  // namespace bench
