#pragma once

// How Qt's values read in a failing test's message, instead of GoogleTest's dump of their
// bytes. Only the Qt tests include this, so Printers.h and the core's tests stay free of Qt;
// every file of a Qt test binary that compares these values includes it, so that all of them
// print alike.

#include <QString>

#include <ostream>

// GoogleTest finds PrintTo through the argument's namespace: Qt's, which is the global one
// unless Qt was built in a namespace of its own.
QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

QT_END_NAMESPACE
