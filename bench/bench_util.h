#pragma once
// Small helpers the benchmark programs share.

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>

#include <algorithm>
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

}  // namespace bench
