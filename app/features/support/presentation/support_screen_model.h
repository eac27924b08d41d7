#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"

#include "app/features/support/data/support_content.h"

#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

// The support screen's view model: its language (the stored locale, "en" while the settings load,
// "system" read as the language shown), the texts in that language and the QR entries.
class SupportScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  // The texts in the screen's language; the three paragraphs joined by a blank line.
  Q_PROPERTY(QString title READ title NOTIFY languageChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY languageChanged)
  Q_PROPERTY(QString message READ message NOTIFY languageChanged)
  Q_PROPERTY(QString showQr READ showQr NOTIFY languageChanged)
  Q_PROPERTY(QString indonesiaLabel READ indonesiaLabel NOTIFY languageChanged)
  Q_PROPERTY(QString globalLabel READ globalLabel NOTIFY languageChanged)
  Q_PROPERTY(QString contactLine READ contactLine NOTIFY languageChanged)
  Q_PROPERTY(QString closing READ closing NOTIFY languageChanged)
  // The regions whose payment code this build has ("indonesia", "global"); none shows no code.
  Q_PROPERTY(QStringList regions READ regions CONSTANT)
  // The international payment page, for the page's own button when the build has no PayPal code.
  Q_PROPERTY(QString paymentLink READ paymentLink CONSTANT)
  // Where the save dialog starts.
  Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)

 public:
  explicit SupportScreenModel(QObject* parent = nullptr);
  SupportScreenModel(StateContainer* container, QObject* parent = nullptr);

  QString language() const { return _language; }
  QString title() const { return texts().title; }
  QString heading() const { return texts().heading; }
  QString message() const { return texts().paragraphs.join(QStringLiteral("\n\n")); }
  QString showQr() const { return texts().showQr; }
  QString indonesiaLabel() const { return texts().indonesiaLabel; }
  QString globalLabel() const { return texts().globalLabel; }
  QString contactLine() const { return texts().contactLine; }
  QString closing() const { return texts().closing; }
  QUrl documentsFolder() const;
  QStringList regions() const { return _regions; }
  QString paymentLink() const;

  // "indonesia" or "global": where the screen starts (the language's region when its code is
  // there, else the first region that has one).
  Q_INVOKABLE QString initialRegion() const;
  // { asset, instructions, id, title, link ("" for none) } of "indonesia" or "global".
  Q_INVOKABLE QVariantMap qrFor(const QString& region) const;
  Q_INVOKABLE QString suggestedFileName(const QString& asset) const;
  // Copies the QR image to the chosen file: the empty text when saved, else the error.
  Q_INVOKABLE QString saveQr(const QString& asset, const QUrl& file) const;

 signals:
  void languageChanged();

 private:
  void init();
  QStringList _regions;  // read once: each check opens the image
  SupportTexts texts() const;
  VmValue<QString> _language{this, &SupportScreenModel::languageChanged};
};
