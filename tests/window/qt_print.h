// SPDX-License-Identifier: GPL-3.0-or-later
// Readable test messages for the Qt values the window tests compare.
#pragma once

#include <ostream>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

// Overloads that GoogleTest finds by argument-dependent lookup when a comparison fails; they stay
// in the global namespace, beside the Qt types, and are inline so that several test sources can
// include them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << '(' << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
inline void PrintTo(const QRegion& region, std::ostream* os) {
    *os << '{';
    for (const QRect& r : region) {
        PrintTo(r, os);
        *os << ' ';
    }
    *os << '}';
}
// Alpha is not printed, so colours differing only in transparency read the same.
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}
