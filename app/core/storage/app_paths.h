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

// Creates a folder of the program's own (and its missing parents) when it is absent, the folder
// itself readable by the user only (0700): the documents folder holds the database with personal
// notes. A folder that exists is left as it is. True when the folder exists afterwards.
bool makePrivateFolder(const QString& path);
