#include "app/features/zakat/presentation/zakat_screen_model.h"

#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QFutureWatcher>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

using namespace zakat::detail;

namespace {

Q_LOGGING_CATEGORY(lcZakat, "tavrel.zakat")

QString interfaceLanguage() { return LocalizationScope::instance()->language(); }

// 2.5 % of wealth; 2.5 kg of rice per person, for at most 100 people.
constexpr double kZakatRate = 0.025;
constexpr double kFitrKilograms = 2.5;
constexpr double kMaxPeople = 100;

}  // namespace

ZakatScreenModel::ZakatScreenModel(QObject* parent) : ZakatScreenModel(StateContainer::instance(), parent) {}

ZakatScreenModel::ZakatScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &ZakatScreenModel::rebuild);
  // Following the cell keeps it; it is released with this model, so the next visit fetches anew.
  onChange([this] { watchPrices(); }, nisabProvider);
  onChange([this] { rebuild(); }, minuteTickProvider);
}

void ZakatScreenModel::setCurrency(const QString& currency) {
  if (_currency.set(currency == u"IDR" ? QStringLiteral("IDR") : QStringLiteral("USD"))) rebuild();
}

void ZakatScreenModel::setText(VmValue<QString>& field, const QString& text) {
  if (field.set(text)) rebuild();
}

void ZakatScreenModel::setCash(const QString& text) { setText(_cash, text); }
void ZakatScreenModel::setGold(const QString& text) { setText(_gold, text); }
void ZakatScreenModel::setSilver(const QString& text) { setText(_silver, text); }
void ZakatScreenModel::setOther(const QString& text) { setText(_other, text); }
void ZakatScreenModel::setDebts(const QString& text) { setText(_debts, text); }
void ZakatScreenModel::setIdrRate(const QString& text) { setText(_idrRate, text); }
void ZakatScreenModel::setRicePrice(const QString& text) { setText(_ricePrice, text); }
void ZakatScreenModel::setPeople(const QString& text) { setText(_people, text); }

void ZakatScreenModel::refresh() { container().invalidate(nisabProvider); }

void ZakatScreenModel::watchPrices() {
  const quint64 fetch = ++_fetch;
  _refreshing.set(true);
  auto* watcher = new QFutureWatcher<NisabPrices>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, fetch] {
    watcher->deleteLater();
    if (fetch != _fetch) return;  // a newer fetch answers instead
    QFuture<NisabPrices> done = watcher->future();
    try {
      done.waitForFinished();  // finished already: only rethrows a failure
      if (done.resultCount() > 0) {
        _prices = done.result();
        _failed = false;
      } else {
        _prices.reset();
        _failed = true;
      }
    } catch (const std::exception& e) {
      diag(lcZakat(), "prices failed", e);
      _prices.reset();
      _failed = true;
    }
    _refreshing.set(false);
    rebuild();
  });
  watcher->setFuture(read(nisabProvider));
}

void ZakatScreenModel::rebuild() {
  const AppLocalizations texts(interfaceLanguage());
  const QString currency = _currency;
  const QString symbol = sym(currency);
  const double multiplier = idrMultiplier(currency, _idrRate);
  const auto withCurrency = [&texts](const char* key, const QString& code) {
    return texts.t(key).replace(QStringLiteral("{c}"), code);
  };
  _symbol.set(symbol);

  // The price panel: the latest answer, kept while a reload runs.
  _priceStatus.set(_failed ? QStringLiteral("failed") : _prices ? QStringLiteral("prices") : QStringLiteral("loading"));
  const bool showPrices = !_failed && _prices;
  _thresholdsTitle.set(withCurrency("zakatNisabThresholds", showPrices ? currency : QStringLiteral("USD")));
  if (_prices) {
    _badgeCached.set(_prices->cached());
    _badge.set(_prices->cached() ? QStringLiteral("CACHED") : QStringLiteral("LIVE"));
    _goldPrice.set(money(symbol, _prices->goldUsd * multiplier));
    _silverPrice.set(money(symbol, _prices->silverUsd.value_or(0) * multiplier));
    _updatedText.set(texts.t("zakatUpdated")
                         .replace(QStringLiteral("{w}"),
                                  formatTs(_prices->asOf, readClock(read(clockProvider)), interfaceLanguage())));
  }

  // Wealth: net never below 0; 2.5 % of it is due whatever the niṣāb.
  _assetsTitle.set(withCurrency("zakatYourAssets", currency));
  _deductionsTitle.set(withCurrency("zakatDeductions", currency));
  double net = num(_cash) + num(_gold) + num(_silver) + num(_other) - num(_debts);
  if (!(net > 0)) net = 0;
  _netText.set(money(symbol, net));
  _dueText.set(money(symbol, kZakatRate * net));
  if (_prices && _prices->silverUsd) {
    const double nisab = *_prices->silverUsd * multiplier;
    _nisabLine.set(texts.t(net >= nisab && net > 0 ? "zakatAboveNisab" : "zakatBelowNisab"));
    _nisabLinePositive.set(net > 0);
  } else {
    _nisabLine.set(QString());
    _nisabLinePositive.set(false);
  }

  // Fiṭr: the price of rice in the chosen currency (no exchange rate), 0 to 100 people.
  const double price = num(_ricePrice);
  const double people = std::clamp(num(_people), 0.0, kMaxPeople);
  _perPersonText.set(money(symbol, price * kFitrKilograms));
  _totalLabel.set(texts.t("zakatTotalForN").replace(QStringLiteral("{n}"), texts.number(qint64(people))));
  _totalText.set(money(symbol, price * kFitrKilograms * people));
}
