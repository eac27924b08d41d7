// The first-run setup's Arabic size slider (software rendering, offscreen): the time from one
// slider step to the frame that shows it (the value label and the Arabic preview at the new
// size), over 300 steps dragged across the range and back, and how many times the settings file
// was written meanwhile (the writes wait until the slider rests). Goal: 60 frames a second, so
// each step within 16.7 ms.
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/location/location_service.h"
#include "app/features/onboarding/presentation/onboarding_platform.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>

namespace {
// No device: no place, no network country, notifications allowed.
class QuietPlatform : public OnboardingPlatform {
 public:
  QFuture<DetectedLocation> detectLocation() override {
    return QtFuture::makeExceptionalFuture<DetectedLocation>(
        std::make_exception_ptr(LocationDetectException(LocationDetectError::unsupported)));
  }
  QFuture<std::optional<QString>> networkCountryCode() override {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  QFuture<bool> requestNotifications() override { return QtFuture::makeReadyFuture(true); }
  void openLocationSettings() override {}
  void openAppSettings() override {}
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  bench::AppState state;
  StateContainer& c = state.container;
  c.overrideProvider(onboardingPlatformProvider,
                     [](Ref<std::shared_ptr<OnboardingPlatform>>&) { return std::make_shared<QuietPlatform>(); });
  bench::loadAppResources();

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1000, 800);
  view.setInitialProperties({{QStringLiteral("step"), QStringLiteral("reading")}});
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/features/onboarding/presentation/OnboardingScreen.qml")));
  view.show();
  bench::settle(300);
  QQuickItem* slider = bench::findItem(view.rootObject(), QStringLiteral("ob-arabic-size"));
  if (!slider) {
    std::fprintf(stderr, "no slider\n");
    return 1;
  }
  SettingsController* controller = c.read(settingsControllerProvider).get();
  controller->flush();
  int writes = 0;
  QObject::connect(controller, &SettingsController::written, [&writes](bool) { ++writes; });

  std::vector<double> steps;
  double px = 18;
  int direction = 1;
  for (int i = 0; i < 300; ++i) {
    px += direction;
    if (px >= 48 || px <= 18) direction = -direction;
    steps.push_back(bench::untilFrame(
        view,
        [&] {
          slider->setProperty("value", px);
          QMetaObject::invokeMethod(slider, "moved");
        },
        [&] { return controller->state()->arabicTextPx == px; }));
  }
  const int writesWhileDragging = writes;
  bench::settle(SettingsController::defaultWriteDelayMs + 200);
  std::printf("slider step to its frame: median %.2f ms, p95 %.2f ms, max %.2f ms over %zu steps (goal 16.7)\n",
              bench::median(steps), bench::percentile(steps, 0.95), *std::max_element(steps.begin(), steps.end()),
              steps.size());
  const PrefsStore& prefs = *c.read(sharedPrefsProvider);
  const QString key = QStringLiteral("s.arPx");
  std::printf("settings file writes: %d while dragging, %d after resting; stored %.0f (last step %.0f)\n",
              writesWhileDragging, writes - writesWhileDragging,
              prefs.getDouble(key).value_or(double(prefs.getInt(key).value_or(0))), px);
  return 0;
}
