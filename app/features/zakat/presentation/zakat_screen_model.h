#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/features/zakat/data/zakat_rules.h"

#include <QString>

#include <optional>

// "/zakat": zakat on wealth against the silver niṣāb, and zakat al-fiṭr from the price of rice, in
// US dollars or rupiah. The eight fields' texts live as long as the screen; every amount and text
// the screen shows is made here from them and the latest price document.
//   ZakatScreenModel { id: vm }
//   TextField { text: vm.cash; onTextEdited: vm.cash = text }
class ZakatScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "USD" (the start) or "IDR".
  Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
  Q_PROPERTY(QString cash READ cash WRITE setCash NOTIFY cashChanged)
  Q_PROPERTY(QString gold READ gold WRITE setGold NOTIFY goldChanged)
  Q_PROPERTY(QString silver READ silver WRITE setSilver NOTIFY silverChanged)
  Q_PROPERTY(QString other READ other WRITE setOther NOTIFY otherChanged)
  Q_PROPERTY(QString debts READ debts WRITE setDebts NOTIFY debtsChanged)
  // Rupiah per US dollar ("16000" at the start).
  Q_PROPERTY(QString idrRate READ idrRate WRITE setIdrRate NOTIFY idrRateChanged)
  Q_PROPERTY(QString ricePrice READ ricePrice WRITE setRicePrice NOTIFY ricePriceChanged)
  Q_PROPERTY(QString people READ people WRITE setPeople NOTIFY peopleChanged)

  // "$" or "Rp".
  Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged)
  // The price panel: "loading" before the first answer, then "prices" or "failed"; a reload keeps
  // the previous state until its answer comes.
  Q_PROPERTY(QString priceStatus READ priceStatus NOTIFY priceStatusChanged)
  // A fetch is running (the header's button shows a ring).
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
  Q_PROPERTY(QString thresholdsTitle READ thresholdsTitle NOTIFY thresholdsTitleChanged)
  // "LIVE" or "CACHED".
  Q_PROPERTY(QString badge READ badge NOTIFY badgeChanged)
  Q_PROPERTY(bool badgeCached READ badgeCached NOTIFY badgeCachedChanged)
  Q_PROPERTY(QString goldPrice READ goldPrice NOTIFY goldPriceChanged)
  Q_PROPERTY(QString silverPrice READ silverPrice NOTIFY silverPriceChanged)
  Q_PROPERTY(QString updatedText READ updatedText NOTIFY updatedTextChanged)
  Q_PROPERTY(QString assetsTitle READ assetsTitle NOTIFY assetsTitleChanged)
  Q_PROPERTY(QString deductionsTitle READ deductionsTitle NOTIFY deductionsTitleChanged)
  Q_PROPERTY(QString netText READ netText NOTIFY netTextChanged)
  Q_PROPERTY(QString dueText READ dueText NOTIFY dueTextChanged)
  // Above or below the niṣāb; empty while no price document has a silver price.
  Q_PROPERTY(QString nisabLine READ nisabLine NOTIFY nisabLineChanged)
  // The line is green (something to count), else muted.
  Q_PROPERTY(bool nisabLinePositive READ nisabLinePositive NOTIFY nisabLinePositiveChanged)
  Q_PROPERTY(QString perPersonText READ perPersonText NOTIFY perPersonTextChanged)
  Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY totalLabelChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY totalTextChanged)

 public:
  explicit ZakatScreenModel(QObject* parent = nullptr);
  ZakatScreenModel(StateContainer* container, QObject* parent);

  QString currency() const { return _currency; }
  void setCurrency(const QString& currency);
  QString cash() const { return _cash; }
  void setCash(const QString& text);
  QString gold() const { return _gold; }
  void setGold(const QString& text);
  QString silver() const { return _silver; }
  void setSilver(const QString& text);
  QString other() const { return _other; }
  void setOther(const QString& text);
  QString debts() const { return _debts; }
  void setDebts(const QString& text);
  QString idrRate() const { return _idrRate; }
  void setIdrRate(const QString& text);
  QString ricePrice() const { return _ricePrice; }
  void setRicePrice(const QString& text);
  QString people() const { return _people; }
  void setPeople(const QString& text);

  QString symbol() const { return _symbol; }
  QString priceStatus() const { return _priceStatus; }
  bool refreshing() const { return _refreshing; }
  QString thresholdsTitle() const { return _thresholdsTitle; }
  QString badge() const { return _badge; }
  bool badgeCached() const { return _badgeCached; }
  QString goldPrice() const { return _goldPrice; }
  QString silverPrice() const { return _silverPrice; }
  QString updatedText() const { return _updatedText; }
  QString assetsTitle() const { return _assetsTitle; }
  QString deductionsTitle() const { return _deductionsTitle; }
  QString netText() const { return _netText; }
  QString dueText() const { return _dueText; }
  QString nisabLine() const { return _nisabLine; }
  bool nisabLinePositive() const { return _nisabLinePositive; }
  QString perPersonText() const { return _perPersonText; }
  QString totalLabel() const { return _totalLabel; }
  QString totalText() const { return _totalText; }

  // Fetches the prices again (the header's button, the panel's refresh and retry).
  Q_INVOKABLE void refresh();

 signals:
  void currencyChanged();
  void cashChanged();
  void goldChanged();
  void silverChanged();
  void otherChanged();
  void debtsChanged();
  void idrRateChanged();
  void ricePriceChanged();
  void peopleChanged();
  void symbolChanged();
  void priceStatusChanged();
  void refreshingChanged();
  void thresholdsTitleChanged();
  void badgeChanged();
  void badgeCachedChanged();
  void goldPriceChanged();
  void silverPriceChanged();
  void updatedTextChanged();
  void assetsTitleChanged();
  void deductionsTitleChanged();
  void netTextChanged();
  void dueTextChanged();
  void nisabLineChanged();
  void nisabLinePositiveChanged();
  void perPersonTextChanged();
  void totalLabelChanged();
  void totalTextChanged();

 private:
  void watchPrices();
  void setText(VmValue<QString>& field, const QString& text);
  void rebuild();

  using M = ZakatScreenModel;
  VmValue<QString> _currency{this, &M::currencyChanged, QStringLiteral("USD")};
  VmValue<QString> _cash{this, &M::cashChanged}, _gold{this, &M::goldChanged}, _silver{this, &M::silverChanged},
      _other{this, &M::otherChanged}, _debts{this, &M::debtsChanged};
  VmValue<QString> _idrRate{this, &M::idrRateChanged, QStringLiteral("16000")};
  VmValue<QString> _ricePrice{this, &M::ricePriceChanged};
  VmValue<QString> _people{this, &M::peopleChanged, QStringLiteral("1")};

  // The latest answer: prices, or the failure's text; neither before the first.
  std::optional<NisabPrices> _prices;
  bool _failed = false;
  quint64 _fetch = 0;

  VmValue<QString> _symbol{this, &M::symbolChanged, QStringLiteral("$")};
  VmValue<QString> _priceStatus{this, &M::priceStatusChanged, QStringLiteral("loading")};
  VmValue<bool> _refreshing{this, &M::refreshingChanged};
  VmValue<QString> _thresholdsTitle{this, &M::thresholdsTitleChanged};
  VmValue<QString> _badge{this, &M::badgeChanged};
  VmValue<bool> _badgeCached{this, &M::badgeCachedChanged};
  VmValue<QString> _goldPrice{this, &M::goldPriceChanged}, _silverPrice{this, &M::silverPriceChanged};
  VmValue<QString> _updatedText{this, &M::updatedTextChanged};
  VmValue<QString> _assetsTitle{this, &M::assetsTitleChanged}, _deductionsTitle{this, &M::deductionsTitleChanged};
  VmValue<QString> _netText{this, &M::netTextChanged}, _dueText{this, &M::dueTextChanged};
  VmValue<QString> _nisabLine{this, &M::nisabLineChanged};
  VmValue<bool> _nisabLinePositive{this, &M::nisabLinePositiveChanged};
  VmValue<QString> _perPersonText{this, &M::perPersonTextChanged}, _totalLabel{this, &M::totalLabelChanged},
      _totalText{this, &M::totalTextChanged};
};
