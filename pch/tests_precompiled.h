// The test programs' precompiled headers: the application's, and the test library's own. Built once
// for the test support library and reused by every test program.
#pragma once
// Outside headers only: their diagnostics stay theirs, as when a file includes them itself.
#pragma GCC system_header

#include "pch/app_precompiled.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>
