#pragma once

#include "app/core/state/state_container.h"

#include <QString>

// The standard folders, as cells so tests point them at temporary folders. Each is created on
// first read when missing.
//  - documents: the database "tavrel.sqlite", downloaded recitations ("audio") and packs ("packs")
//  - application support: the preferences file
//  - temporary: scratch files, share images, files handed to the share sheet; a folder of this
//    user's own (see privateTempFolder), empty when none can be had
extern Provider<QString> documentsDirProvider;
extern Provider<QString> appSupportDirProvider;
extern Provider<QString> tempDirProvider;

// Creates a folder of the program's own (and its missing parents) when it is absent, the folder
// itself readable by the user only (0700): the documents folder holds the database with personal
// notes. A folder that exists is left as it is. True when the folder exists afterwards.
bool makePrivateFolder(const QString& path);

// This user's own folder for temporary files under `base` (the system's temporary folder, shared
// by every user): "tavrel-<uid>", created 0700 when missing. Anyone may create names in `base`, so
// an existing entry of that name is used only when it is a real folder (not a link) owned by this
// user and closed to others; otherwise the answer is empty and `problem` says why. Files inside it
// can then be written and deleted without another user planting links there.
QString privateTempFolder(const QString& base, QString* problem = nullptr);
