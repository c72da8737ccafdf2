// SPDX-License-Identifier: GPL-3.0-or-later
// The texts an SVG picture draws, in the order it draws them, as a reader of the file finds them.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

namespace carovana::testing {

inline QStringList SvgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("text")) {
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
    }
    return texts;
}

}  // namespace carovana::testing
