#include "app/features/location/presentation/location_detector.h"

#include "app/core/state/state_container.h"
#include "app/domain/location/location_service.h"

#include <QPointer>

// Runs a detection bound to the view, or to the detector itself without one, and passes the
// outcome on through finished.
LocationDetector::LocationDetector(QObject* parent) : QObject(parent) {}

void LocationDetector::setView(QObject* view) {
  if (_view == view) return;
  _view = view;
  emit viewChanged();
}

void LocationDetector::start() {
  // The QPointer reads null once the view is destroyed, so a later start falls back to the
  // detector.
  QObject* view = _view ? _view.data() : this;
  QPointer<LocationDetector> self(this);
  detectAndSaveLocation(view, *StateContainer::instance()).then(this, [self](const LocationSaveOutcome& outcome) {
    if (self) emit self->finished(outcome.saved, outcome.message);
  });
}
