#pragma once

#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Runs `work` on the global thread pool, for a step too heavy for the interface thread (decoding a
// file of megabytes). The future answers on `context`'s thread, and only while it lives, with the
// step's value, or fails with the very exception the step threw: a worker's exception would
// otherwise arrive wrapped, its type and text lost. The step must own what it reads (capture by
// value) and touch nothing of the interface thread.
template <typename F>
auto runOffThread(QObject* context, F work) {
  using R = std::invoke_result_t<F&>;
  static_assert(!std::is_void_v<R>, "a step off the interface thread answers a value");
  struct Outcome {
    std::optional<R> value;
    std::exception_ptr error;
  };
  return QtConcurrent::run([work = std::move(work)]() mutable -> Outcome {
           try {
             return {work(), nullptr};
           } catch (...) {
             return {std::nullopt, std::current_exception()};
           }
         })
      .then(context, [](Outcome outcome) -> R {
        if (outcome.error) std::rethrow_exception(outcome.error);
        return std::move(*outcome.value);
      });
}
