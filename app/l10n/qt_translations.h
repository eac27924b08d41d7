#pragma once

#include <QString>

// Qt's own texts (the buttons of the file, print and message dialogs, the text fields' context
// menus) in the interface language: Qt's translation catalogue of that language is installed in
// the application, and none for English or a language Qt has no catalogue of. Answers whether a
// catalogue is in use. Call on the UI thread; calling again with the same language does nothing.
bool useQtTranslations(const QString& language);
