#pragma once

#include "app/core/state/state_container.h"

#include <QString>

// The standard folders, as cells so tests point them at temporary folders. Each is created on
// first read when missing.
//  - documents: the database "tavrel.sqlite", downloaded recitations ("audio") and packs ("packs")
//  - application support: the preferences file
//  - temporary: scratch files, share images
extern Provider<QString> documentsDirProvider;
extern Provider<QString> appSupportDirProvider;
extern Provider<QString> tempDirProvider;
